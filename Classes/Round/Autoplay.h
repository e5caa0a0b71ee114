#pragma once

#include <cstdint>

#include "Classes/Board/GridModel.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

class GameLayer;
class GuideBaseLayer;

// The autoplay player: it watches the round and, whenever the shooter is ready, aims and fires through the same
// touch path a finger uses (a touch down and up injected at the GL view).
//
// Strategy (chooseTarget): try aim directions from 10 to 170 degrees in 2-degree steps; for each, follow the
// shot with the board's flight solver to its landing cell and score the landing on a copy of the grid: a burst
// (three or more of the colour, or any bomb) scores 1000 + 10 x (bubbles burst + bubbles left hanging), a
// landing that only touches its colour scores 10 x that group's size; every landing loses its row number (lower
// landings come closer to the fail line). The best score wins, the first direction among equals. Power bubbles
// and clear-all bubbles are fired straight up.
class Autoplay : public engine::Node {
public:
    struct Choice {
        bool found = false;
        engine::Point target;  // in the board's coordinates
        int value = 0;
        int row = -1;
        int col = -1;
    };

    static Autoplay* create();

    // The best aim for a shot of `kind` from `shooter` on `grid` (pure).
    static Choice chooseTarget(const GridModel& grid, engine::Point shooter, int kind);
    // The value of a shot landing at (row, col) (pure).
    static int landingValue(const GridModel& grid, int row, int col, int kind);

    // Seconds of game time to wait before each shot (0 headless; a short pause in a window so it can be watched).
    void setThinkSeconds(float s) { thinkSeconds = s; }
    // Game seconds since the round's scene was made, up to its end.
    float getRoundSeconds() const { return roundSeconds; }
    int getShotsFired() const { return shotsFired; }

    void update(float dt) override;

protected:
    Autoplay() = default;

private:
    bool readyToShoot(GameLayer* game) const;
    void fire(GameLayer* game, engine::Point boardTarget);
    void tapInHole(GuideBaseLayer* guide);
    // A touch down and up at a design point of the window.
    bool tapAt(engine::Point design);

    float thinkSeconds = 0.0f;
    float waited = 0.0f;
    float roundSeconds = 0.0f;
    int shotsFired = 0;
};
