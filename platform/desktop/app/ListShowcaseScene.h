#pragma once

#include "engine/nodes/Scene.h"

namespace engine {
class LabelBMFont;
}

// The desktop's look at the menus' list view (--list-showcase): twelve rows with a picture, a caption and a
// button in a scrolling list that flies in from the right; a tapped button's row is shown below the list.
class ListShowcaseScene : public engine::Scene {
public:
    static ListShowcaseScene* create();
    bool init() override;

    // The text below the list ("Tap a button" until a row's button is pressed).
    engine::LabelBMFont* getStatusLabel() const { return status; }

private:
    engine::LabelBMFont* status = nullptr;
};
