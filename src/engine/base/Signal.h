#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace Velmora {

/// Listeners, called in the order added. Each belongs to an owner and ends with it.
template <class... Args>
class Signal final : public Tracked {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for `Remove`, never 0.
    int Add(const Tracked& owner, Listener listener) {
        _entries.push_back({++_lastId, owner, std::move(listener)});
        return _lastId;
    }
    void Remove(int id) {
        std::erase_if(_entries, [&](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { _entries.clear(); }

    /// Listeners added or removed meanwhile count from the next call.
    void Raise(Args... args) {
        std::erase_if(_entries, [](const Entry& entry) { return !entry.owner; });
        for (const Entry& entry : std::vector(_entries)) {
            if (entry.owner) entry.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Ref<const Tracked> owner;
        Listener listener;
    };
    std::vector<Entry> _entries;
    int _lastId = 0;
};

}  // namespace Velmora
