#pragma once

#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {

// A MenuItemSprite made from image files (or sprite frame names with the *FrameName factory).
class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal image cannot be loaded; missing optional images are left out.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Handler handler = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Handler handler = nullptr);
    static MenuItemImage* createWithFrameNames(const std::string& normal, const std::string& selected,
                                               Handler handler = nullptr);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
