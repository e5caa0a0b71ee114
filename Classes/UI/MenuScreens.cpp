#include "Classes/UI/MenuScreens.h"

#include <functional>

#include "Classes/Scenes/CoverLayer.h"
#include "Classes/UI/AddFriendsLayer.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/LastWeekRankLayer.h"
#include "Classes/UI/LoginLayer.h"
#include "Classes/UI/MenuStartLayer.h"
#include "Classes/UI/NotificationSwitchLayer.h"

namespace {
struct Entry {
    int id;
    std::function<UILayer*()> create;  // empty: the screen is not built yet
};

// One line per menu screen. A screen that lands fills its line with its create function.
const Entry SCREENS[] = {
    {MenuScreens::FRIENDS_RANK, [] { return static_cast<UILayer*>(MenuStartLayer::create()); }},
    {MenuScreens::GAME_PROPS, nullptr},
    {MenuScreens::PET_LIST, nullptr},
    {MenuScreens::BUY_DIAMONDS, [] { return static_cast<UILayer*>(BuyDiamondsLayer2::create()); }},
    {MenuScreens::BUY_HEARTS, nullptr},
    {MenuScreens::SETTINGS, nullptr},
    {MenuScreens::GIFTS_AND_MESSAGES, [] { return static_cast<UILayer*>(NotificationSwitchLayer::create()); }},
    {MenuScreens::SHOW_SCORE, nullptr},
    {MenuScreens::TASK_LIST, nullptr},
    {MenuScreens::COVER, [] { return static_cast<UILayer*>(CoverLayer::create()); }},
    {MenuScreens::PET_INTRODUCE_LOCK, nullptr},
    {MenuScreens::PET_INTRODUCE_UNLOCK, nullptr},
    {MenuScreens::SUMMON_PET, nullptr},
    {MenuScreens::LOGIN, [] { return static_cast<UILayer*>(LoginLayer::create()); }},
    {MenuScreens::FRIENDS_DETAILS, nullptr},
    {MenuScreens::ADD_FRIENDS, [] { return static_cast<UILayer*>(AddFriendsLayer::create()); }},
    {MenuScreens::DAILY_BONUS, nullptr},
    {MenuScreens::LAST_WEEK_RANK, [] { return static_cast<UILayer*>(LastWeekRankLayer::create()); }},
    {MenuScreens::PET_LEVEL_UP, nullptr},
    {MenuScreens::PET_LEVEL_UP_DIALOG, nullptr},
};

const Entry* find(int id) {
    for (const Entry& e : SCREENS)
        if (e.id == id) return &e;
    return nullptr;
}
}  // namespace

bool MenuScreens::isKnown(int id) { return find(id) != nullptr; }

bool MenuScreens::isAvailable(int id) {
    const Entry* e = find(id);
    return e && e->create;
}

UILayer* MenuScreens::create(int id) {
    const Entry* e = find(id);
    return (e && e->create) ? e->create() : nullptr;
}
