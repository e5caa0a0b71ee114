/*
 * Builds a screen for trying out a scrolling list of button rows. init() loads the sprite sheets,
 * places the background, panel, title and status label around the centre of the visible area, then
 * creates the list with a pointer to that label. A row's button writes its row number into the
 * label when pressed. Pictures and labels that cannot be made are left out, while a list that
 * cannot be made fails init().
 */
#include "platform/desktop/app/ListShowcaseScene.h"

#include <algorithm>
#include <string>

#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/VerticalButtonTableView.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "framework/Resource/ResourceManager.h"

using namespace engine;

namespace {

// Paths without an extension: init() adds .plist and .zci to each.
const char* const kSheets[] = {"Images/plist/UI/Common", "Images/plist/UI/Other"};
const char* const kBackground = "Images/plist/UI/game_main_bg_1.jpg";
const char* const kTitleFont = "Images/game/fonts/futura-48.fnt";
const char* const kRowFont = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";
const char* const kButtonFont = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";
// Twelve rows of 90 make 1080, more than the view's 640, so the list has something to scroll.
constexpr int kRows = 12;

// Twelve rows of 520 x 90 in a 520 x 640 view: rows as wide as the view, so rows that flew in and rows that
// scrolled in line up.
class ShowcaseList : public VerticalButtonTableView {
public:
    // status is kept as a plain pointer and may be null; taps then change nothing. A list whose
    // init() fails is deleted directly, as it has not been autoreleased yet.
    static ShowcaseList* create(LabelBMFont* status) {
        auto* l = new ShowcaseList();
        l->status = status;
        if (!l->init()) {
            delete l;
            return nullptr;
        }
        l->autorelease();
        return l;
    }
    void initParams() override {
        viewSize = Size(520, 640);
        cellSize = Size(520, 90);
        setTouchPenetrate(true);
    }
    // Uses cellSize, so initParams() has to run first. Names count from 0 and captions from 1: the
    // button take_0 sits in the row that reads "Row 1".
    void createButtons() override {
        for (int i = 0; i < kRows; ++i) {
            CellButtonContainer* row = CellButtonContainer::create();
            row->setContentSize(cellSize);
            row->setName("row_" + std::to_string(i));
            if (Scale9Sprite* panel =
                    Scale9Sprite::createWithSpriteFrameName("game_buffer_select_bg_n.png", Rect(15, 17, 41, 33))) {
                // 510 x 82 in a 520 x 90 row leaves 5 at each side and 4 above and below, so the
                // panels of neighbouring rows stand 8 apart.
                panel->setContentSize(Size(cellSize.width - 10, cellSize.height - 8));
                panel->setPosition(Point(cellSize.width / 2, cellSize.height / 2));
                row->addChild(panel);
            }
            if (LabelBMFont* caption = LabelBMFont::create("Row " + std::to_string(i + 1), kRowFont)) {
                // Anchored at the left edge, so captions of different widths start at the same x
                // of 30.
                caption->setAnchorPoint(Point(0, 0.5f));
                caption->setPosition(Point(30, cellSize.height / 2));
                caption->setColor(Color3B(120, 70, 30));
                row->addChild(caption);
            }
            Sprite* normal = Sprite::createWithSpriteFrameName("game_btn_bg_3.png");
            Sprite* pressed = Sprite::createWithSpriteFrameName("game_btn_bg_3.png");
            if (normal && pressed) {
                // i is copied into the callback, so each button reports its own row; this is a
                // plain pointer, so the list must still exist when a button is pressed.
                ScaleMenuItemSprite* button = ScaleMenuItemSprite::create(normal, pressed, [this, i](Ref*) {
                    if (status) status->setString("Tapped row " + std::to_string(i + 1));
                });
                button->setName("take_" + std::to_string(i));
                button->setScale(0.8f);
                button->setPosition(Point(cellSize.width - 90, cellSize.height / 2));
                if (LabelBMFont* label = LabelBMFont::create("Take", kButtonFont)) {
                    label->setPosition(Point(normal->getContentSize().width / 2, normal->getContentSize().height / 2 + 4));
                    button->addChild(label);
                }
                row->addChild(button);
            }
            // The row is not added as a child here, so this reference is the one that goes with
            // its entry in containers.
            row->retain();
            containers.push_back(row);
        }
    }
    void onEnter() override {
        VerticalButtonTableView::onEnter();
        buttonFlyIn(true);
    }

private:
    LabelBMFont* status = nullptr;
};

}  // namespace

ListShowcaseScene* ListShowcaseScene::create() {
    auto* s = new ListShowcaseScene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool ListShowcaseScene::init() {
    if (!Scene::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    for (const char* sheet : kSheets)
        resources->loadPlistFromZCI(nullptr, std::string(sheet) + ".plist", std::string(sheet) + ".zci", true);
    // Without a view the fallback area puts the centre at 307, 512.
    const Rect visible = Director::getInstance()->getOpenGLView()
                             ? Director::getInstance()->getOpenGLView()->getVisibleRect()
                             : Rect(0, 0, 614, 1024);
    const Point centre(visible.origin.x + visible.size.width / 2, visible.origin.y + visible.size.height / 2);
    if (Sprite* background = resources->createSprite(nullptr, kBackground, true)) {
        background->setPosition(centre);
        // Covers the visible area whatever its aspect ratio.
        const Size s = background->getContentSize();
        // The larger factor fills both directions: a 307 x 1024 picture over 614 x 1024 gets
        // max(2, 1) = 2. An empty size is skipped, as it would divide by zero.
        if (s.width > 0 && s.height > 0)
            background->setScale(std::max(visible.size.width / s.width, visible.size.height / s.height));
        addChild(background);
    }
    if (Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("game_pop_bg.png", Rect(20, 30, 492, 417))) {
        panel->setContentSize(Size(560, 700));
        panel->setPosition(centre);
        addChild(panel);
    }
    if (LabelBMFont* title = LabelBMFont::create("Lists", kTitleFont)) {
        title->setPosition(Point(centre.x, centre.y + 400));
        addChild(title);
    }
    // Made before the list, which takes the pointer when it is created.
    status = LabelBMFont::create("Tap a button", kButtonFont);
    if (status) {
        status->setName("status");
        status->setPosition(Point(centre.x, centre.y - 390));
        addChild(status);
    }
    ShowcaseList* list = ShowcaseList::create(status);
    if (!list) return false;
    list->setAnchorPoint(Point(0, 0));
    // Half of the 520 x 640 view, measured from its lower left corner. Inside the 560 x 700 panel
    // this leaves 20 at each side and 30 above and below.
    list->setPosition(Point(centre.x - 260, centre.y - 320));
    addChild(list);
    return true;
}
