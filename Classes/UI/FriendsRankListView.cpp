/*
 * Builds the rows of the ranking list and updates them in place. createCells copies the ranking
 * from Player, adds a row per entry through addRankRow and, for the default registration type, a
 * closing invite row; taps go through call to the handlers set by setSelectors. The refresh
 * methods depend on what createCells recorded: heart buttons by row index, and three parallel
 * lists that tie each awaited photo to its row and frame.
 */
#include "Classes/UI/FriendsRankListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"

namespace {
constexpr float NAME_SCALE = 30.0f / 40.0f;  // font size 30 of the 40-pixel shadow font
const engine::Color3B NAME_COLOUR(120, 60, 20);
}  // namespace

FriendsRankListView* FriendsRankListView::create() {
    auto* view = new FriendsRankListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void FriendsRankListView::initParams() {
    viewSize = engine::Size(VIEW_WIDTH, VIEW_HEIGHT);
    cellSize = engine::Size(CELL_WIDTH, CELL_HEIGHT);
}

void FriendsRankListView::setViewHeight(float height) {
    // Zero and negative heights are ignored and the previous height stays; the width is not
    // affected.
    if (height <= 0) return;
    viewSize.height = height;
    setContentSize(viewSize);
}

void FriendsRankListView::setSelectors(Layer* t, Handler heart, Handler quest, Handler photo, Handler pet) {
    target = t;
    heartHandler = heart;
    questHandler = quest;
    photoHandler = photo;
    petHandler = pet;
}

// The row buttons read the handler field at the moment of the tap, so setSelectors may also run
// after the cells are built. Without a target or handler the tap does nothing.
void FriendsRankListView::call(Handler handler, engine::Ref* sender) {
    if (target && handler) (target->*handler)(sender);
}

void FriendsRankListView::createCells() {
    Player* player = Player::getInstance();
    rows = player->getPlayerRankInfo();
    if (rows.empty()) rows.push_back(SocialWidgets::selfRow());
    selfRowIndex = -1;
    // Sized before any row is added, because addRankRow stores each heart at its row index; the
    // own row's entry stays null.
    heartButtons.assign(rows.size(), nullptr);
    awaitedIds.clear();
    awaitedRows.clear();
    photoFrames.clear();
    questButton = petButton = nullptr;
    selfPetHolder = nullptr;
    hasInviteRow = player->getRegType() == Player::REGISTER_TYPE_DEFAULT;
    // The divider is left out only under the final row. With three ranking rows and no invite row,
    // row 2 is last; with an invite row, all three get the divider.
    for (std::size_t i = 0; i < rows.size(); ++i) addRankRow(static_cast<int>(i), rows[i], i + 1 == rows.size() && !hasInviteRow);
    if (hasInviteRow) addInviteRow();
    // Needs the pet holder that addRankRow creates on the player's own row, so it comes after the
    // loop.
    refreshPetInfo();
    SocialWidgets::requestPhotos(awaitedIds);
}

void FriendsRankListView::addRankRow(int row, const PlayerRankInfo& info, bool last) {
    using namespace MenuWidgets;
    Player* player = Player::getInstance();
    CellButtonContainer* cell = addRow();
    const bool self = info.owner == player->getPlayerUserId();

    // The whole row opens the details; the buttons inside it take their own taps first.
    engine::Node* area = box(CELL_WIDTH - 150, CELL_HEIGHT - 10);
    ScaleMenuItemSprite* areaButton = button(area, [this](engine::Ref* s) { call(photoHandler, s); });
    areaButton->setTag(row);
    areaButton->setName("rank_row_" + std::to_string(row));
    addAt(cell, areaButton, 215, CELL_HEIGHT / 2);
    addRowButton(areaButton);

    addAt(cell, SocialWidgets::rankMark(row), 40, CELL_HEIGHT / 2, 1);
    std::vector<std::string> awaitedHere;
    engine::Node* frame = SocialWidgets::photoFrame(info.owner, info.pic, PHOTO_HEIGHT, &awaitedHere);
    addAt(cell, frame, 125, CELL_HEIGHT / 2, 1);
    // If a row awaits two ids, its row number and frame are stored twice. The three lists must
    // keep the same length and order for refreshPhotoInfo.
    for (const std::string& id : awaitedHere) {
        awaitedIds.push_back(id);
        awaitedRows.push_back(row);
        photoFrames.push_back(frame);
    }
    engine::LabelBMFont* name = label(info.ownerName, SHADOW_FONT, NAME_SCALE);
    name->setAnchorPoint(engine::Point(0, 0.5f));
    name->setColor(NAME_COLOUR);
    addAt(cell, name, 180, 75, 1);
    addAt(cell, picture("game_score_line.png"), 260, 55, 1);
    engine::LabelBMFont* score = label(SocialWidgets::scoreText(info.weekScore), NUMBER_FONT, 0.7f);
    score->setAnchorPoint(engine::Point(0, 0.5f));
    addAt(cell, score, 180, 32, 1);

    if (self) {
        selfRowIndex = row;
        // Building the list also writes this week score to the player as the weekly highest score.
        player->setWeeklyHighestScore(info.weekScore);
        // An empty box serves as the button's face, so refreshPetInfo can swap the icon inside it
        // and leave the button in place.
        selfPetHolder = box(80, 80);
        petButton = button(selfPetHolder, [this](engine::Ref* s) { call(petHandler, s); });
        petButton->setName("own_pet");
        addAt(cell, petButton, 385, CELL_HEIGHT / 2, 1);
        addRowButton(petButton);
        questButton = button(picture("game_task_quest.png"), [this](engine::Ref* s) { call(questHandler, s); });
        questButton->setName("own_quest");
        addAt(cell, questButton, 465, CELL_HEIGHT / 2, 1);
        addRowButton(questButton);
    } else {
        addAt(cell, SocialWidgets::petIcon(info.pet), 385, CELL_HEIGHT / 2, 1);
        engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("game_send_red_heart_1.png");
        engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("game_send_red_heart_2.png");
        engine::Sprite* disabled = engine::Sprite::createWithSpriteFrameName("game_send_red_heart_disable.png");
        // Only the normal picture is tested: without it, a plain 56 by 56 box takes the taps.
        ScaleMenuItemSprite* heart =
            normal ? ScaleMenuItemSprite::create(normal, pressed, disabled, [this](engine::Ref* s) { call(heartHandler, s); })
                   : button(box(56, 56), [this](engine::Ref* s) { call(heartHandler, s); });
        heart->setAnchorPoint(engine::Point(0.5f, 0.5f));
        heart->setTag(row);
        heart->setName("heart_" + std::to_string(row));
        heart->setEnabled(info.isSend == 0);
        addAt(cell, heart, 465, CELL_HEIGHT / 2, 1);
        addRowButton(heart);
        heartButtons[static_cast<std::size_t>(row)] = heart;
    }
    if (!last) addAt(cell, picture("game_friend_line.png"), CELL_WIDTH / 2, 0, 1);
}

void FriendsRankListView::addInviteRow() {
    using namespace MenuWidgets;
    CellButtonContainer* cell = addRow();
    addAt(cell, picture("game_add_friend.png"), 60, CELL_HEIGHT / 2, 1);
    engine::LabelBMFont* first = label(text("prop10"), SHADOW_FONT, 0.7f);
    first->setAnchorPoint(engine::Point(0, 0.5f));
    first->setColor(NAME_COLOUR);
    addAt(cell, first, 130, 70, 1);
    engine::LabelBMFont* second = label(text("prop11"), PLAIN_FONT, 0.6f, 340);
    second->setAnchorPoint(engine::Point(0, 0.5f));
    second->setColor(NAME_COLOUR);
    addAt(cell, second, 130, 35, 1);
}

void FriendsRankListView::refreshPetInfo() {
    if (!selfPetHolder) return;
    // The old icon goes first, so repeated calls do not stack icons.
    selfPetHolder->removeAllChildren();
    engine::Node* icon = SocialWidgets::petIcon(Player::getInstance()->getRecSelectedPet());
    MenuWidgets::addAt(selfPetHolder, icon, 40, 40);
}

// Both the button and the stored row are updated, so getRows agrees with the screen. The own row
// has no heart to disable, and a row out of range is ignored.
void FriendsRankListView::refreshSendBeeInfo(int row) {
    if (ScaleMenuItemSprite* heart = getHeartButton(row)) heart->setEnabled(false);
    if (row >= 0 && row < static_cast<int>(rows.size())) rows[static_cast<std::size_t>(row)].isSend = 1;
}

// The row list is rebuilt by walking the old and new ids together. With ids a, b, c on rows 0, 2,
// 5 and b arrived, a and c match and the rows become 0, 5. This relies on the remaining ids
// keeping their order.
void FriendsRankListView::refreshPhotoInfo() {
    std::vector<std::string> before = awaitedIds;
    SocialWidgets::refreshPhotos(awaitedIds, photoFrames, PHOTO_HEIGHT);
    // Keep the row list parallel to the ids that are still awaited.
    std::vector<int> stillRows;
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size() && j < awaitedIds.size(); ++i) {
        if (before[i] == awaitedIds[j]) {
            stillRows.push_back(awaitedRows[i]);
            ++j;
        }
    }
    awaitedRows = stillRows;
}

ScaleMenuItemSprite* FriendsRankListView::getHeartButton(int row) const {
    return row >= 0 && row < static_cast<int>(heartButtons.size()) ? heartButtons[static_cast<std::size_t>(row)] : nullptr;
}
