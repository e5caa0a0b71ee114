/*
 * Maps screen ids to factory functions in one constant table and builds a screen on request. The
 * three public lookups go through find, so a screen is added by adding a line to the table. The
 * result screen is the special case: its factory also installs the handler that moves on to the
 * next screen.
 */
#include "Classes/UI/MenuScreens.h"

#include <functional>

#include "Classes/Scenes/CoverLayer.h"
#include "Classes/UI/AddFriendsLayer.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/BuyHeartsLayer2.h"
#include "Classes/UI/DailyBonusLayer.h"
#include "Classes/UI/FriendsDetailsLayer.h"
#include "Classes/UI/FriendsRankLayer.h"
#include "Classes/UI/GamePropsLayer.h"
#include "Classes/UI/LastWeekRankLayer.h"
#include "Classes/UI/LoginLayer.h"
#include "Classes/UI/NotificationSwitchLayer.h"
#include "Classes/UI/PetLayer2.h"
#include "Classes/UI/PetLevelUpDialog.h"
#include "Classes/UI/PetLevelUpLayer.h"
#include "Classes/UI/SettingLayer.h"
#include "Classes/UI/ShowScoreLayer.h"
#include "Classes/UI/SummonPetLayer.h"
#include "Classes/UI/TaskListLayer.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/UI/UIPetIntroduceLock.h"
#include "Classes/UI/UIPetIntroduceUnlock.h"

namespace {
// The result screen hands over to the screen its buttons chose through the root.
ShowScoreLayer* createShowScore() {
    // The handler is set before the screen exists, so it is ready when the buttons are. It
    // captures nothing and looks up the root when it runs, so it holds no pointer that could
    // outlive the root or the result screen.
    ShowScoreLayer::setSwitchHandler([](int next) {
        UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
        if (!root) return;
        // A result screen that is still current is closed as the next one opens; if another screen
        // is current, the next one is opened without closing anything here.
        if (auto* score = dynamic_cast<ShowScoreLayer*>(root->getCurrentLayer()))
            root->removeWithCreateLayer(score, next);
        else
            root->switchToLayer(next);
    });
    return ShowScoreLayer::create();
}

// A std::function can be tested like a bool, which lets a line exist for an id whose screen cannot
// be opened.
struct Entry {
    int id;
    std::function<UILayer*()> create;  // empty: the screen is not built yet
};

// One line per menu screen. A screen that lands fills its line with its create function.
const Entry SCREENS[] = {
    {MenuScreens::FRIENDS_RANK, [] { return static_cast<UILayer*>(FriendsRankLayer::create()); }},
    {MenuScreens::GAME_PROPS, [] { return static_cast<UILayer*>(GamePropsLayer::create()); }},
    {MenuScreens::PET_LIST, [] { return static_cast<UILayer*>(PetLayer2::create()); }},
    {MenuScreens::BUY_DIAMONDS, [] { return static_cast<UILayer*>(BuyDiamondsLayer2::create()); }},
    {MenuScreens::BUY_HEARTS, [] { return static_cast<UILayer*>(BuyHeartsLayer2::create()); }},
    {MenuScreens::SETTINGS, [] { return static_cast<UILayer*>(SettingLayer::create()); }},
    {MenuScreens::GIFTS_AND_MESSAGES, [] { return static_cast<UILayer*>(NotificationSwitchLayer::create()); }},
    {MenuScreens::SHOW_SCORE, [] { return static_cast<UILayer*>(createShowScore()); }},
    {MenuScreens::TASK_LIST, [] { return static_cast<UILayer*>(TaskListLayer::create()); }},
    {MenuScreens::COVER, [] { return static_cast<UILayer*>(CoverLayer::create()); }},
    {MenuScreens::PET_INTRODUCE_LOCK, [] { return static_cast<UILayer*>(UIPetIntroduceLock::create()); }},
    {MenuScreens::PET_INTRODUCE_UNLOCK, [] { return static_cast<UILayer*>(UIPetIntroduceUnlock::create()); }},
    {MenuScreens::SUMMON_PET, [] { return static_cast<UILayer*>(SummonPetLayer::create()); }},
    {MenuScreens::LOGIN, [] { return static_cast<UILayer*>(LoginLayer::create()); }},
    {MenuScreens::FRIENDS_DETAILS, [] { return static_cast<UILayer*>(FriendsDetailsLayer::create()); }},
    {MenuScreens::ADD_FRIENDS, [] { return static_cast<UILayer*>(AddFriendsLayer::create()); }},
    {MenuScreens::DAILY_BONUS, [] { return static_cast<UILayer*>(DailyBonusLayer::create()); }},
    {MenuScreens::LAST_WEEK_RANK, [] { return static_cast<UILayer*>(LastWeekRankLayer::create()); }},
    {MenuScreens::PET_LEVEL_UP, [] { return static_cast<UILayer*>(PetLevelUpLayer::create()); }},
    {MenuScreens::PET_LEVEL_UP_DIALOG, [] { return static_cast<UILayer*>(PetLevelUpDialog::create()); }},
};

// Scans from the first line and stops at the first match, so a second line with the same id would
// never be reached; PET_LIST (3) is found on the third line. The pointer leads into the constant
// table and must not be deleted.
const Entry* find(int id) {
    for (const Entry& e : SCREENS)
        if (e.id == id) return &e;
    return nullptr;
}
}  // namespace

// Having a line is enough, even one with an empty function; id 2 has no line and gives false.
bool MenuScreens::isKnown(int id) { return find(id) != nullptr; }

bool MenuScreens::isAvailable(int id) {
    const Entry* e = find(id);
    // Tells only that a factory is present, without running it, so create can still return null
    // afterwards.
    return e && e->create;
}

UILayer* MenuScreens::create(int id) {
    const Entry* e = find(id);
    // Both tests are needed: an id without a line gives a null entry, and calling an empty
    // std::function throws std::bad_function_call. A null from the factory is passed on, so
    // callers must check the result.
    return (e && e->create) ? e->create() : nullptr;
}
