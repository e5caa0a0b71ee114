#pragma once

#include "Classes/Tools/Tool.h"

namespace engine {
class NotificationObject;
class Sprite;
}

// The sally: when the board warns it appears over row 3; a tap flashes away the three rows around it. It rides
// down with new lines and hides once pushed past the last row.
class ToolSally : public Tool {
public:
    static constexpr int START_ROW = 3;
    static constexpr int COLUMN = 5;

    static ToolSally* create(int count);
    ~ToolSally() override;

    void update(float dt) override;
    bool touch(engine::Point point) override;
    void explodeDone();
    // "popforth": the board moved down by the object's number of rows.
    void reactToPopBackAndForth(const engine::NotificationObject& obj);

    engine::Sprite* getSprite() const { return sprite; }
    int getRow() const { return row; }
    bool getIsShown() const;

protected:
    explicit ToolSally(int count);

private:
    engine::Sprite* sprite = nullptr;
    int row = START_ROW;
    bool found = false;
};
