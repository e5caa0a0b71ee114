/*
 * Loads the menus' shared sprite sheets; repeated calls are cheap because sheets that are already
 * global are skipped.
 */
#include "Classes/UI/MenuSheets.h"

#include <string>

#include "framework/Resource/ResourceManager.h"

const char* const MenuSheets::SHEETS[SHEET_COUNT] = {"Images/plist/UI/Common", "Images/plist/UI/Popup",
                                                     "Images/plist/UI/PetAssociated", "Images/plist/UI/Other"};

void MenuSheets::load() {
    ResourceManager* resources = ResourceManager::getInstance();
    for (const char* sheet : SHEETS) {
        // Each entry is a path without extension: "Images/plist/UI/Common" yields Common.plist and
        // Common.zci.
        const std::string plist = std::string(sheet) + ".plist";
        if (resources->isGlobalPlist(plist)) continue;
        resources->loadPlistFromZCI(nullptr, plist, std::string(sheet) + ".zci", true);
    }
}
