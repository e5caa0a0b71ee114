/*
 * Builds the common pieces of menu screens and composes the texts and picture names that depend on
 * a pet. The builders stack: a panel, picture or box becomes the content of a button, and a
 * caption or close control is laid on top with addAt or placeOnTopRight. Nothing is kept between
 * calls, so the caller adds what it gets to its own tree, except where a builder is handed the
 * layer. Texts go through the localisation lookup first and then, where they carry numbers,
 * through format.
 */
#include "Classes/UI/MenuWidgets.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "Classes/Pets/Pets.h"
#include "Classes/Utils/GameUtils.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "framework/Layer/Layer.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Localization/LocalizationManager.h"

namespace MenuWidgets {
namespace {
constexpr float MISSING_PICTURE_SIZE = 40.0f;
constexpr int BOMB_KIND = 12;
constexpr int DAILY_TASK_PICTURE_BASE = 3000;
constexpr int BOMB_TASK_PICTURE = 3009;
constexpr float CLOSE_SIZE = 80;
const engine::Rect POPUP_PANEL_INSETS(20, 25, 534, 19);
const engine::Rect POPUP_INNER_INSETS(20, 30, 492, 417);
}  // namespace

std::string text(const std::string& key) {
    const char* t = LocalizationManager::getInstance()->getLocalizedString(key);
    return t ? std::string(t) : key;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // Reading an argument list uses it up, so the measuring pass works on a copy and leaves args
    // fresh for the writing pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    // A negative count means a formatting error and zero an empty result; both give an empty
    // string.
    if (n > 0) {
        // One more byte for the closing zero that vsnprintf writes; assign then leaves it out of
        // the string.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

engine::Node* panel(const std::string& frame, const engine::Rect& insets, float width, float height) {
    return GameUtils::createPanel(frame, insets, engine::Size(width, height));
}

engine::Node* picture(const std::string& frame) {
    return GameUtils::createPicture(frame, engine::Size(MISSING_PICTURE_SIZE, MISSING_PICTURE_SIZE));
}

engine::Node* box(float width, float height) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(width, height));
    node->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return node;
}

engine::LabelBMFont* label(const std::string& text, const char* font, float scale, float width) {
    engine::LabelBMFont* l = engine::LabelBMFont::create(text, font, width, engine::TextHAlignment::CENTER);
    if (!l) l = engine::LabelBMFont::create();
    if (l) l->setScale(scale);
    return l;
}

ScaleMenuItemSprite* button(engine::Node* content, std::function<void(engine::Ref*)> handler) {
    ScaleMenuItemSprite* item = ScaleMenuItemSprite::create(content, nullptr, std::move(handler));
    if (item) item->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return item;
}

ScaleMenuItemSprite* captionButton(const std::string& frame, const engine::Rect& insets, float width, float height,
                                   const std::string& caption, float captionScale,
                                   std::function<void(engine::Ref*)> handler) {
    ScaleMenuItemSprite* item = button(panel(frame, insets, width, height), std::move(handler));
    // An empty caption makes no label, which lets a caller add one of its own and change it later.
    // The caption sits 5 above the middle: a 240 x 90 button has it at (120, 50).
    if (item && !caption.empty()) {
        if (engine::LabelBMFont* l = label(caption, SHADOW_FONT, captionScale))
            addAt(item, l, width / 2, height / 2 + 5, 1);
    }
    return item;
}

PopupPanels addPopupPanels(engine::Node* layer, float height, float dy, int panelZ, int innerZ) {
    PopupPanels panels;
    panels.panel = panel("game_main_bg_2.png", POPUP_PANEL_INSETS, UIConstants::UI_BG_POPUP_1_WIDTH, height);
    layer->addChild(panels.panel, panelZ);
    LayoutUtil::layoutParentCenter(panels.panel, 0, dy);
    // Both panels share one centre, so the margin is split evenly: a height of 600 gives an inner
    // panel of 550, with 25 left above and below.
    panels.innerPanel = panel("game_pop_bg.png", POPUP_INNER_INSETS, UIConstants::UI_BG_POPUP_2_WIDTH,
                              height - POPUP_INNER_MARGIN);
    layer->addChild(panels.innerPanel, innerZ);
    LayoutUtil::layoutParentCenter(panels.innerPanel, 0, dy);
    return panels;
}

ScaleMenuItemSprite* closeButton(std::function<void(engine::Ref*)> handler) {
    engine::Node* holder = box(CLOSE_SIZE, CLOSE_SIZE);
    addAt(holder, picture("game_popup_close.png"), CLOSE_SIZE / 2, CLOSE_SIZE / 2);
    return button(holder, std::move(handler));
}

ScaleMenuItemSprite* addCornerClose(Layer* layer, engine::Node* target, float inset, int z,
                                    std::function<void(engine::Ref*)> handler) {
    ScaleMenuItemSprite* close = closeButton(std::move(handler));
    // Without a button the layer is left untouched, and the caller gets null.
    if (!close) return nullptr;
    layer->addChild(close, z);
    placeOnTopRight(close, target, inset, inset);
    layer->registerMenuItem(close);
    return close;
}

void addAt(engine::Node* parent, engine::Node* child, float x, float y, int z) {
    // Null on either side is skipped, so results of the builders can be passed on without a check.
    if (!parent || !child) return;
    child->setPosition(engine::Point(x, y));
    parent->addChild(child, z);
}

void placeOnTopRight(engine::Node* node, engine::Node* target, float dx, float dy) {
    if (!node || !target) return;
    node->setPosition(LayoutUtil::getPosition(node, 1, 1, target, 1, 1, false, dx, dy));
}

bool setFrame(engine::Node* sprite, const std::string& frame) {
    auto* s = dynamic_cast<engine::Sprite*>(sprite);
    engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    // A node that is not a sprite fails here as well and stays as it was.
    if (!s || !f) return false;
    s->setSpriteFrame(f);
    return true;
}

bool isBombLover(int petId) {
    // The favour table is indexed from zero, so the id offset comes off first; an id outside the
    // table counts as no bomb lover.
    const int kind = petId - Pets::PET_ID_OFFSET;
    return kind >= 0 && kind < Pets::FAVOR_TABLE_SIZE && Pets::petFavorPop[kind] == BOMB_KIND;
}

std::string favouriteKindPicture(int petId) {
    const int kind = petId - Pets::PET_ID_OFFSET;
    const int colour = kind >= 0 && kind < Pets::FAVOR_TABLE_SIZE ? Pets::petFavorPop[kind] : 0;
    // Colour 4 gives 3000 + 4, so "game_daily_task_3004.png". Bomb lovers must be sorted out
    // first, as their table value 12 would give 3012. Ids outside the table and colours of zero or
    // less also get the bomb picture.
    const int picture = isBombLover(petId) || colour <= 0 ? BOMB_TASK_PICTURE : DAILY_TASK_PICTURE_BASE + colour;
    return format("game_daily_task_%d.png", picture);
}
std::string abilityText(int petId, int level, bool showTopAlways) {
    constexpr int FIRST_BOMB_PET = 1005;
    constexpr int FIRST_TOP_ABILITY_PET = 1009;
    constexpr int TOP_LEVEL = 10;
    // For pet 1006 the key is "pet_ablitity_1006_1". Its text serves as the format and receives
    // one double, so its placeholder has to be a floating-point one such as "%.1f".
    std::string out = format(text(format("pet_ablitity_%d_1", petId)).c_str(),
                             static_cast<double>(Pets::getPetPopBonusNum(petId, level)));
    if (petId >= FIRST_BOMB_PET) out += "\n" + text(format("pet_ablitity_%d_2", petId));
    // Pet 1009 gets three lines at level 10 and two at level 9, unless showTopAlways is set; pet
    // 1004 gets just the first.
    if (petId >= FIRST_TOP_ABILITY_PET && (showTopAlways || level >= TOP_LEVEL))
        out += "\n" + text(format("pet_ablitity_%d_3", petId));
    return out;
}
}  // namespace MenuWidgets
