#pragma once

#include <string>

#include "engine/nodes/Scene.h"

// The desktop's look at one social pop-up without a server (--social-showcase NAME): "friend-passed" (a friend
// passed into first place), "facebook-reminder", "reward" (fifth place, 10 crystal) or "add-friend", each over
// the menu background with a made-up profile.
class SocialShowcaseScene : public engine::Scene {
public:
    static bool isKnown(const std::string& name);
    static SocialShowcaseScene* create(const std::string& name);
    bool init(const std::string& name);
};
