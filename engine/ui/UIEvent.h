#pragma once
// A list of listeners that UI widgets call back (a button's click, a scroll view's
// position change). Listeners added or removed while the event runs take effect on the
// next Invoke: the walk goes over a copy.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = nextId++;
        listeners.push_back(Entry{id, std::move(listener)});
        return id;
    }
    bool RemoveListener(int id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->id == id) {
                listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = listeners;
        for (const Entry& entry : snapshot)
            if (entry.call) entry.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};

}  // namespace engine
