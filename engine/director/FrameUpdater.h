#pragma once

namespace engine {

// Called by the director once per frame after actions and schedules (the game's per-frame hook).
class FrameUpdater {
public:
    virtual ~FrameUpdater() = default;
    virtual void onEveryFrame(float dt) = 0;
};

}  // namespace engine
