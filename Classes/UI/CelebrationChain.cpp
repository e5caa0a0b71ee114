/*
 * Decides which celebration comes next and puts it over the running scene. continueFrom tries the
 * steps in order and returns as soon as one screen has been added; if none was, it posts the
 * notification that ends the chain. The factories live in function-local statics, which are
 * created on first use, so they can be installed at any time before the chain needs them.
 */
#include "Classes/UI/CelebrationChain.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/HighScoreLayer.h"
#include "Classes/UI/PlayerLevelUpLayer.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr int CELEBRATION_Z = 1500;
}

CelebrationChain::Factory& CelebrationChain::friendPassedFactory() {
    static Factory f;
    return f;
}

CelebrationChain::Factory& CelebrationChain::facebookReminderFactory() {
    static Factory f;
    return f;
}

bool CelebrationChain::addOnTop(engine::Node* node) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // False makes continueFrom go on to the next step, so a screen that could not be created does
    // not stop the chain.
    if (!node || !scene) return false;
    scene->addChild(node, CELEBRATION_Z);
    LayoutUtil::layoutParentLeftBottom(node);
    return true;
}

bool CelebrationChain::friendPassed() {
    Player* p = Player::getInstance();
    return p->getIsPlayerBeyondFriend() && p->getNextOwnerScore() > 0;
}

bool CelebrationChain::showFacebookReminderIfDue() {
    if (!Player::getInstance()->getIsNeedShowFbDialog() || !facebookReminderFactory()) return false;
    return addOnTop(facebookReminderFactory()());
}

void CelebrationChain::continueFrom(Step step) {
    Player* p = Player::getInstance();
    if (step == Step::LevelUp && p->getIsPlayerLevelUp() && addOnTop(PlayerLevelUpLayer::create())) return;
    // Starting from LevelUp also falls through to this step; only a start from HighScore passes
    // over it.
    if (step != Step::HighScore && friendPassed()) {
        if (friendPassedFactory() && addOnTop(friendPassedFactory()())) return;
        engine::log("=====>friend passed: no screen for it yet, skipped<=====");
    }
    if (p->getIsGetHistoryHighScore() && addOnTop(HighScoreLayer::create())) return;
    engine::NotificationCenter::getInstance()->postNotification("showscorelayer", "continueExecute");
}
