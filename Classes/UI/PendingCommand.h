#pragma once

#include <string>

class Cmd;

// One command a screen sends alone and waits for. The screen learns of the answer through the command's callback;
// this tracks the other endings: a batch the channel refused, or one that ended without the callback (a failed
// transfer whose error dialog was closed), so the screen can become usable again.
class PendingCommand {
public:
    // Sends the command alone. False when the channel is busy: the command is deleted and nothing is pending.
    bool send(Cmd* cmd, const char* owner);
    // The callback arrived: nothing is pending any more.
    void answered() { cmd = nullptr; }
    bool isWaiting() const { return cmd != nullptr; }
    // True once (and then nothing is pending) when the batch ended without running the callback.
    bool endedWithoutAnswer();

private:
    const Cmd* cmd = nullptr;  // compared only, never dereferenced: it may be deleted by the channel
};
