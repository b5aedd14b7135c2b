#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// A list of listeners with add and remove. Listeners added or removed while the event is raised take
// effect from the next raise.
template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void Remove(int id) {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(Args... args) const {
        auto snapshot = listeners;
        for (const auto& entry : snapshot) {
            entry.second(args...);
        }
    }
    std::size_t Count() const { return listeners.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};

} // namespace Platform
