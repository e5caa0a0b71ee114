#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite by a percentage: a bar growing from a side, or a radial sweep clockwise from 12 o'clock.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    Type getType() const { return type; }
    void setType(Type t) { type = t; }
    float getPercentage() const { return percentage; }
    // Clamped to [0, 100].
    void setPercentage(float p);
    Sprite* getSprite() const { return sprite; }
    // Bar: the point the bar grows from ((0, y) = from the left) and which axes change ((1, 0) = horizontal).
    void setMidpoint(const Point& p) { midpoint = p; }
    const Point& getMidpoint() const { return midpoint; }
    void setBarChangeRate(const Point& r) { barChangeRate = r; }
    const Point& getBarChangeRate() const { return barChangeRate; }
    void setReverseDirection(bool r) { reverse = r; }
    bool isReverseDirection() const { return reverse; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* sprite = nullptr;  // retained
    Type type = Type::RADIAL;
    float percentage = 0.0f;
    Point midpoint{0.5f, 0.5f};
    Point barChangeRate{1.0f, 1.0f};
    bool reverse = false;
};

}  // namespace engine
