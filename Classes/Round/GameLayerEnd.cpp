// The end of a round: the rescue chain, the revival offer, the leftover boosters, "endgame", the game-over picture,
// the results and their upload.
#include <algorithm>

#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/Random.h"
#include "Classes/Events/GameEvents.h"
#include "Classes/Net/CmdSender.h"
#include "Classes/Net/Cmds/UploadPlayerInfoCmd.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Player/Player.h"
#include "Classes/Utils/GameConstants.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/RoundResults.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/Tools/Tool.h"
#include "Classes/UI/RevivalLayer.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layout/LayoutUtil.h"

using engine::Point;

namespace {

// All events share the GAME_EVENT notification name. The event itself travels as the string
// payload, which notificationCallback compares to pick a reaction.
void post(const char* event) {
    engine::NotificationCenter::getInstance()->postNotification(GameEvents::GAME_EVENT, event);
}

constexpr float END_GAME_DELAY = 0.5f;
constexpr float AUTO_SHOT_DELAY = 0.5f;
constexpr float GAME_OVER_PICTURE_SECONDS = 2.0f;
constexpr float UPLOAD_RETRY_SECONDS = 0.5f;
// Random points tried for one automatic shot before the charge is given up (a point the board refuses fires nothing).
constexpr int MAX_AUTO_SHOT_ATTEMPTS = 20;
constexpr int REVIVAL_LAYER_OPACITY = 180;
constexpr int OVERLAY_Z = 1000;
constexpr float HIGH_SCORE_SHARE = 0.8f;
constexpr int HIGH_SCORE_MINIMUM = 9999;

}  // namespace

RoundEndPhase GameLayer::getEndPhase() const {
    return endPhase;
}

// Besides storing the flag, this detects a revival: a change from true to false before the round
// has ended. That puts the phase back to Playing and runs revivedHandler. Clearing a flag that is
// already clear, or clearing it after "endgame", changes nothing but the flag.
void GameLayer::setIsGameOver(bool v) {
    // Worked out before gameOver is overwritten, because the old value is half of the test.
    const bool revived = gameOver && !v && !roundEnded;
    gameOver = v;
    if (!revived) return;
    endPhase = RoundEndPhase::Playing;
    if (revivedHandler) revivedHandler();
}

Tool* GameLayer::getTool(int type) const {
    for (Tool* t : tools)
        if (t->getToolType() == type) return t;
    return nullptr;
}

bool GameLayer::toolsCanHelpRescueGameOver() {
    for (Tool* t : tools)
        if (t->canRescueGameOver()) return true;
    return false;
}

// Decides whether the score is close enough to the weekly best to offer a revival, and remembers a
// yes in revivalOffered so that a later loss gets no second offer. With a weekly best of 20000 the
// share is 16000, so 15000 is refused and 17000 qualifies. A score of 9999 or less is refused
// whatever the weekly best, and so is a player with no weekly best.
bool GameLayer::checkChanceForHighScore() {
    if (revivalOffered) return false;
    const int weekly = Player::getInstance()->getWeeklyHighestScore();
    if (score <= HIGH_SCORE_MINIMUM || weekly <= 0) return false;
    if (static_cast<float>(score) < static_cast<float>(weekly) * HIGH_SCORE_SHARE) return false;
    revivalOffered = true;
    return true;
}

void GameLayer::reactToMatrixGameOver() {
    // The chain runs once per loss: the first "matrixgameover" sets game over, later ones (even in the same frame)
    // find it set.
    if (gameOver || roundEnded) return;
    Pets* pet = Pets::getPets(nullptr);
    // The pet is asked first. A rescue returns with gameOver still false, so a later
    // "matrixgameover" runs the chain again from the top.
    if (pet && pet->canRescueGameOver()) {
        engine::log("==========>pet ready to rescue game<==========");
        post(GameEvents::WILL_GAME_OVER);
        return;
    }
    if (toolsCanHelpRescueGameOver()) return;
    if (pet && pet->canRescueGameOver()) return;
    post(GameEvents::GAME_OVER);
    actionEndGameBegin();
    // The delay leaves the round in the Lost phase for half a second before actionEndGameDone
    // chooses between the revival offer and the leftover boosters.
    scheduleOnce([this](float) { actionEndGameDone(); }, END_GAME_DELAY, "actionEndGameDone");
}

// Running out of time goes straight to "endgame", with no revival offer and no leftover boosters.
// Setting gameOver before the post also makes reactToMatrixGameOver ignore a board that is lost at
// the same moment.
void GameLayer::reactToTimeUp() {
    // A round already lost (revival offer, leftover boosters) or ended goes on with its own end.
    if (gameOver || roundEnded) return;
    gameOver = true;
    endPhase = RoundEndPhase::Lost;
    post(GameEvents::END_GAME);
}

void GameLayer::actionEndGameBegin() {
    gameOver = true;
    endPhase = RoundEndPhase::Lost;
    // handleWarning shows this frame only while gameOver is false, so once hidden here it stays
    // hidden for the rest of the loss.
    if (pinchFrame) pinchFrame->setVisible(false);
    if (Pets* pet = Pets::getPets(nullptr)) pet->hideComboParticle();
}

void GameLayer::actionEndGameDone() {
    Player* player = Player::getInstance();
    // Either currency alone is enough to pay for a revival.
    const bool canPay = player->getRecMoney() >= GameConstants::REVIVAL_COST_GOLD ||
                        player->getRecCrystal() >= GameConstants::REVIVAL_COST_CRYSTAL;
    // The score check runs first and sets revivalOffered, so a qualifying score uses up the offer
    // even when the player cannot pay.
    if (checkChanceForHighScore() && canPay) showRevivalLayer();
    else checkLeftTools();
}

// --- revival ---

void GameLayer::showRevivalLayer() {
    // Without a layer or a running scene the round must still reach its end, so that path falls
    // through to the leftover boosters just as a refusal does.
    RevivalLayer* layer = RevivalLayer::create(this);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!layer || !scene) {
        engine::log("=====>the revival offer could not be shown<=====");
        checkLeftTools();
        return;
    }
    revivalLayer = layer;
    // This layer keeps its own reference besides the scene's, so the pointer stays valid until
    // dropLayer gives the reference back.
    revivalLayer->retain();
    scene->addChild(revivalLayer, OVERLAY_Z);
    LayoutUtil::layoutParentLeftBottom(revivalLayer);
    revivalLayer->setOpacity(REVIVAL_LAYER_OPACITY);
    endPhase = RoundEndPhase::RevivalOffered;
}

void GameLayer::revivalBtnClicked() {
    engine::log("=====>deal revival<=====");
    // The pointer is null before an offer and again after dropLayer, so a click at those times
    // schedules nothing.
    if (!revivalLayer) return;
    // Shrinking makes the layer practically vanish at once, although it is removed a frame later.
    revivalLayer->setScale(0.01f);
    // The layer goes on the next frame: this runs inside its own button's callback.
    scheduleOnce([this](float) { revivalCallback(); }, 0.0f, "revivalCallback");
}

void GameLayer::revivalCancelBtnClicked() {
    engine::log("=====>deal cancel revival<=====");
    if (!revivalLayer) return;
    revivalLayer->setScale(0.01f);
    scheduleOnce([this](float) { revivalCancelCallback(); }, 0.0f, "revivalCancelCallback");
}

namespace {

// Takes the pointer by reference so that the caller's field becomes null along with the release.
// Removal from the parent comes first, while the reference taken in showRevivalLayer still keeps
// the layer alive.
void dropLayer(RevivalLayer*& layer) {
    if (!layer) return;
    layer->removeFromParentAndCleanup(true);
    layer->release();
    layer = nullptr;
}

}  // namespace

void GameLayer::revivalCallback() {
    dropLayer(revivalLayer);
    // The board answers "gamerestart" by flashing the bubbles away and clearing game over (setIsGameOver(false)).
    post(GameEvents::GAME_RESTART);
}

void GameLayer::revivalCancelCallback() {
    dropLayer(revivalLayer);
    checkLeftTools();
}

// --- leftover boosters ---

void GameLayer::removePetBombForce() {
    if (feverIsOn && gameOver && board()) board()->clearPetBombForce();
}

// Every loss that is not revived comes through here. A gold rush, or a round with no charges left,
// ends at once; otherwise the boosters are queued and updateEndOfRound fires them one charge at a
// time.
void GameLayer::checkLeftTools() {
    removePetBombForce();
    if (goldRush) {
        post(GameEvents::END_GAME);
        return;
    }
    leftTools.clear();
    // The queue follows the order of the type values from TOOL_MAGIC_POP to TOOL_VACUUM, both
    // included, and that is the order in which the boosters fire.
    for (int type = TOOL_MAGIC_POP; type <= TOOL_VACUUM; ++type)
        if (Tool* t = getTool(type); t && t->getToolCount() > 0) leftTools.push_back(t);
    if (leftTools.empty()) {
        post(GameEvents::END_GAME);
        return;
    }
    SoundPlayer::stopBGMusic();
    engine::log("=====>here find left tools<=====");
    endPhase = RoundEndPhase::LeftoverTools;
    actionShowLastBouns();
}

// Called by update() on each frame while the board or the round is lost; true ends that frame's
// work. Two flags describe the automatic use: both false means idle, both true means a charge is
// armed, and usingToolsLeft alone means a shot is scheduled or under way. Each step waits for
// isActionAllOver(), so one charge settles before the next begins.
bool GameLayer::updateEndOfRound() {
    if (!toolsLeft) {
        // This repeats on every frame while no boosters are being used. reactToMatrixGameOver
        // drops the repeats once gameOver or roundEnded is set.
        post(GameEvents::MATRIX_GAME_OVER);
        return true;
    }
    if (!leftToolReady && !usingToolsLeft && isActionAllOver()) {
        // The last booster leaves the queue as its final charge is used, so the empty queue is
        // acted on here, after that shot has settled.
        if (leftTools.empty()) {
            toolsLeft = false;
            post(GameEvents::END_GAME);
        } else {
            useNextLeftTool();
        }
        return true;
    }
    if (usingToolsLeft && leftToolReady && isActionAllOver()) {
        // Clears leftToolReady at once; otherwise the next frame would find the charge still armed
        // and schedule the same shot again.
        actionAutoUseToolsBegin();
        scheduleOnce([this](float) { actionAutoUseToolsDone(); }, AUTO_SHOT_DELAY, "actionAutoUseToolsDone");
    }
    return false;
}

void GameLayer::useNextLeftTool() {
    engine::log("=====>here ready to use left tool<=====");
    // Both flags are set before autoTouch, because setting them afterwards would overwrite the
    // state left by a use that ended inside the call.
    usingToolsLeft = true;
    leftToolReady = true;
    autoShotAttempts = 0;
    Tool* tool = leftTools.front();
    // Held across autoTouch, which may end the automatic use at once (a vacuum on an empty board).
    tool->retain();
    const bool armed = tool->autoTouch(Point(0, 0));
    // A booster stays at the front while it has charges. If autoTouch leaves a count of 1 it is
    // used again on a later pass; at 0 it makes room for the next one.
    if (tool->getToolCount() <= 0) leftTools.pop_front();
    tool->release();
    if (!armed) {
        // The charge was spent without arming a shot: nothing to fire, the next charge comes.
        usingToolsLeft = false;
        leftToolReady = false;
    }
}

void GameLayer::actionAutoUseToolsBegin() {
    leftToolReady = false;
}

void GameLayer::actionAutoUseToolsDone() {
    PopMatrix* m = board();
    // Half a second has passed since the shot was scheduled, so the board may be gone or the
    // automatic use may be over.
    if (!m || !usingToolsLeft) return;
    Random random(engine::Clock::get().nowMillis());
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The shot goes to a random x at half the window's height, in window coordinates, and is
    // converted to this layer's space before the board gets it.
    const Point at(static_cast<float>(random.nextInt(static_cast<int>(win.width))), win.height * 0.5f);
    m->touch(convertToNodeSpace(at));
    // A throw that is no longer complete means a bubble is on its way, the same sign
    // firePendingShot uses to count a shot.
    if (!m->getThrowComplete()) return;
    // The board fired nothing at that point: try another one, and give the charge up after a few.
    if (++autoShotAttempts < MAX_AUTO_SHOT_ATTEMPTS) {
        leftToolReady = true;
    } else {
        engine::log("=====>left tool could not be fired: charge given up<=====");
        m->actionAutoUsingDone();
    }
}

// --- end and results ---

void GameLayer::reactToEndGame() {
    // "endgame" is posted from several places, and a second one would show the picture and
    // schedule the closing steps again.
    if (endGameHandled) return;
    endGameHandled = true;
    SoundPlayer::stopBGMusic();
    // From here on, clearing game over no longer counts as a revival, and both loss reactions
    // return at once.
    roundEnded = true;
    toolsLeft = false;
    endPhase = RoundEndPhase::Ended;
    playSound(SOUND_BEAR_CRY);
    if (feverIsOn) feverOff();
    if (goldRush) actionShowGoldRushTimeUp();
    else actionShowGameOver();
}

void GameLayer::showGameOverPicture(const char* frameName) {
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName)) {
        gameOverPicture = picture;
        // Named by its picture, so a dump (and a script's test) can tell it is up.
        picture->setName(frameName);
        container->addChild(picture, ZORDER_TIPS);
        LayoutUtil::layoutParentCenter(picture);
        picture->setScale(3.0f);
        picture->setOpacity(0);
        // The picture shrinks from triple size while turning faintly visible, then becomes opaque.
        // This takes 0.6 of the 2 seconds before actionShowGameOverDone.
        picture->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.0f), engine::FadeTo::create(0.3f, 50)),
            engine::FadeTo::create(0.3f, 255)));
    }
    playSound(SOUND_GAME_OVER);
}

void GameLayer::actionShowGameOver() {
    showGameOverPicture("G2_gameover.png");
    scheduleOnce([this](float) { actionShowGameOverDone(); }, GAME_OVER_PICTURE_SECONDS, "actionShowGameOverDone");
}

void GameLayer::actionShowGameOverDone() {
    // Applying a round twice would book its gold and score twice, so the first call closes the
    // door.
    if (resultsWritten) return;
    resultsWritten = true;
    endPhase = RoundEndPhase::Results;
    if (JniUtils::isFeaturedDataReady()) JniUtils::showInterstitial();
    engine::log("======GameLayer==actionGameOverDone==");
    RoundResults::Round round;
    round.gold = gold;
    round.score = score;
    round.maxCombo = PopMatrix::max_combo;
    std::copy(std::begin(dailyTasks), std::end(dailyTasks), std::begin(round.dailyTasks));
    RoundResults::apply(round);
    // max_combo is static and outlives this layer. It is reset after being copied, or the next
    // round would start with this round's best combo.
    PopMatrix::max_combo = 0;
    sendResultUpload();
}

void GameLayer::sendResultUpload() {
    CmdSender* sender = CmdSender::getInstance();
    UploadPlayerInfoCmd* cmd = sender->getUploadPlayerInfoCmd();
    cmd->setCallBackParams(this, &GameLayer::updateInfoCmdCallback);
    // Once the batch is accepted, the command lives until updateInfoCmdCallback deletes it. A
    // refused command still belongs to this method, which deletes it and builds a new one on each
    // retry, with no limit on the number of retries.
    if (sender->sendCommands(1, cmd)) return;
    // Another batch is in flight: the upload goes once it is done.
    delete cmd;
    scheduleOnce([this](float) { sendResultUpload(); }, UPLOAD_RETRY_SECONDS, "sendResultUpload");
}

void GameLayer::updateInfoCmdCallback(Cmd* cmd) {
    engine::log("=====================updateInfoCmdCallback===============================");
    auto* upload = static_cast<UploadPlayerInfoCmd*>(cmd);
    UploadPlayerInfoCmdOutput* out = upload->getOutput();
    // A failed upload leaves the player's rank and neighbour data as they were, but the round
    // still moves on to the result screen.
    uploadSucceeded = out && out->isOk();
    if (!uploadSucceeded) {
        engine::log("==========Failed to Update Record to Server!==========");
    } else {
        engine::log("============================Update Record to Server !===============================");
        Player* player = Player::getInstance();
        player->setOwnRank(out->ownerRank);
        player->setNextOwnerId(out->nextOwnerId);
        player->setNextOwnerName(out->nextOwnerName);
        player->setNextOwnerScore(out->nextOwnerScore);
        player->setNextOwnerPic(out->nextOwnerPic);
    }
    resultUploaded = true;
    delete cmd;
    // Cancels delayed steps still waiting on this layer before its scene is replaced.
    unscheduleAllSelectors();
    SoundPlayer::stopBGMusic();
    Player::getInstance()->setGameStatus(GameStatus::STATUS_ROUND_RESULT);
    if (UIScene* menus = UIScene::create()) engine::Director::getInstance()->replaceScene(menus);
}
