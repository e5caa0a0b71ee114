/*
 * Builds the rows for today's daily quests and passes their taps to the layer that shows them.
 * createButtons fills the list once through createCells, and createCell reads a quest's id, total
 * and progress from the Player to choose between progress and a collect button. Taps go through
 * run to the two member functions given to setSelectors. The per-row vectors are filled together
 * in slot order, so one index means the same row in all of them. Nothing here refreshes a row
 * afterwards: it shows the progress found when it was built.
 */
#include "Classes/UI/TaskListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/MenuTexts.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/FontConstant.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layer/UILayer.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
const engine::Color3B TEXT_COLOR(255, 239, 182);
const engine::Color3B REWARD_COLOR(254, 246, 147);
const engine::Color3B COUNT_COLOR(253, 205, 95);
const engine::Color3B GREY(150, 150, 150);
const engine::Rect BAR_CAPS(10, 10, 269, 2);
// Progress value of a finished quest whose coins were already collected. Other negative values
// also count as finished but leave the button enabled.
constexpr int QUEST_COLLECTED = -2;
constexpr int LAST_POP_QUEST = 3008;
constexpr int THOUSANDS_FROM = 10000;
constexpr float TEXT_SCALE = 0.55f;
constexpr float TEXT_WIDTH = 250;

engine::LabelBMFont* countLabel(const std::string& text) {
    engine::LabelBMFont* l = MenuWidgets::label(text, FontConstant::BMFONT_COMIC_SANS_MS_SHADOW, TEXT_SCALE);
    if (l) l->setColor(COUNT_COLOR);
    return l;
}

// The collect button's face: the button picture with its caption, grey with "button22" when disabled.
engine::Node* collectFace(bool disabled) {
    engine::Node* face = MenuWidgets::picture("game_button_bg_1.png");
    // The tint needs a Sprite, so a picture of another node type keeps its own colour.
    if (auto* s = dynamic_cast<engine::Sprite*>(face); s && disabled) s->setColor(GREY);
    const engine::Size size = face->getContentSize();
    engine::LabelBMFont* caption = MenuWidgets::label(MenuWidgets::text(disabled ? "button22" : "button06"),
                                                      FontConstant::BMFONT_COMIC_SANS_MS_BOLD, 0.8f);
    if (caption) {
        if (disabled) caption->setColor(GREY);
        MenuWidgets::addAt(face, caption, size.width / 2, size.height / 2 + 5, 1);
    }
    face->setAnchorPoint(engine::Point(0, 0));
    return face;
}
}  // namespace

TaskListView* TaskListView::create() {
    auto* list = new TaskListView();
    if (list->init()) {
        list->autorelease();
        return list;
    }
    list->release();
    return nullptr;
}

bool TaskListView::init() {
    if (!VerticalButtonTableView::init()) return false;
    // UIBackgroundLayer::setLayerTouchEnable finds the list by this tag to switch its touches
    // together with its screen's. With another tag the list would be passed over.
    setTag(UIConstants::TAG_UI_TABLE_VIEW);
    setTouchPenetrate(true);
    return true;
}

void TaskListView::initParams() {
    viewSize = engine::Size(520, 640);
    cellSize = engine::Size(510, 90);
}

// The layer is kept as a plain pointer and not retained, so it must outlive the taps on this list.
void TaskListView::setSelectors(UILayer* layer, void*, Action accept, Action background) {
    target = layer;
    acceptAction = accept;
    backgroundAction = background;
}

void TaskListView::run(Action action, engine::Ref* sender) {
    // A tap before setSelectors, or with a null action, does nothing.
    if (target && action) (target->*action)(sender);
}

void TaskListView::createButtons() {
    // A second call must not append the rows again, because createCell adds to containers and
    // nothing here empties it.
    if (!containers.empty()) return;
    createCells();
}

void TaskListView::createCells() {
    cells.clear();
    questIds.clear();
    collectButtons.clear();
    progressBars.clear();
    countTexts.clear();
    for (int i = 0; i < ROWS; ++i) createCell(i);
}

void TaskListView::createCell(int slot) {
    Player* player = Player::getInstance();
    const int id = player->getDailyQuestType(slot);
    const int total = player->getDailyQuestTotalById(id);
    // Progress can be negative, which marks a finished quest instead of a count; the percentage
    // and the finished test below both rely on this.
    const int progress = player->getDailyQuestAchieveById(id);

    CellButtonContainer* cell = CellButtonContainer::create();
    cell->setContentSize(cellSize);
    engine::Node* row = MenuWidgets::box(cellSize.width, cellSize.height);
    // The row node is the face of the background button, so whatever is added to it below is drawn
    // as part of that button.
    ScaleMenuItemSprite* background = MenuWidgets::button(row, [this](engine::Ref* s) { run(backgroundAction, s); });
    MenuWidgets::addAt(cell, background, cellSize.width / 2, cellSize.height / 2);

    // The wrap width is given before scaling: 250 / 0.55 is about 455, which comes back to 250 on
    // screen once the label is scaled.
    engine::LabelBMFont* text = MenuWidgets::label(MenuTexts::formatInt("task_" + std::to_string(id), total),
                                                   FontConstant::BMFONT_COMIC_SANS_MS_SHADOW, TEXT_SCALE,
                                                   TEXT_WIDTH / TEXT_SCALE);
    if (text) {
        text->setColor(TEXT_COLOR);
        text->setAnchorPoint(engine::Point(0, 0.5f));
        row->addChild(text);
        LayoutUtil::layoutParentLeft(text, 120, 18);
    }

    engine::Node* iconBg = MenuWidgets::picture("game_daily_task_bg.png");
    row->addChild(iconBg);
    LayoutUtil::layoutParentLeft(iconBg, 25, 3);
    const engine::Size iconSize = iconBg->getContentSize();
    if (id <= LAST_POP_QUEST)
        MenuWidgets::addAt(iconBg, MenuWidgets::picture("game_daily_task_pop.png"), iconSize.width / 2,
                           iconSize.height / 2);
    MenuWidgets::addAt(iconBg, MenuWidgets::picture("game_daily_task_" + std::to_string(id) + ".png"),
                       iconSize.width / 2, iconSize.height / 2, 1);

    engine::Node* coin = MenuWidgets::picture("game_money.png");
    coin->setScale(0.65f);
    row->addChild(coin);
    LayoutUtil::layoutParentLeftBottom(coin, 120, 8);
    if (engine::LabelBMFont* reward = MenuWidgets::label("x" + std::to_string(player->getDailyQuestRewardById(id)),
                                                         FontConstant::BMFONT_COMIC_SANS_MS_BOLD, 0.8f)) {
        reward->setColor(REWARD_COLOR);
        reward->setAnchorPoint(engine::Point(0, 0));
        row->addChild(reward);
        LayoutUtil::layoutParentLeftBottom(reward, 160, 12);
    }

    // Progress: the bar and the counts ("12k/" "250k" for large totals).
    const int percent = progress < 0 ? 100 : (total > 0 ? static_cast<int>(static_cast<long long>(progress) * 100 / total) : 0);
    std::string first, second;
    if (total < THOUSANDS_FROM) {
        first = std::to_string(progress) + "/";
        second = std::to_string(total);
    } else {
        // For a total of 250000, a progress of 12345 reads "12k/" and 999 reads "999/", beside
        // "250k". The division cuts off, so 12999 is still "12k/".
        first = progress >= 1000 ? std::to_string(progress / 1000) + "k/" : std::to_string(progress) + "/";
        second = std::to_string(total / 1000) + "k";
    }
    engine::Node* bar = MenuWidgets::panel("game_treasure_line_bg_2.png", BAR_CAPS, 109, 21);
    row->addChild(bar);
    LayoutUtil::layoutParentRight(bar, -25, -5);
    // The fill is cut to one unit of width per percent: 30 of 120 gives 25. A full 100 from offset
    // 3 still fits the 109 wide bar. The percentage is multiplied out in 64 bits, since progress
    // times 100 leaves the int range above about 21 million.
    if (engine::Sprite* fill = engine::Sprite::create("Images/plist/UI/game_treasure_line_2.png",
                                                      engine::Rect(0, 0, static_cast<float>(percent), 15))) {
        bar->addChild(fill);
        LayoutUtil::layoutParentLeft(fill, 3, 1);
    }
    engine::LabelBMFont* firstLabel = countLabel(first);
    engine::LabelBMFont* secondLabel = countLabel(second);
    if (firstLabel) {
        row->addChild(firstLabel);
        LayoutUtil::layoutParentRightTop(firstLabel, -73, -15);
        // The second count is placed against the first, so it is added only when the first exists.
        if (secondLabel) {
            row->addChild(secondLabel);
            LayoutUtil::layoutRight(secondLabel, firstLabel, -3, 0);
        }
    }

    // The faces are built separately because a node can have just one parent. The button goes on
    // the cell above the background button, not into the row.
    ScaleMenuItemSprite* collect = ScaleMenuItemSprite::create(
        collectFace(false), collectFace(false), collectFace(true), [this](engine::Ref* s) { run(acceptAction, s); });
    collect->setUserObject(new QuestId(id));
    // Drops the reference from new, which leaves the button as the owner of the id object.
    collect->getUserObject()->release();
    cell->addChild(collect, 10);
    LayoutUtil::layoutParentRight(collect, -30, 0);

    // A total of 0 with progress 0 also counts as finished, although its percentage is 0.
    const bool finished = progress < 0 || progress >= total;
    if (finished) {
        bar->setVisible(false);
        if (firstLabel) firstLabel->setVisible(false);
        if (secondLabel) secondLabel->setVisible(false);
        // A collected quest keeps its button in view, greyed out, while a finished but uncollected
        // one stays enabled.
        if (progress == QUEST_COLLECTED) collect->setEnabled(false);
    } else {
        // An unfinished quest shows its bar and counts, so the button is both hidden and disabled.
        collect->setEnabled(false);
        collect->setVisible(false);
    }

    if (slot != ROWS - 1) {
        engine::Node* line = MenuWidgets::picture("game_friend_line.png");
        row->addChild(line);
        LayoutUtil::layoutParentBottom(line, 0, 3);
    }

    // The vectors hold plain pointers, so this retain keeps the cell alive for them. It covers
    // both containers and cells, which share the pointer.
    cell->retain();
    containers.push_back(cell);
    cells.push_back(cell);
    questIds.push_back(id);
    collectButtons.push_back(collect);
    progressBars.push_back(finished ? nullptr : bar);
    // The texts are stored for finished rows too, where the labels are hidden; a null progress bar
    // is what tells such a row apart.
    countTexts.emplace_back(first, second);
}

ScaleMenuItemSprite* TaskListView::getCollectButton(int row) const {
    return row >= 0 && row < static_cast<int>(collectButtons.size()) ? collectButtons[static_cast<size_t>(row)]
                                                                      : nullptr;
}

engine::Node* TaskListView::getProgressBar(int row) const {
    return row >= 0 && row < static_cast<int>(progressBars.size()) ? progressBars[static_cast<size_t>(row)] : nullptr;
}

std::string TaskListView::getCountText(int row, int which) const {
    if (row < 0 || row >= static_cast<int>(countTexts.size())) return "";
    const auto& t = countTexts[static_cast<size_t>(row)];
    return which == 0 ? t.first : t.second;
}
