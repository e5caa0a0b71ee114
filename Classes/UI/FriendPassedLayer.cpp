/*
 * Shows two cards, the player's and that of the friend just overtaken, and moves one above the
 * other. init reads the ranks and the friend's details from the player profile and builds
 * everything in its starting state, with the friend's card, the crown and the card details hidden.
 * The first onEnter starts the movement, and the player's card ends its sequence by revealing the
 * details that makeCard collected. The close button shrinks the layer; removeLayerCallback then
 * clears the profile's flag and hands over to the next celebration.
 */
#include "Classes/UI/FriendPassedLayer.h"

#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/CelebrationChain.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "framework/Layout/LayoutUtil.h"

#include <algorithm>

namespace {
const engine::Color3B RED(220, 40, 30);
const engine::Color3B GREEN(40, 160, 40);
const engine::Color3B BROWN(120, 60, 20);
constexpr float CARD_WIDTH = 480, CARD_HEIGHT = 130;
// Card positions relative to the screen centre: both start level, the player's ends above the friend's.
constexpr float CARD_START_Y = -60, UPPER_Y = 90, LOWER_Y = -90;
constexpr float CROWN_SCALE = 0.5f;
constexpr int CARD_Z = 3;
}  // namespace

// Going from rank 5 to rank 3 gives 2. An unchanged or worse rank, such as 3 to 3 or 2 to 4, would
// give 0 or less and is raised to 1, so the headline never announces zero places.
int FriendPassedLayer::placesGained(int rankBefore, int rankAfter) { return std::max(1, rankBefore - rankAfter); }

FriendPassedLayer* FriendPassedLayer::create() {
    auto* layer = new FriendPassedLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FriendPassedLayer::init() {
    if (!UILayer::init()) return false;
    using namespace MenuWidgets;
    Player* player = Player::getInstance();
    newRank = player->getOwnRank();
    // getPlayerRankNum has to hold the rank from before the round here; if it already equalled the
    // new one, the result would be just the minimum of 1.
    gained = placesGained(player->getPlayerRankNum(), newRank);
    const engine::Size size = getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;

    if (engine::Sprite* bg = engine::Sprite::create("Images/plist/UI/game_level_up_bg.jpg")) {
        addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }
    glow = picture("game_summon_bg.png");
    addAt(this, glow, cx, cy + 250, 1);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(GLOW_TURN_SECONDS, -360)));
    addAt(this, picture("game_title_friend_passed.png"), cx, cy + 400, 2);
    engine::LabelBMFont* headline = label(format(text("popup38").c_str(), gained), SHADOW_FONT, 0.9f, 520);
    addAt(this, headline, cx, cy + 300, 2);

    const bool facebook = player->getRegType() == Player::REGISTER_TYPE_FACEBOOK;
    ownCard = makeCard(player->getPlayerUserId(), facebook ? SocialWidgets::PHOTO_AVAILABLE : 0, true, newRank,
                       player->getUserName(), player->getWeeklyHighestScore());
    addAt(this, ownCard, cx, cy + CARD_START_Y, CARD_Z);
    // The friend is taken to stand directly behind the player: a new rank of 4 puts 5 on this
    // card. It starts hidden at the same point as the player's card, and the Show in runPassAction
    // brings it out.
    friendCard = makeCard(player->getNextOwnerId(), player->getNextOwnerPic(), false, newRank + 1,
                          player->getNextOwnerName(), player->getNextOwnerScore());
    friendCard->setVisible(false);
    addAt(this, friendCard, cx, cy + CARD_START_Y, CARD_Z);
    crown = picture("game_rank_top.png");
    crown->setName("friend_passed_crown");
    crown->setVisible(false);
    crown->setScale(CROWN_SCALE);
    // As a child of the player's card the crown travels with it; y = 135 lies just above the
    // card's height of 130.
    addAt(ownCard, crown, 75, CARD_HEIGHT + 5, 5);

    if (engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("Armature/UIBear.png", "Armature/UIBear.plist",
                                                                         "Armature/UIBear.xml")) {
        if (engine::Armature* bear = engine::Armature::create("uibear")) {
            addAt(this, bear, cx - 170, cy - 300, 4);
            if (bear->getAnimation()) bear->getAnimation()->play("kiss");
        }
    }
    ScaleMenuItemSprite* close = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 188, 90, text("button12"), 0.8f,
                                               [this](engine::Ref* s) { closeCallback(s); });
    close->setName("friend_passed_close");
    addAt(this, close, cx + 90, cy - 330, 4);
    registerMenuItem(close);
    return true;
}

engine::Node* FriendPassedLayer::makeCard(const std::string& userId, int pic, bool own, int rank, const std::string& name,
                                          int score) {
    using namespace MenuWidgets;
    engine::Node* card = MenuWidgets::panel("game_pop_bg.png", engine::Rect(20, 30, 492, 417), CARD_WIDTH, CARD_HEIGHT);
    engine::Node* frame = SocialWidgets::photoFrame(userId, 0, SocialWidgets::PHOTO_FRAME_SIZE, nullptr);
    // showPhoto is tried only when pic says there is a photo. If none is shown, the player's own
    // frame is scaled to 1.5 x 0.8 = 1.2, while the friend's frame keeps its scale.
    if (!(pic == SocialWidgets::PHOTO_AVAILABLE && SocialWidgets::showPhoto(frame, userId, SocialWidgets::PHOTO_FRAME_SIZE)) && own)
        frame->setScale(DEFAULT_FRAME_SCALE * 0.8f);
    addAt(card, frame, 75, CARD_HEIGHT / 2, 1);
    engine::LabelBMFont* rankLabel = label(std::to_string(rank), NUMBER_FONT, 1.1f);
    rankLabel->setColor(own ? RED : GREEN);
    addAt(card, rankLabel, 170, CARD_HEIGHT / 2, 1);
    engine::LabelBMFont* nameLabel = label(name, SHADOW_FONT, 0.75f);
    nameLabel->setAnchorPoint(engine::Point(0, 0.5f));
    nameLabel->setColor(BROWN);
    addAt(card, nameLabel, 220, 85, 1);
    engine::LabelBMFont* scoreLabel = SocialWidgets::scoreLabel(score, 0.7f);
    addAt(card, scoreLabel, 220, 42, 1);
    engine::Node* arrow = picture(own ? "game_arrow_rise.png" : "game_arrow_drop.png");
    addAt(card, arrow, CARD_WIDTH - 50, CARD_HEIGHT / 2, 1);
    // These four stay hidden until showPassed. The vector holds plain pointers without a
    // reference, so the nodes must stay in their cards; the two calls of makeCard add eight in
    // all.
    for (engine::Node* n : {static_cast<engine::Node*>(rankLabel), static_cast<engine::Node*>(nameLabel),
                            static_cast<engine::Node*>(scoreLabel), arrow}) {
        n->setVisible(false);
        revealed.push_back(n);
    }
    return card;
}

void FriendPassedLayer::onEnter() {
    UILayer::onEnter();
    // onEnter can run again when the layer comes back on stage; the flag limits the movement and
    // its sound to the first time.
    if (!started) {
        started = true;
        runPassAction();
    }
}

void FriendPassedLayer::runPassAction() {
    const engine::Size size = getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;
    // The first point is the end of the curve, the other two bend it: this card swings out to the
    // left, the friend's to the right. They end 90 above and 90 below the centre, and 180 apart
    // leaves a gap of 50 between cards 130 high.
    engine::BezierBy::Config up{engine::Point(cx, cy + UPPER_Y), engine::Point(cx - 200, cy + CARD_START_Y + 40),
                                engine::Point(cx - 150, cy + UPPER_Y + 60)};
    // 0.5 s of waiting, 1.0 s of movement and 0.2 s more put the reveal at 1.7 s, shortly after
    // the friend's card has landed at 1.5 s.
    ownCard->runAction(engine::Sequence::create(engine::DelayTime::create(CARD_DELAY), engine::BezierTo::create(CARD_MOVE, up),
                                                engine::DelayTime::create(REVEAL_DELAY),
                                                engine::CallFunc::create([this] { showPassed(); })));
    engine::BezierBy::Config down{engine::Point(cx, cy + LOWER_Y), engine::Point(cx + 200, cy + CARD_START_Y - 20),
                                  engine::Point(cx + 150, cy + LOWER_Y - 40)};
    friendCard->runAction(engine::Sequence::create(
        engine::DelayTime::create(CARD_DELAY), engine::Show::create(), engine::BezierTo::create(CARD_MOVE, down),
        engine::CallFunc::create([this] {
            if (engine::ParticleSystemQuad* p = engine::ParticleSystemQuad::create("Particle/chaoyuehaoyou.plist")) {
                p->setAutoRemoveOnFinish(true);
                p->setDuration(CARD_MOVE);
                p->setPosition(friendCard->getPosition());
                // Behind the cards: the burst frames the passed friend without hiding the name and score.
                addChild(p, CARD_Z - 1);
            }
        })));
    if (newRank == 1) {
        SoundPlayer::play(SOUND_RANK_TOP, 1, 0);
        crown->setVisible(true);
    } else {
        SoundPlayer::play(SOUND_RANK_UP, 1, 0);
    }
}

void FriendPassedLayer::showPassed() {
    for (engine::Node* n : revealed) n->setVisible(true);
}

bool FriendPassedLayer::onKeyBackClicked() {
    SoundPlayer::stopAllEffects();
    return true;
}

void FriendPassedLayer::closeCallback(engine::Ref*) {
    // Shrinking takes 0.2 s, and a second press in that time would run removeLayerCallback twice
    // and so continue the chain twice.
    if (closing) return;
    closing = true;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(CLOSE_SECONDS, CLOSE_SCALE), CLOSE_EASE_RATE),
                                       engine::CallFunc::create([this] { removeLayerCallback(); })));
}

void FriendPassedLayer::removeLayerCallback() {
    Player::getInstance()->setIsPlayerBeyondFriend(false);
    // removeFromParent may drop the last reference, so the layer holds one of its own until the
    // chain has been continued. Nothing may touch the layer after release.
    retain();
    removeFromParent();
    // The new best when there is one, else "showscorelayer" / "continueExecute".
    CelebrationChain::continueFrom(CelebrationChain::Step::HighScore);
    release();
}
