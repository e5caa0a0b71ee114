#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate;

// Delivers the back and menu keys to every registered delegate in order of registration (safe against delegates
// added or removed during delivery: removed ones are skipped, added ones wait for the next key).
class KeypadDispatcher {
public:
    enum KeypadMsgType { kTypeBackClicked = 1, kTypeMenuClicked = 2 };

    static KeypadDispatcher* getInstance();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;
    // Returns whether any delegate received the key.
    bool dispatchKey(KeypadMsgType type);

private:
    struct Entry {
        KeypadDelegate* delegate = nullptr;
        bool removed = false;
    };
    std::vector<Entry> entries;
    int dispatching = 0;
    bool hasRemoved = false;
};

}  // namespace engine
