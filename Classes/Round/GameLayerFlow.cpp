// The round's frame loop, touches, introduction, countdown, pause and the end of the round.
#include <algorithm>

#include "Classes/Board/AimLine.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Events/GameEvents.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Tools/Tool.h"
#include "Classes/UI/GamePauseLayer.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

using engine::Point;

namespace {


constexpr int ROUND_SOUND_CLICK = 0;
constexpr int ROUND_SOUND_OVER_LINE = 13;
constexpr int ROUND_SOUND_GAME_OVER = 40;
constexpr int ROUND_SOUND_READY_GO = 44;

}  // namespace

// --- frame loop ---

void GameLayer::update(float frameDt) {
    // A long hitch counts as at most MAX_FRAME_SECONDS, so timers, boosters and the board do not
    // leap ahead after it.
    const float dt = std::min(frameDt, MAX_FRAME_SECONDS);
    idleTime += dt;
    if (!gameStarted || !board()) return;
    // timeElapsed is in milliseconds: a frame of 0.02 seconds adds 20.
    timeElapsed += dt * 1000.0f;
    // Plays once per idle spell. The flag is cleared here and set again by the next touch, which
    // also restarts idleTime.
    if (idleSoundPending && idleTime >= IDLE_SOUND_SECONDS && !gameOver) {
        idleSoundPending = false;
        playSound(sceneTag == 1 ? 24 : sceneTag == 2 ? 25 : 26);
    }
    // The list is copied: a booster may end the round and with it the list.
    const std::vector<Tool*> current = tools;
    for (Tool* tool : current) tool->update(dt);
    // Checked again because a booster's update may have ended the round and taken the board with
    // it.
    if (!board()) return;
    // A lost round takes this branch before any shot or board step, so a waiting touch is not
    // fired and board()->update is not called here. When updateEndOfRound returns false, the frame
    // still goes on to handleWarning.
    if (board()->isGameOver() || gameOver) {
        // pendingShot holds a released touch in window coordinates, and a zero in either
        // coordinate means there is none.
        if (updateEndOfRound()) return;
    } else if (pendingShot.x != 0 && pendingShot.y != 0) {
        if (!touchInProgress) {
            // Boosters are offered the touch before the board. The first one that accepts it
            // consumes the shot, so no bubble is thrown, and the frame ends there.
            for (Tool* tool : current)
                if (tool->touch(pendingShot)) {
                    pendingShot = Point(0, 0);
                    return;
                }
            firePendingShot();
        }
    } else {
        board()->update(dt);
    }
    handleWarning();
}

// Passes the waiting touch to the board in this layer's coordinates and clears it first, so one
// release makes one attempt even if the board refuses it.
void GameLayer::firePendingShot() {
    Point target = convertToNodeSpace(pendingShot);
    pendingShot = Point(0, 0);
    const bool before = board()->getThrowComplete();
    board()->touch(target);
    // A shot counts only when the throw state goes from complete to incomplete. A touch made while
    // a bubble is still flying, or one the board refuses, leaves the count alone.
    if (before && !board()->getThrowComplete()) ++shots;
}

void GameLayer::handleWarning() {
    if (board()->shouldWarning()) {
        // After a loss the fail line stays visible, but the sound and the pinch frame are left
        // out.
        if (!gameOver) {
            playSound(ROUND_SOUND_OVER_LINE);
            if (pinchFrame) pinchFrame->setVisible(true);
        }
        if (failLine) failLine->setVisible(true);
        // The pet is told only when nothing is moving any more, since bubbles still in motion
        // could change whether the line is crossed.
        if (isActionAllOver() && board()->getIsActionComplete() && board()->getIsSideshowComplete())
            if (Pets* pet = Pets::getPets(nullptr)) pet->reactToWarningLine(0);
    } else {
        if (failLine) failLine->setVisible(false);
        if (pinchFrame) pinchFrame->setVisible(false);
    }
}

// --- touches ---

bool GameLayer::pointOnPauseButton(Point location) const {
    if (!pauseButton || !containerLayer) return false;
    Point p = containerLayer->convertToNodeSpace(location);
    engine::Size s = pauseButton->getContentSize();
    // Uses the resting scale, not the current one, so the target does not shrink with the pressed
    // button. A button 100 wide at scale 1 accepts 50 to either side of its centre even while
    // drawn at 0.8.
    const float w = s.width * pauseButtonScale, h = s.height * pauseButtonScale;
    Point c = pauseButton->getPosition();
    return engine::Rect(c.x - w / 2, c.y - h / 2, w, h).containsPoint(p);
}

bool GameLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    Point location = touch->getLocation();
    idleTime = 0;
    idleSoundPending = true;
    lastTouch = location;
    touchInProgress = true;
    // A press on the pause button is not an aim: touchInProgress is cleared so the aim line stays
    // off, and pressedButton becomes 0 so that the release can tell where the touch began.
    if (!gameOver && pointOnPauseButton(location)) {
        pauseButton->setScale(pauseButtonScale * 0.8f);
        touchInProgress = false;
        pressedButton = 0;
    }
    if (gameOver) touchInProgress = false;
    if (aimLine && touchInProgress) {
        aimLine->setTouchHeld(true);
        aimLine->setTouchLocation(convertToNodeSpace(location));
    }
    // Every touch is claimed, because the release is what fires shots and restores the button.
    return true;
}

void GameLayer::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    lastTouch = touch->getLocation();
    if (aimLine) aimLine->setTouchLocation(convertToNodeSpace(lastTouch));
}

void GameLayer::ccTouchEnded(engine::Touch* touch, engine::Event*) {
    Point location = touch->getLocation();
    lastTouch = location;
    // A release that is still waiting to be fired is kept, and a newer one does not replace it.
    if (pendingShot.x == 0 || pendingShot.y == 0) pendingShot = location;
    touchInProgress = false;
    if (aimLine) aimLine->setTouchHeld(false);
    // Pausing needs both the press and the release on the button; a finger that slides onto it
    // from elsewhere does not pause.
    if (pressedButton >= 0 && pauseButton) {
        pauseButton->setScale(pauseButtonScale);
        if (!gameOver && pointOnPauseButton(location)) {
            playSound(ROUND_SOUND_CLICK);
            lastTouch = Point(0, 0);
            // The release was stored as a shot a few lines above. Without this reset a bubble
            // would fly towards the pause button after resuming.
            pendingShot = Point(0, 0);
            pauseGame(nullptr);
        }
    }
    pressedButton = -1;
}

void GameLayer::ccTouchCancelled(engine::Touch*, engine::Event*) {}

// --- introduction and countdown ---

void GameLayer::gameStart() {
    timeElapsed = 0;
    // Until this is set, update() stops after counting idle time, and neither the back key nor a
    // move to the background pauses the round.
    gameStarted = true;
}

void GameLayer::actionReadyGo() {
    playSound(ROUND_SOUND_READY_GO);
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    if (engine::Sprite* ready = engine::Sprite::createWithSpriteFrameName("G_title_ready.png")) {
        container->addChild(ready, ZORDER_TIPS);
        LayoutUtil::layoutParentCenter(ready);
        ready->setOpacity(0);
        ready->setScale(0.5f);
        // "Ready" is on screen for 0.1 + 0.65 + 0.2 = 0.95 seconds and then removes itself.
        ready->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.1f, 1.0f), engine::FadeIn::create(0.1f)),
            engine::DelayTime::create(0.65f),
            engine::Spawn::create(engine::ScaleTo::create(0.2f, 0.5f), engine::FadeOut::create(0.2f)),
            engine::RemoveSelf::create()));
    }
    if (engine::Sprite* go = engine::Sprite::createWithSpriteFrameName("G_title_go.png")) {
        container->addChild(go, ZORDER_TIPS);
        LayoutUtil::layoutParentCenter(go);
        go->setOpacity(0);
        go->setScale(2.0f);
        // The first delay equals the whole run of "ready", so the two titles follow each other
        // without overlapping. "Go" ends at 0.95 + 0.1 + 0.25 + 0.1 = 1.4 seconds, just before
        // actionReadyGoDone at 1.5.
        go->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.95f),
            engine::Spawn::create(engine::ScaleTo::create(0.1f, 1.0f), engine::FadeIn::create(0.1f)),
            engine::DelayTime::create(0.25f),
            engine::Spawn::create(engine::ScaleTo::create(0.1f, 3.0f), engine::FadeOut::create(0.1f)),
            engine::RemoveSelf::create()));
    }
    // Scheduled on the layer and not chained to a title, so the round starts even when a picture
    // is missing.
    scheduleOnce([this](float) { actionReadyGoDone(); }, 1.5f, "actionReadyGoDone");
}

void GameLayer::actionReadyGoDone() {
    gameStart();
    Pets* pet = Pets::getPets(nullptr);
    if (pet) pet->reactToGameStart();
    if (pet && pet->getType() != PET_NONE) pet->doActionPetMove(sceneTag, 1);
    if (goldRush) actionShowTimeCountDown(GOLD_RUSH_SECONDS);
    // Touches are enabled only after the introduction, so none can become a pending shot before
    // the round runs.
    setTouchEnabled(true);
    if (shouldShowGuides()) {
        showLaunchPopGuide();
        if (PopMatrix* m = board()) m->setGuideDropMark(0);
    }
}

// Starts or resumes the gold-rush clock. Each tick shows the current number, lowers it and
// animates both nodes, while actionTimeCountDone at the end of the label's sequence decides
// whether to go on. The remaining seconds live in countdown, which is what a resumed clock starts
// from.
void GameLayer::actionShowTimeCountDown(int seconds) {
    countdown = seconds;
    schedule(
        [this](float) {
            engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
            // Without its font the label is a plain node, so only a real label gets the new number.
            auto* label = dynamic_cast<engine::LabelBMFont*>(countdownLabel);
            // The nodes are built on the first tick and reused by later ones. actionTimeCountDone
            // sets both fields to null, so a resumed countdown builds new ones.
            if (!clockSprite && !countdownLabel) {
                engine::Sprite* clock = engine::Sprite::createWithSpriteFrameName("clock_label.png");
                label = engine::LabelBMFont::create(std::to_string(countdown), "Images/game/fonts/Comic_Sans_MS_Shadow.fnt");
                // An empty node stands in for a missing picture or font, because the layout and
                // the actions below need both pointers, and the label's sequence also drives the
                // count.
                clockSprite = clock ? static_cast<engine::Node*>(clock) : engine::Node::create();
                countdownLabel = label ? static_cast<engine::Node*>(label) : engine::Node::create();
                container->addChild(clockSprite, ZORDER_TIPS);
                container->addChild(countdownLabel, ZORDER_TIPS);
                // Each node is moved outwards by half its own width so that they meet at the
                // centre: a clock 60 wide is shifted 30 to the left, and the number starts where
                // it ends.
                LayoutUtil::layoutParentCenter(clockSprite, -clockSprite->getContentSize().width / 2, 0);
                LayoutUtil::layoutParentCenter(countdownLabel, countdownLabel->getContentSize().width / 2, 0);
                for (engine::Node* n : {clockSprite, countdownLabel}) {
                    n->setOpacity(0);
                    n->setScale(0.3f);
                }
            } else if (label) {
                label->setString(std::to_string(countdown));
            }
            // The text is set before the first step lowers countdown, so "3" is on screen while
            // the field already holds 2. A Spawn lasts as long as its longest part, so the closing
            // call comes 0.5 + 0.2 + 0.5 = 1.2 seconds into the sequence.
            countdownLabel->runAction(engine::Sequence::create(
                engine::CallFunc::create([this] { --countdown; }),
                engine::Spawn::create(engine::FadeIn::create(0.5f), engine::ScaleTo::create(0.5f, 1.0f)),
                engine::DelayTime::create(0.2f),
                engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.5f, 0.3f)),
                engine::CallFunc::create([this] { actionTimeCountDone(); })));
            clockSprite->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::FadeIn::create(0.5f), engine::ScaleTo::create(0.5f, 1.0f)),
                engine::DelayTime::create(0.2f),
                engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.5f, 0.3f))));
        },
        "countdownTick", 1.0f, seconds, 0.0f);
}

void GameLayer::actionTimeCountDone() {
    // With time left and the round still running, nothing is torn down and the next tick carries
    // on.
    if (countdown > 0 && !gameOver) return;
    if (goldRush && gameOver && !roundEnded) {
        // Lost on the fail line: the countdown waits; a revival resumes it where it stopped.
        countdownSuspended = true;
    } else if (goldRush && countdown <= 0) {
        // A countdown that merely waits for a revival skips this call; the cleanup below serves
        // both outcomes.
        reactToTimeUp();
    }
    // Loops over the addresses of the two fields so that the fields themselves become null, which
    // is what the next countdown's first tick checks.
    for (engine::Node** n : {&clockSprite, &countdownLabel})
        if (*n) {
            (*n)->stopAllActions();
            (*n)->removeFromParentAndCleanup(true);
            *n = nullptr;
        }
    unschedule("countdownTick");
}

// --- pause ---

void GameLayer::pauseGame(engine::Ref*) {
    // An overlay that is already up, or still shrinking after a resume, blocks a second pause.
    if (pauseOverlay) return;
    engine::log("GameLayer.cpp: pause game");
    // The weather's updates are stopped here and restarted in resumeGameCallBack.
    if (weather) weather->unscheduleUpdate();
    if (Pets* pet = Pets::getPets(nullptr)) pet->pauseComboParticle();
    SoundPlayer::pauseBGMusic();
    engine::Director::getInstance()->pause();
    pauseOverlay = GamePauseLayer::create(this);
    if (!pauseOverlay) return;
    // This reference is given back in resumeGameCallBack, after the overlay has left the scene.
    pauseOverlay->retain();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(pauseOverlay, 1000);
    LayoutUtil::layoutParentLeftBottom(pauseOverlay);
    pauseOverlay->setOpacity(255);
}

void GameLayer::resumeGame(engine::Ref*) {
    if (!pauseOverlay) return;
    GamePauseLayer* overlay = pauseOverlay;
    // The overlay shrinks for 0.2 seconds before resumeGameCallBack removes it. The director must
    // be resumed right after this, because actions do not advance while it is paused and the
    // callback would not come.
    overlay->runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0.2f, 0.01f), 1.0f),
                                                engine::CallFunc::create([this] { resumeGameCallBack(); })));
    engine::Director::getInstance()->resume();
    SoundPlayer::resumeBgm();
}

void GameLayer::resumeGameCallBack() {
    // During fever the weather stays stopped after a pause.
    if (weather && !feverIsOn) weather->scheduleUpdate();
    if (Pets* pet = Pets::getPets(nullptr)) pet->resumeComboParticle();
    if (pauseOverlay) {
        pauseOverlay->removeFromParentAndCleanup(true);
        pauseOverlay->release();
        pauseOverlay = nullptr;
    }
}

bool GameLayer::onKeyBackClicked() {
    // The back key pauses a running round but does not close an open pause layer, and the key
    // counts as handled either way.
    if (!gameOver && gameStarted && !pauseOverlay) pauseGame(nullptr);
    return true;
}

// --- events ---

void GameLayer::notificationCallback(const engine::NotificationObject& obj) {
    // A round whose board a later round has replaced hears nothing more.
    if (!obj.isString() || !board()) return;
    const std::string& e = obj.asString();
    if (e == GameEvents::GAME_ENTER_BACKGROUND) {
        // Like the back key, the introduction is not paused; a running round shows its pause layer on return.
        if (!pauseOverlay && !roundEnded && gameStarted) pauseGame(nullptr);
    } else if (e == GameEvents::PET_INFO_DONE) {
        // The introduction waits for the pet information. A gold rush shows its reminder first,
        // while other rounds go straight to "ready, go".
        if (goldRush) showGoldRushRemindLayer();
        else actionReadyGo();
    } else if (e == GameEvents::BOMB_ON) {
        feverOn();
    } else if (e == GameEvents::BOMB_OFF) {
        feverOff();
    } else if (e == GameEvents::MATRIX_GAME_OVER) {
        reactToMatrixGameOver();
    } else if (e == GameEvents::END_GAME) {
        reactToEndGame();
    }
}

