/*
 * Builds the overlay shown while a round is paused and gives control back to the round. A finished
 * touch and the back key both end in resume(), which passes this layer to the round's resumeGame.
 */
#include "Classes/Round/RoundPauseLayer.h"

#include "Classes/Round/GameLayer.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "framework/Layout/LayoutUtil.h"

RoundPauseLayer* RoundPauseLayer::create(GameLayer* game) {
    auto* layer = new RoundPauseLayer(game);
    if (layer->initOverlay()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool RoundPauseLayer::initOverlay() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 150))) return false;
    if (auto* title = engine::LabelBMFont::create("PAUSED", "Images/game/fonts/futura-48.fnt")) {
        addChild(title);
        LayoutUtil::layoutParentCenter(title, 0, 60);
    }
    if (auto* hint = engine::LabelBMFont::create("Tap to resume", "Images/game/fonts/Comic_Sans_MS_Shadow.fnt")) {
        hint->setScale(0.7f);
        addChild(hint);
        LayoutUtil::layoutParentCenter(hint, 0, -20);
    }
    return true;
}

// Claiming the touch here is what brings its end to ccTouchEnded, where the round resumes.
bool RoundPauseLayer::ccTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void RoundPauseLayer::ccTouchEnded(engine::Touch*, engine::Event*) {
    resume();
}

bool RoundPauseLayer::onKeyBackClicked() {
    resume();
    return true;
}

void RoundPauseLayer::resume() {
    // The flag is set before the call, so a second tap or back key press on this layer cannot call
    // resumeGame again.
    if (resuming || !game) return;
    resuming = true;
    game->resumeGame(this);
}
