#pragma once

#include <memory>

namespace engine {

// Base of objects that receive armature signals. It owns a token whose weak references the signal keeps: when the
// receiver is destroyed the token dies and the signal drops the connection before it would call into a freed
// object, so receivers never have to disconnect by hand.
class SignalReceiver {
public:
    SignalReceiver() : token(std::make_shared<char>(0)) {}
    // A copy is a different receiver: it gets its own token and no connections.
    SignalReceiver(const SignalReceiver&) : token(std::make_shared<char>(0)) {}
    SignalReceiver& operator=(const SignalReceiver&) { return *this; }
    virtual ~SignalReceiver() = default;

    std::weak_ptr<void> getReceiverToken() const { return token; }

private:
    std::shared_ptr<char> token;
};

}  // namespace engine
