/*
 * Builds three collapsible groups, each a row with a title button and, when open, four pet
 * buttons. Which groups are open is packed into one state number, and the buttons carry their
 * meaning in their tags: a title the state its tap leads to, a pet its id. The taps go to the
 * callbacks from setSelectors, which has to run before createButtons for the rows to show the
 * requested state and height. refreshSelectedPet later updates the existing buttons in place
 * instead of building them again.
 */
#include "Classes/UI/PetListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "framework/Layer/UILayer.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
using namespace MenuWidgets;
// Both tables are indexed by group and must keep the order of GROUP_FIRST_ID.
const char* const GROUP_ICONS[PetListView::GROUPS] = {"game_pet_sun.png", "game_pet_moon.png", "game_pet_star.png"};
const char* const GROUP_TITLES[PetListView::GROUPS] = {"pet01", "pet02", "pet03"};
const engine::Color3B TITLE_COLOR(219, 166, 90);
const engine::Color3B COUNT_COLOR(227, 201, 52);
const engine::Color3B LEVEL_COLOR(246, 230, 132);
constexpr float PET_WIDTH = 156;
constexpr float PET_HEIGHT = 126;
constexpr float TITLE_HEIGHT = 76;
// Offsets added to a pet's id to tag the parts of its button. Tags of neighbouring pets overlap
// (1001 + 1 equals 1002 + 0), which does no harm because they are looked up only inside one pet's
// own background.
constexpr int TAG_FRAME = 1;
constexpr int TAG_GLOW = 2;
constexpr int TAG_LEVEL = 3;
constexpr int TAG_CHECK = 0;
}  // namespace

const int PetListView::GROUP_FIRST_ID[GROUPS] = {1009, 1005, 1001};
// State n is entry n - 1. The eight rows are the eight different combinations of three flags, so
// toggling a group of a valid state always leads to another row of the table.
const bool PetListView::OPEN_GROUPS[8][GROUPS] = {
    {true, true, true}, {true, true, false}, {false, true, true}, {true, false, true},
    {true, false, false}, {false, true, false}, {false, false, true}, {false, false, false},
};

PetListView* PetListView::create() {
    auto* list = new PetListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

void PetListView::initParams() {
    viewSize = engine::Size(520, 670);
    cellSize = engine::Size(520, rowHeight(state));
}

// The heights are built on the title height of 76. 228 is three titles; 337, 413 and 489 are one,
// two and three titles plus 261, about two lines of pets (126 + 6 + 126 = 258). A state outside 1
// to 7 gets 228.
float PetListView::rowHeight(int s) {
    if (s == 1 || s == 2) return 337;
    if (s == 3 || s == 4) return 413;
    if (s >= 5 && s <= 7) return 489;
    return 228;
}

// States count from 1 and groups from 0. Anything out of range reads as closed instead of indexing
// past the table.
bool PetListView::isGroupOpen(int s, int group) {
    if (s < 1 || s > 8 || group < 0 || group >= GROUPS) return false;
    return OPEN_GROUPS[s - 1][group];
}

int PetListView::toggledState(int s, int group) {
    bool open[GROUPS];
    // The != works as an exclusive or and flips only the toggled group. From state 2 (open, open,
    // closed), toggling group 0 gives closed, open, closed, which is state 6; toggling group 2
    // opens everything, which is state 1.
    for (int g = 0; g < GROUPS; ++g) open[g] = isGroupOpen(s, g) != (g == group);
    for (int i = 0; i < 8; ++i) {
        if (OPEN_GROUPS[i][0] == open[0] && OPEN_GROUPS[i][1] == open[1] && OPEN_GROUPS[i][2] == open[2]) return i + 1;
    }
    return 1;
}

// An invalid state falls back to 1, with all groups open. The cell size is worked out again
// because it depends on the state.
void PetListView::setSelectors(UILayer* layer, int s, Callback title, Callback pet) {
    screen = layer;
    state = s >= 1 && s <= 8 ? s : 1;
    titleCallback = std::move(title);
    petCallback = std::move(pet);
    cellSize = engine::Size(520, rowHeight(state));
}

// Gives null for an unknown id and for a pet whose group was closed when the buttons were built,
// since its slot was not filled.
engine::MenuItem* PetListView::getPetButton(int petId) const {
    for (engine::MenuItem* item : pets)
        if (item && item->getTag() == petId) return item;
    return nullptr;
}

void PetListView::createButtons() {
    for (int g = 0; g < GROUPS; ++g) {
        CellButtonContainer* row = addRow();
        const bool open = isGroupOpen(state, g);
        engine::Node* title = createPetTitleButton(open, GROUP_FIRST_ID[g]);
        // Centres the title in the top 76 units of the cell: in a cell 337 high its middle is at
        // 299.
        addAt(row, title, cellSize.width / 2, cellSize.height - TITLE_HEIGHT / 2);
        titles[g] = static_cast<engine::MenuItem*>(title);
        if (open) createPetButtons(row, title, GROUP_FIRST_ID[g]);
    }
}

engine::Node* PetListView::createPetTitleButton(bool open, int firstId) {
    // Looks the group up by its first id; an id that matches none ends at the last group.
    int group = 0;
    while (group < GROUPS - 1 && GROUP_FIRST_ID[group] != firstId) ++group;
    engine::Node* bg = panel("game_list_title_bg.png", engine::Rect(), 500, TITLE_HEIGHT - 6);
    const float midY = bg->getContentSize().height / 2;
    engine::Node* icon = picture(GROUP_ICONS[group]);
    addAt(bg, icon, 20 + icon->getContentSize().width / 2, midY);
    engine::LabelBMFont* name = label(text(GROUP_TITLES[group]), SHADOW_FONT, 0.8f);
    name->setColor(TITLE_COLOR);
    name->setAnchorPoint(engine::Point(0, 0.5f));
    addAt(bg, name, 80, midY);
    Player* player = Player::getInstance();
    int owned = 0;
    // A level above 0 means the pet is owned. The total in the label below is a literal 4 and has
    // to agree with PETS_PER_GROUP.
    for (int i = 0; i < PETS_PER_GROUP; ++i) owned += player->getPetLevelById(firstId + i) > 0 ? 1 : 0;
    engine::LabelBMFont* count = label(format("%d/4", owned), SHADOW_FONT, 0.8f);
    count->setColor(COUNT_COLOR);
    count->setAnchorPoint(engine::Point(0, 0.5f));
    addAt(bg, count, 200, midY);
    engine::Node* arrow = picture(open ? "game_list_hide.png" : "game_list_show.png");
    addAt(bg, arrow, bg->getContentSize().width - 35, midY);
    ScaleMenuItemSprite* item = button(bg, [this](engine::Ref* s) {
        if (titleCallback) titleCallback(s);
    });
    item->setTag(toggledState(state, group));
    addRowButton(item);
    return item;
}

void PetListView::createPetButtons(engine::Node* container, engine::Node* title, int firstId) {
    Player* player = Player::getInstance();
    const int selected = player->getRecSelectedPet();
    // Where the pets start: 4 below the title's lower edge. With the title's middle at 299 this is
    // 299 - 38 - 4 = 257.
    const float top = title->getPositionY() - TITLE_HEIGHT / 2 - 4;
    for (int i = 0; i < PETS_PER_GROUP; ++i) {
        const int id = firstId + i;
        engine::Node* bg = picture("game_pet_bg.png");
        bg->setContentSize(engine::Size(PET_WIDTH, PET_HEIGHT));
        const float cx = PET_WIDTH / 2, cy = PET_HEIGHT / 2;
        engine::Node* frame = picture("game_pet_bg_select.png");
        frame->setTag(id + TAG_FRAME);
        addAt(bg, frame, cx, cy, 1);
        engine::Node* glow = picture("game_daily_bonus_bg.png");
        glow->setScaleX(1.5f);
        glow->setScaleY(1.3f);
        glow->setOpacity(127);
        glow->setTag(id + TAG_GLOW);
        addAt(bg, glow, cx, cy, 0);
        engine::LabelBMFont* name = label(text(format("pet_name_%d", id)), SHADOW_FONT, 0.6f);
        name->setAnchorPoint(engine::Point(0, 1));
        addAt(bg, name, 8, PET_HEIGHT - 4, 3);
        const int level = player->getPetLevelById(id);
        // A pet not owned gets its shadow and a lock and no level label, so refreshSelectedPet has
        // to cope with the label being absent.
        if (level > 0) {
            addAt(bg, picture(format("pet_%d.png", id)), cx, cy - 10, 2);
            engine::LabelBMFont* lv = label(format("Lv.%d", level), SHADOW_FONT, 0.6f);
            lv->setColor(LEVEL_COLOR);
            lv->setTag(id + TAG_LEVEL);
            addAt(bg, lv, PET_WIDTH - 30, PET_HEIGHT - 16, 3);
        } else {
            addAt(bg, picture(format("pet_shadow_%d.png", id)), cx, cy - 10, 2);
            engine::Node* lock = picture("game_pet_lock.png");
            addAt(bg, lock, PET_WIDTH - 10 - lock->getContentSize().width / 2, 5 + lock->getContentSize().height / 2, 10);
        }
        engine::Node* check = picture("game_pet_fg.png");
        check->setTag(id + TAG_CHECK);
        check->setScale(0.3f);
        addAt(bg, check, PET_WIDTH - 25, 22, 11);
        // The three markers are created for each pet and merely hidden, so a change of selection
        // needs no new nodes.
        const bool isSelected = id == selected;
        check->setVisible(isSelected);
        frame->setVisible(isSelected);
        glow->setVisible(isSelected);

        ScaleMenuItemSprite* item = button(bg, [this](engine::Ref* s) {
            if (petCallback) petCallback(s);
        });
        item->setTag(id);
        // Three in a row under the title, the fourth below the first.
        const int col = i < 3 ? i : 0;
        const int line = i < 3 ? 0 : 1;
        // With top at 257 the middles of the first line are at x 88, 254 and 420 and y 194; the
        // fourth pet is at x 88 and y 62.
        addAt(container, item, 10 + PET_WIDTH / 2 + col * (PET_WIDTH + 10),
              top - PET_HEIGHT / 2 - line * (PET_HEIGHT + 6));
        addRowButton(item);
        // Slots follow the id, not the order of the groups on screen: pet 1009 of the first group
        // goes to slot 8.
        pets[id - 1001] = item;
    }
}

void PetListView::refreshSelectedPet() {
    Player* player = Player::getInstance();
    const int selected = player->getRecSelectedPet();
    for (engine::MenuItem* item : pets) {
        // Slots of closed groups are null, and a button without a parent is no longer on show.
        if (!item || !item->getParent()) continue;
        const int id = item->getTag();
        auto* menuItem = static_cast<engine::MenuItemSprite*>(item);
        engine::Node* bg = menuItem->getNormalImage();
        if (!bg) continue;
        for (int tag : {id + TAG_CHECK, id + TAG_FRAME, id + TAG_GLOW})
            if (engine::Node* n = bg->getChildByTag(tag)) n->setVisible(id == selected);
        if (player->getPetLevelUpId() == id && player->getPetLevelById(id) > 0) {
            // The cast yields null if the button was built without a level label, and then nothing
            // is written.
            if (auto* lv = dynamic_cast<engine::LabelBMFont*>(bg->getChildByTag(id + TAG_LEVEL)))
                lv->setString(format("Lv.%d", player->getPetLevelById(id)));
        }
    }
}
