/*
 * Writes "cmd" into the request before a builder can add fields, and sets callback and target
 * together or clears both, letting go of the old target.
 */
#include "Classes/Net/Cmd.h"

Cmd::Cmd(const char* name, std::unique_ptr<CmdOutput> output)
    : name(name), request(nlohmann::ordered_json::object()), output(std::move(output)) {
    request["cmd"] = this->name;
}

Cmd::~Cmd() = default;

void Cmd::setCallBackParams(engine::Ref* newTarget, CallBack newCallback) {
    if (!newTarget || !newCallback) {
        target.reset();
        callback = nullptr;
        return;
    }
    target.reset(newTarget);
    callback = newCallback;
}
