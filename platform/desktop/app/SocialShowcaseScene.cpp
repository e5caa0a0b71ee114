/*
 * Shows one pop-up of the game on its own, chosen by name. After checking the name, init loads the
 * sheets, fills the shared Player with invented ranking data, registers touch and key handling,
 * and only then creates the pop-up, so that it finds all of these in place. The scene keeps no
 * state of its own; the profile and the dispatchers are singletons and outlive it.
 */
#include "platform/desktop/app/SocialShowcaseScene.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/AddFriendsLayer.h"
#include "Classes/UI/FacebookBindRemindLayer.h"
#include "Classes/UI/FriendPassedLayer.h"
#include "Classes/UI/RankRewardLayer.h"
#include "engine/nodes/Sprite.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layer/UILayer.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"

namespace {
const char* const SHEETS[] = {"Images/plist/Share/Share", "Images/plist/UI/Common", "Images/plist/UI/Popup",
                              "Images/plist/UI/PetAssociated", "Images/plist/UI/Other"};
const char* const NAMES[] = {"friend-passed", "facebook-reminder", "reward", "add-friend"};

// The profile of a player who just passed Ann into first place.
void makeUpProfile() {
    // Overwrites the shared Player. The values have to agree with each other: the score of 52000
    // beats Ann's 48200, and her id in the first row is the same one given as the next owner.
    Player* p = Player::getInstance();
    p->setUserName("Bear Fan");
    p->setWeeklyHighestScore(52000);
    std::vector<PlayerRankInfo> rows(2);
    rows[0].owner = "10000001";
    rows[1].owner = p->getPlayerUserId();
    p->setPlayerRankInfo(rows);
    p->setOwnRank(1);
    p->setNextOwnerId("10000001");
    p->setNextOwnerName("Ann");
    p->setNextOwnerScore(48200);
    p->setIsPlayerBeyondFriend(true);
}

// A name without a branch here ends up as the reward pop-up, so a name added to NAMES needs its
// own branch too. The result may be null.
UILayer* makeLayer(const std::string& name) {
    if (name == "friend-passed") return FriendPassedLayer::create();
    if (name == "facebook-reminder") return FacebookBindRemindLayer::create();
    if (name == "add-friend") return AddFriendsLayer::create();
    RankRewardLayer* reward = RankRewardLayer::create();
    if (reward) reward->setRewardDiolog(5, "crystal", 10);
    return reward;
}
}  // namespace

bool SocialShowcaseScene::isKnown(const std::string& name) {
    for (const char* n : NAMES)
        if (name == n) return true;
    return false;
}

SocialShowcaseScene* SocialShowcaseScene::create(const std::string& name) {
    auto* scene = new SocialShowcaseScene();
    if (!scene->init(name)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool SocialShowcaseScene::init(const std::string& name) {
    // An unknown name is refused here, before the shared profile or the dispatchers are touched.
    if (!Scene::init() || !isKnown(name)) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    // Each entry is a path without its extension and stands for a pair: "Images/plist/UI/Popup"
    // loads Popup.plist with Popup.zci.
    for (const char* sheet : SHEETS)
        resources->loadPlistFromZCI(nullptr, std::string(sheet) + ".plist", std::string(sheet) + ".zci", true);
    makeUpProfile();
    // The pop-up takes taps and the back key as in the game, so a script can try its buttons.
    LayerTouchDispatcher::getInstance()->registerTouch();
    LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
    if (engine::Sprite* bg = engine::Sprite::create("Images/plist/UI/game_main_bg_1.jpg")) {
        addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }
    UILayer* layer = makeLayer(name);
    if (!layer) return false;
    addChild(layer, 1);
    LayoutUtil::layoutParentLeftBottom(layer);
    return true;
}
