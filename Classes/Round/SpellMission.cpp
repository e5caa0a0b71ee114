/*
 * Keeps a word, its letter slots and the state of each position. A letter is handled in two steps:
 * receiveLetter reserves a position and returns the slot to fly to, and proceed counts the
 * arrival, so isComplete stays false while letters are in flight. The mission-done event leads to
 * reset, which keeps the word. The code here only hides the lit pictures; showing one is left to
 * users of getLitLetter.
 */
#include "Classes/Round/SpellMission.h"

#include <cstdio>
#include <string>

#include "Classes/Board/RandomManager.h"
#include "Classes/Events/GameEvents.h"
#include "Classes/Utils/GameConstants.h"
#include "Classes/Round/GameLayer.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

namespace {

constexpr int LIT_LETTER_TAG = 1;

std::string letterPicture(const char* pattern, char letter) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, letter);
    return name;
}

// The picture, or an empty node of a slot's size when the sheet is not loaded, so the mission still works.
engine::Node* pictureOrPlaceholder(const std::string& frame) {
    if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame)) return s;
    engine::Node* n = engine::Node::create();
    n->setContentSize(engine::Size(32, 36));
    n->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return n;
}

}  // namespace

const SpellMission::Spell SpellMission::spells[] = {
    {"julia", 5},
    {"edward", 6},
    {"tuko", 4},
    {"bubble", 6},
};

SpellMission::SpellMission(GameLayer* round, engine::Node* container) {
    const int sceneTag = round ? round->getSceneTag() : 0;
    if (container) {
        char name[32];
        // A scene tag outside 0 to 2 falls back to panel 0.
        std::snprintf(name, sizeof name, "mission_bg_%d.png", sceneTag >= 0 && sceneTag <= 2 ? sceneTag : 0);
        panel = engine::Sprite::createWithSpriteFrameName(name);
        if (!panel) {
            panel = engine::Node::create();
            panel->setContentSize(engine::Size(300, 60));
            panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        }
        // The mission keeps its own reference, released in the destructor, so the panel pointer
        // stays valid even if the container drops its child first.
        panel->retain();
        container->addChild(panel, GameConstants::ZORDER_TIPS);
        LayoutUtil::layoutParentBottom(panel);
    }
    // The draw counts from 1, so subtracting 1 gives an index into the word table.
    wordIndex = RandomManager::getGlobalRandom(SPELL_COUNT) - 1;
    buildSlots();
    // A gold-rush round has no letter bubbles, so its mission stays out of sight.
    if (panel && round && round->getisGoldRush()) panel->setVisible(false);
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationObject& o) { notificationCallback(o); }, GameEvents::GAME_EVENT);
    // The lit pictures are created visible, so this must come after buildSlots to hide them.
    reset();
}

SpellMission::~SpellMission() {
    engine::NotificationCenter::getInstance()->removeObserver(this, GameEvents::GAME_EVENT);
    if (panel) panel->release();
}

// Removes the old word's slots and lays out the current word. All six entries are cleared first,
// so a shorter word leaves no stale pointers behind. Without a panel they stay null, while the
// letter state and progress still work.
void SpellMission::buildSlots() {
    for (int i = 0; i < MAX_LETTERS; ++i) {
        if (letterSlots[i]) letterSlots[i]->removeFromParentAndCleanup(true);
        letterSlots[i] = nullptr;
        litLetters[i] = nullptr;
    }
    if (!panel) return;
    const Spell& spell = spells[wordIndex];
    for (int i = 0; i < spell.length; ++i) {
        const char letter = spell.letters[i];
        engine::Node* slot = pictureOrPlaceholder(letterPicture("G_apb_deck_%c.png", letter));
        engine::Node* lit = pictureOrPlaceholder(letterPicture("G_apb_deckon_%c.png", letter));
        slot->addChild(lit, 0, LIT_LETTER_TAG);
        LayoutUtil::layoutParentCenter(lit);
        panel->addChild(slot);
        // The start depends on the word's length and each slot adds the pitch. Five letters start
        // at 20 - 87.5 = -67.5 and end at 52.5; four run from -50 to 40.
        const float x = 20.0f - static_cast<float>(spell.length) * 0.5f * 35.0f + SLOT_PITCH * static_cast<float>(i);
        LayoutUtil::layoutParentCenter(slot, x, -3);
        letterSlots[i] = slot;
        litLetters[i] = lit;
    }
}

void SpellMission::setWordIndex(int index) {
    // An index outside the table keeps the current word and its progress.
    if (index < 0 || index >= SPELL_COUNT) {
        engine::log("SpellMission::setWordIndex: no word %d", index);
        return;
    }
    wordIndex = index;
    buildSlots();
    reset();
}

char SpellMission::getALetter() const {
    const Spell& spell = spells[wordIndex];
    // Draws a position, not a distinct letter: in "bubble", three of the six positions give b.
    return spell.letters[RandomManager::getGlobalRandom(spell.length) - 1];
}

engine::Node* SpellMission::receiveLetter(char letter) {
    const Spell& spell = spells[wordIndex];
    for (int i = 0; i < spell.length; ++i) {
        // Skipping received positions lets repeated letters fill in order: the b's of "bubble"
        // take positions 0, 2 and 3, and a fourth b finds none.
        if (letterReceived[i] || spell.letters[i] != letter) continue;
        letterReceived[i] = 1;
        return letterSlots[i];
    }
    return nullptr;
}

void SpellMission::proceed() {
    progress += 1;
}

bool SpellMission::isComplete() const {
    // Counts arrivals, not reservations, so each successful receiveLetter needs exactly one
    // proceed.
    return progress == spells[wordIndex].length;
}

void SpellMission::reset() {
    progress = 0;
    for (int i = 0; i < MAX_LETTERS; ++i) {
        letterReceived[i] = 0;
        if (litLetters[i]) litLetters[i]->setVisible(false);
    }
}

void SpellMission::notificationCallback(const engine::NotificationObject& obj) {
    // The event may carry something other than a string, so its type is checked before it is read.
    if (obj.isString() && obj.asString() == GameEvents::MISSION_DONE) reset();
}

bool SpellMission::getIsLetterReceived(int position) const {
    return position >= 0 && position < MAX_LETTERS && letterReceived[position] != 0;
}

engine::Node* SpellMission::getLetterSlot(int position) const {
    return position >= 0 && position < MAX_LETTERS ? letterSlots[position] : nullptr;
}

engine::Node* SpellMission::getLitLetter(int position) const {
    return position >= 0 && position < MAX_LETTERS ? litLetters[position] : nullptr;
}
