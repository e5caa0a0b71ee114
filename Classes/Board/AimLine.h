#pragma once

#include "Classes/Board/AimLinePath.h"
#include "engine/nodes/Node.h"

namespace engine {
class DrawNode;
}

// The dashed guide from the shooter towards the held finger, reflecting off the side walls, drawn every frame
// while a shot could be fired. It reads the board and never changes it.
class AimLine : public engine::Node {
public:
    static constexpr float AIMLINE_LENGTH = 260.0f;
    static constexpr float AIMLINE_LONG_LENGTH = 800.0f;

    static AimLine* create();
    bool init() override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

    float getLength() const { return length; }
    void setLength(float l) { length = l; }
    // The round reports the held finger (set when a touch begins, moved with it, cleared when it ends).
    void setTouchHeld(bool held) { touchHeld = held; }
    void setTouchLocation(engine::Point p) { touchLocation = p; }
    // The path drawn in the last frame (empty when nothing was drawn).
    const AimLinePath& getLastPath() const { return path; }
    // Whether the guide would be drawn now, and its path.
    bool computePath(AimLinePath& out) const;

    float length = AIMLINE_LENGTH;
    engine::Point target;
    engine::Point start;
    engine::Point direction;
    engine::Point end;
    engine::Size bubbleSize;
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;

protected:
    AimLine() = default;

private:
    bool touchHeld = false;
    engine::Point touchLocation;
    AimLinePath path;
    engine::DrawNode* canvas = nullptr;
};
