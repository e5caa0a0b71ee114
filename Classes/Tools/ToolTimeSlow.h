#pragma once

#include <vector>

#include "Classes/Tools/Tool.h"

namespace engine {
class NotificationObject;
class Sprite;
}

// The time slow: when the board warns it stops new lines for seven seconds (the board timer is zeroed each second),
// one clock per use counting down at the bottom left.
class ToolTimeSlow : public Tool {
public:
    static constexpr int SLOW_SECONDS = 7;
    static constexpr int SLOW_INTERVAL_MS = 14000;
    static constexpr int NORMAL_INTERVAL_MS = 7000;

    static ToolTimeSlow* create(int count);
    ~ToolTimeSlow() override;

    void update(float dt) override;
    void notificationCallback(const engine::NotificationObject& obj);

    bool getIsActive() const { return active; }
    int getSecondsLeft() const { return secondsLeft; }
    const std::vector<engine::Sprite*>& getClocks() const { return clocks; }

protected:
    explicit ToolTimeSlow(int count);

private:
    bool active = false;
    float timer = 0;
    int secondsLeft = 0;
    engine::Sprite* clock = nullptr;
    std::vector<engine::Sprite*> clocks;
    bool requested = false;
};
