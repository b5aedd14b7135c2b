/*
 * Keeps factories by name and runs one per request, so each caller owns the tree it gets;
 * registering a name again replaces its factory.
 */
#include "platform/TemplateLibrary.h"

#include "platform/ContractError.h"

namespace Platform {

void TemplateLibrary::Register(const std::string& name, Factory factory) {
    factories[name] = std::move(factory);
}

std::unique_ptr<Node> TemplateLibrary::Instantiate(const std::string& name) const {
    auto it = factories.find(name);
    if (it == factories.end() || !it->second) {
        throw ContractError("Asset can't found");
    }
    std::unique_ptr<Node> copy = it->second();
    if (!copy) {
        throw ContractError("Asset can't found");
    }
    // Overrides whatever name the factory gave the root.
    copy->SetName(name);
    return copy;
}

} // namespace Platform
