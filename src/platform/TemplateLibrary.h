#pragma once

#include "platform/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform {

// Templates by name: a template is a function that builds a fresh node tree, so "copying a template"
// is calling it.
class TemplateLibrary {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    void Register(const std::string& name, Factory factory);
    bool Has(const std::string& name) const { return factories.contains(name); }
    // A new copy named after the template; raises "Asset can't found" for an unknown name.
    std::unique_ptr<Node> Instantiate(const std::string& name) const;

private:
    std::map<std::string, Factory> factories;
};

} // namespace Platform
