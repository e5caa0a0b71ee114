/*
 * Builds one fixed picture of a game round as a tree of nodes. The factory allocates the scene and
 * runs its initialiser, which first fills the shared sprite-frame and armature caches and then
 * looks pictures up in them by name, so loading has to come first. The background hangs on the
 * scene itself, while the rest goes under one board node laid out in design coordinates. Z-orders
 * settle what covers what. Pictures and labels that cannot be made are left out and the rest is
 * still built.
 */
#include "platform/desktop/app/ShowcaseScene.h"

#include <cmath>
#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "engine/textures/SpriteFrameCache.h"

using namespace engine;

namespace {

// The frame names used further down are looked up among the frames these lists register. A new
// picture from another sheet needs its list added here.
const char* const kSheets[] = {"Images/plist/Game/game_pop.plist", "Images/plist/Game/game_elements.plist",
                               "Images/plist/Game/game_bomb_2.plist"};

// The board: '1'..'8' colours, B bomb, M magic, P power, T thunder, C coin, L letter, E egg, '.' empty.
const char* const kBoard[] = {
    "11223344556", "1122334455", "7788BB1122M", "778812233P", "5566T7788C1", "556677881L",
    "33E4455667", "3344556M778", "8811223344", "C81122.334B", "6677..8811", "66P7...881T",
};

// Turns one board character into a sprite-frame name. Characters without a case of their own fall
// through to the numbered bubbles, so '3' gives "pop_3.png". The '.' cells do not get here,
// because init skips them first.
std::string frameFor(char c) {
    switch (c) {
    case 'B': return "bomb.png";
    case 'M': return "magicpop.png";
    case 'P': return "powerpop.png";
    case 'T': return "thunderpop.png";
    case 'C': return "coin.png";
    case 'L': return "G_apb_bubble_B.png";
    case 'E': return "pop_egg.png";
    // The std::string has to come first: adding a char to a plain literal would move the pointer
    // instead of appending.
    default: return std::string("pop_") + c + ".png";
    }
}

}  // namespace

// The result covers the sprite sheets only. The armature files do not affect it; init tests each
// armature when it creates it.
bool ShowcaseScene::loadResources() {
    bool ok = true;
    // The call stands to the left of && so that a failed sheet does not stop the later ones from
    // loading. If only the second fails, ok becomes false there, and the third still loads but
    // leaves ok false.
    for (const char* sheet : kSheets) ok = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet) && ok;
    ArmatureDataManager::getInstance()->addArmatureFileInfo("Armature/Xiong.png", "Armature/Xiong.plist",
                                                            "Armature/Xiong.xml");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("Armature/Cat.png", "Armature/Cat.plist",
                                                            "Armature/Cat.xml");
    return ok;
}

// Two-step construction: a scene whose init fails is deleted directly because it has not yet been
// given to the autorelease pool. A successful one belongs to the pool, so the caller must retain
// it or pass it on to keep it.
ShowcaseScene* ShowcaseScene::create(bool withGuide) {
    auto* scene = new ShowcaseScene();
    if (scene->init(withGuide)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// Fails only when the base scene fails. Missing sheets are logged and the scene is built with what
// there is, which is why the lookups below are tested before use.
bool ShowcaseScene::init(bool withGuide) {
    if (!Scene::init()) return false;
    if (!loadResources()) log("ShowcaseScene: some sprite sheets are missing (was the asset generator run?)");
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Point origin = director->getVisibleOrigin();
    const Point centre(origin.x + visible.width / 2, origin.y + visible.height / 2);

    // Added to the scene rather than the board, so its position is in visible-area coordinates. It
    // is centred at its own size, not scaled.
    if (Sprite* bg = Sprite::create("Images/game/game_scene_0.jpg")) {
        bg->setPosition(centre);
        addChild(bg, 0);
    }
    // The design area (614 x 1024) sits centred in what the device shows.
    Node* board = Node::create();
    // 307 and 512 are half the design size. With a visible area of 768 x 1024 at origin (0, 0) the
    // centre is (384, 512) and the board starts at (77, 0), leaving equal margins left and right.
    board->setPosition(Point(centre.x - 307, centre.y - 512));
    addChild(board, 1);

    // The bar hangs from the top edge: its anchor is its top middle, placed at y 1024. The score,
    // money, gold and pause items are its children, so their positions count from the bar's own
    // lower left corner.
    if (Sprite* top = Sprite::createWithSpriteFrameName("game_scene_top_0.png")) {
        top->setAnchorPoint(Point(0.5f, 1.0f));
        top->setPosition(Point(307, 1024));
        board->addChild(top, 100);
        if (LabelAtlas* score = LabelAtlas::create("128450", "Images/game/digits_yellow_small.png", 28, 30, '0')) {
            score->setAnchorPoint(Point(0.5f, 0.5f));
            score->setPosition(Point(307, 60));
            top->addChild(score);
        }
        if (Sprite* money = Sprite::createWithSpriteFrameName("game_money.png")) {
            money->setPosition(Point(60, 60));
            top->addChild(money);
        }
        if (LabelAtlas* gold = LabelAtlas::create("350", "Images/game/digits_green_small.png", 18, 20, '0')) {
            // Anchored at its left edge, so a longer number grows to the right and does not run
            // into the money picture at x 60.
            gold->setAnchorPoint(Point(0, 0.5f));
            gold->setPosition(Point(90, 60));
            gold->setScale(1.3f);
            top->addChild(gold);
        }
        if (Sprite* pause = Sprite::createWithSpriteFrameName("g_btn_pause_forest0.png")) {
            pause->setScale(0.6f);
            pause->setPosition(Point(560, 60));
            top->addChild(pause);
        }
    }

    // Hexagonal rows of 50-pixel bubbles; odd rows shift by half a bubble.
    const float rowHeight = 50.0f * std::sqrt(3.0f) / 2.0f;
    // The row count comes from the array and the column count from each string, so rows may differ
    // in length and new ones need no other change. Row 0 lies at y 880 and row 11 at about 404.
    for (int row = 0; row < static_cast<int>(sizeof(kBoard) / sizeof(kBoard[0])); ++row) {
        const std::string line = kBoard[row];
        for (size_t col = 0; col < line.size(); ++col) {
            // An empty cell still uses up its column. In "C81122.334B" the '3' after the dot stays
            // in column 7, at x 32 + 350 + 25 = 407.
            if (line[col] == '.') continue;
            Sprite* pop = Sprite::createWithSpriteFrameName(frameFor(line[col]));
            if (!pop) continue;
            // A row step of about 43.3 with a sideways shift of 25 puts diagonal neighbours 50
            // apart, the same as neighbours within a row, so the bubbles touch on all sides.
            pop->setPosition(Point(32 + 50.0f * col + (row % 2 ? 25.0f : 0.0f), 880 - rowHeight * row));
            board->addChild(pop, 11);
        }
    }

    if (Sprite* holder = Sprite::createWithSpriteFrameName("game_pop_holder_0.png")) {
        holder->setPosition(Point(307, 120));
        board->addChild(holder, 2);
    }
    if (Sprite* shot = Sprite::createWithSpriteFrameName("pop_3.png")) {
        shot->setPosition(Point(307, 150));
        board->addChild(shot, 11);
    }
    if (Sprite* next = Sprite::createWithSpriteFrameName("pop_6.png")) {
        next->setPosition(Point(240, 110));
        next->setScale(0.8f);
        board->addChild(next, 11);
    }
    // Eleven dots lead up and to the left from the shot at (307, 150), from (298, 178) to (208,
    // 458). At z 10 they pass behind the bubbles at 11.
    DrawNode* aim = DrawNode::create();
    for (int i = 1; i < 12; ++i)
        aim->drawDot(Point(307 - i * 9.0f, 150 + i * 28.0f), 3, Color4F(1, 1, 1, 0.8f));
    board->addChild(aim, 10);

    // The animated bear is preferred; a still picture takes the same place when the armature
    // cannot be made. The cat below has no such substitute and is simply left out.
    if (Armature* bear = Armature::create("Bear")) {
        bear->setPosition(Point(180, 120));
        bear->getAnimation()->play("still");
        board->addChild(bear, 10);
    } else if (Sprite* bearPic = Sprite::createWithSpriteFrameName("game_bear_1.png")) {
        bearPic->setPosition(Point(180, 120));
        board->addChild(bearPic, 10);
    }
    if (Armature* cat = Armature::create("cat")) {
        cat->setPosition(Point(457, 120));
        cat->setScale(0.8f);
        cat->getAnimation()->play("still");
        board->addChild(cat, 10);
    }
    const char* tools[] = {"toolbtnmagic_0.png", "toolbtnpower_0.png", "toolbtnthunder_0.png", "toolbtnvacuum_0.png"};
    for (int i = 0; i < 4; ++i) {
        if (Sprite* tool = Sprite::createWithSpriteFrameName(tools[i])) {
            tool->setScale(0.6f);
            // Laid out from right to left: x is 569, 509, 449 and 389.
            tool->setPosition(Point(569 - i * 60.0f, 40));
            board->addChild(tool, 12);
        }
    }

    // The text labels overlap the lowest bubble rows, so they sit at z 13, above the bubbles at 11
    // and the snow at 12.
    if (LabelBMFont* combo = LabelBMFont::create("Combo x4", "Images/game/fonts/futura-48.fnt")) {
        combo->setPosition(Point(307, 470));
        board->addChild(combo, 13);
    }
    if (LabelBMFont* shadow = LabelBMFont::create("Ready? Go!", "Images/game/fonts/Comic_Sans_MS_Shadow.fnt")) {
        shadow->setPosition(Point(307, 410));
        board->addChild(shadow, 13);
    }
    if (LabelTTF* ttf = LabelTTF::create("Level 12  -  Forest", "Images/game/fonts/Comic_Sans_MS_Bold.ttf", 22)) {
        ttf->setPosition(Point(307, 370));
        ttf->setColor(Color3B(255, 240, 200));
        board->addChild(ttf, 13);
    }

    if (ParticleSystem* snow = ParticleSystemQuad::create("Particle/snowrain.plist")) {
        snow->setPosition(Point(307, 1000));
        board->addChild(snow, 12);
    }

    if (withGuide) {
        // The in-game guide: a dark full-screen mask with a round hole over the shooter and a caption.
        DrawNode* hole = DrawNode::create();
        // This dot is not drawn as a picture: it serves as the stencil, and only its shape counts.
        // Its centre matches the shot bubble at (307, 150).
        hole->drawDot(Point(307, 150), 70, Color4F(1, 1, 1, 1));
        ClippingNode* clip = ClippingNode::create(hole);
        // Inverted, the clip draws its content outside the stencil, so the dark layer covers all
        // but the circle.
        clip->setInverted(true);
        clip->setPosition(Point(0, 0));
        LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 160), visible.width + 2, visible.height + 2);
        // The layer sits inside the board, so the board's own offset has to be taken back out.
        // Adding the board's x, centre.x - 307, leaves origin.x - 1, and y likewise gives origin.y
        // - 1. With the 2 extra units of size, the mask reaches one unit past every edge of the
        // visible area.
        dark->setPosition(Point(origin.x - centre.x + 306, origin.y - centre.y + 511));
        clip->addChild(dark);
        board->addChild(clip, 200);
        // At z 201 the panel lies above the mask at 200 and stays bright. The inner rectangle is
        // the part that stretches, so the frame's borders keep their shape at 420 x 110.
        if (Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("pet_info_frame.png", Rect(20, 20, 400, 260))) {
            panel->setContentSize(Size(420, 110));
            panel->setPosition(Point(307, 300));
            board->addChild(panel, 201);
            if (LabelBMFont* tip = LabelBMFont::create("Tap to shoot: match three bubbles\nof one colour to burst them!",
                                                       "Images/game/fonts/Comic_Sans_MS_Bold.fnt", 400,
                                                       TextHAlignment::CENTER)) {
                // The middle of the 420 x 110 panel. The wrap width of 400 applies before scaling,
                // so at 0.7 the text takes up at most about 280.
                tip->setPosition(Point(210, 55));
                tip->setScale(0.7f);
                tip->setColor(Color3B(120, 60, 20));
                panel->addChild(tip);
            }
        }
        if (Sprite* glow = Sprite::createWithSpriteFrameName("goldrushbg.png")) {
            glow->setPosition(Point(307, 150));
            glow->setScale(0.45f);
            // One full turn every 4 seconds. It ends at the angle it began with, so the repeat
            // shows no jump. At z 199 the glow is under the mask and keeps its full brightness
            // only inside the hole.
            glow->runAction(RepeatForever::create(RotateBy::create(4, 360)));
            board->addChild(glow, 199);
        }
    }
    return true;
}
