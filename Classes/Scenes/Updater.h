#pragma once

#include <functional>
#include <vector>

#include "engine/director/FrameUpdater.h"

// The process-wide per-frame hook: the frame loop calls onEveryFrame once per frame on the main thread. It lets the
// network updater hand finished server exchanges to the frame loop, then runs the other per-frame callbacks in
// registration order.
class Updater : public engine::FrameUpdater {
public:
    using FrameCallback = std::function<void(float)>;

    static Updater* getInstance();
    ~Updater() override = default;

    void onEveryFrame(float dt) override;

    // Adds a callback run every frame; returns its handle for removeFrameCallback.
    int addFrameCallback(FrameCallback callback);
    void removeFrameCallback(int handle);
    // Installs itself as the director's per-frame updater.
    void registerWithFrameLoop();

protected:
    Updater() = default;

private:
    struct Entry {
        int handle;
        FrameCallback callback;
    };
    std::vector<Entry> callbacks;
    int nextHandle = 1;
};
