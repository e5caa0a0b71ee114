#pragma once

#include "engine/nodes/Scene.h"

// A round as the desktop draws it, made from the generated assets alone: the scenery, a full board of about 130
// bubbles with specials, the shooter and the bear, score and combo labels in the bitmap, atlas and TrueType fonts,
// snow particles and, optionally, an in-game guide (a dark mask with a round hole cut by an inverted stencil).
// The desktop shows it until the game's own launch sequence exists; the desktop benchmark draws it.
class ShowcaseScene : public engine::Scene {
public:
    static ShowcaseScene* create(bool withGuide = true);
    bool init(bool withGuide);

    // The sprite sheets and armatures the scene uses; false when the resource tree is missing.
    static bool loadResources();

protected:
    ShowcaseScene() = default;
};
