/*
 * Darkens the screen except for a hole, and places a hint box and a picture by numbered layout
 * types. Work is split in two: init creates the lasting nodes, the setters only store values, and
 * the first onEnter builds the hole and the picture from them and lays everything out. The setters
 * therefore have to be called before the layer enters. An unseen button fills the hole; pressing
 * it runs the stored callback on its target once and then removes the layer.
 */
#include "Classes/UI/GuideBaseLayer.h"

#include <algorithm>

#include "Classes/Board/BoardGeometry.h"
#include "Classes/Round/GameScene.h"
#include "Classes/UI/MenuSheets.h"
#include "Classes/UI/UIPictures.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Layout/Screen.h"

using engine::Point;
using engine::Rect;

namespace {

constexpr const char* BOLD_FONT = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";
constexpr uint8_t FRAME_OPACITY = 50;

// `where` is a type understood by placeSimple. The table is indexed by type - 9, so type 13 takes
// entry 4: from the bottom, x -70, y 210.
struct FixedPlace {
    int where;  // 5 top, 7 bottom
    float x, y;
};
// Types 9 ... 20: fixed offsets from the parent's top or bottom.
const FixedPlace FIXED_PLACES[12] = {{5, 190, 0},   {5, 145, -200}, {5, 260, -92}, {7, -150, 0},
                                     {7, -70, 210}, {7, -230, 20},  {7, 130, 0},   {7, 100, 210},
                                     {7, 230, 10},  {7, 200, 10},   {7, -60, 150}, {7, -2, 23}};
// Types 21 ... 26: at the top, these x, and y = d - these, d the half of the height the fit scale takes off 790.
const int TOP_COLUMN_X[6] = {180, -70, 0, -180, 70, 0};
const int TOP_COLUMN_Y[6] = {205, 275, 384, 518, 588, 698};

// Scales a picture to exactly size (a missing picture, of size 0, stays as it is).
void fitToSize(engine::Node* node, engine::Size size) {
    // Width and height are scaled apart, so proportions may change: 100 x 50 fitted to 80 x 80
    // gets the scales 0.8 and 1.6.
    const engine::Size s = node->getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    node->setScaleX(size.width / s.width);
    node->setScaleY(size.height / s.height);
}

void placeSimple(engine::Node* node, int type, float x, float y) {
    switch (type) {
    case 0: LayoutUtil::layoutParentLeftBottom(node, x, y); break;
    case 1: LayoutUtil::layoutParentLeftTop(node, x, y); break;
    case 2: LayoutUtil::layoutParentRightBottom(node, x, y); break;
    case 3: LayoutUtil::layoutParentRightTop(node, x, y); break;
    case 4: LayoutUtil::layoutParentCenter(node, x, y); break;
    case 5: LayoutUtil::layoutParentTop(node, x, y); break;
    case 6: LayoutUtil::layoutParentRight(node, x, y); break;
    case 7: LayoutUtil::layoutParentBottom(node, x, y); break;
    case 8: LayoutUtil::layoutParentLeft(node, x, y); break;
    // An unknown type, negative ones included, is treated like type 0.
    default: LayoutUtil::layoutParentLeftBottom(node, x, y); break;
    }
}

}  // namespace

void GuideBaseLayer::placeByLayoutType(engine::Node* node, int type, const Rect& rect) {
    if (!node) return;
    const float x = rect.origin.x, y = rect.origin.y;
    // These types use the table's offsets alone; the origin of the rect is ignored.
    if (type >= 9 && type <= 20) {
        const FixedPlace& f = FIXED_PLACES[type - 9];
        placeSimple(node, f.where, f.x, f.y);
    } else if (type >= 21 && type <= 26) {
        const Screen* screen = Screen::getCurrentScreen();
        const float fit = screen ? screen->getFitScreenScaleY() : 1.0f;
        // With a fit of 0.8, 790 shrinks to 632 and d is 79, so type 21 goes to x 180, y 79 - 205
        // = -126. With a fit of 1, d is 0. The rect is ignored here too.
        const int d = (790 - static_cast<int>(790 * fit)) / 2;
        placeSimple(node, 5, static_cast<float>(TOP_COLUMN_X[type - 21]), static_cast<float>(d - TOP_COLUMN_Y[type - 21]));
    } else if (type == 27) {
        placeSimple(node, 1, x + GameScene::SCREEN_ADAPT_XOFFSET, y);
    } else if (type == 28) {
        // Keeps the node at a fixed distance from a design-wide area centred in the window: in a
        // window 100 wider than the design, an x of -20 becomes -70.
        const float width = engine::Director::getInstance()->getWinSize().width;
        placeSimple(node, 2, x - (width - BoardGeometry::DESIGN_WIDTH) / 2, y);
    } else {
        placeSimple(node, type, x, y);
    }
}

GuideBaseLayer* GuideBaseLayer::create() {
    return create(nullptr);
}

GuideBaseLayer* GuideBaseLayer::create(GameLayer* game) {
    auto* layer = new GuideBaseLayer();
    if (layer->init(game)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool GuideBaseLayer::init(GameLayer* game) {
    if (!UILayer::init()) return false;
    round = game;
    MenuSheets::load();
    // The darkened screen: a black layer inside an inverted clipping node, whose stencil (the hole's shape, made
    // when the layer enters) cuts the hole. Until then there is no stencil and the whole screen is dark.
    clippingNode = engine::ClippingNode::create();
    clippingNode->setInverted(true);
    addChild(clippingNode);
    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_OPACITY));
    if (dimLayer) {
        dimLayer->setPosition(Point(0, 0));
        clippingNode->addChild(dimLayer);
    }
    hintBox = UIPictures::stretched("hint_bg.png", 350, 60);
    addChild(hintBox, 2);
    hintText = engine::LabelBMFont::create("", BOLD_FONT, 0, engine::TextHAlignment::CENTER);
    if (hintText) {
        hintText->setScale(HINT_SCALE);
        hintBox->addChild(hintText);
    }
    imageHolder = engine::Node::create();
    addChild(imageHolder, 2);
    // An empty node as the button's face: it draws nothing and gets its size in layout, so the
    // button only takes the press.
    holeSprite = engine::Node::create();
    holeButton = ScaleMenuItemSprite::create(holeSprite, nullptr, this, &GuideBaseLayer::okBtnCallback);
    if (holeButton) {
        addChild(holeButton, 1);
        registerMenuItem(holeButton);
    }
    return true;
}

void GuideBaseLayer::setParameters(Layer* target, LayerCallback cb, std::string hint, int shape) {
    // Setting a layer target clears the scene target and the other way round, so complete has one
    // callback to run. The target is not retained and must outlive the guide.
    targetLayer = target;
    targetScene = nullptr;
    callback = cb;
    sceneCallback = nullptr;
    text = std::move(hint);
    holeShape = shape;
}

void GuideBaseLayer::setParameters(engine::Scene* target, SceneCallback cb, std::string hint, int shape) {
    targetScene = target;
    targetLayer = nullptr;
    sceneCallback = cb;
    callback = nullptr;
    text = std::move(hint);
    holeShape = shape;
}

void GuideBaseLayer::setLayoutType(int hint, int picture, int hole) {
    hintLayoutType = hint;
    imageLayoutType = picture;
    holeLayoutType = hole;
}

void GuideBaseLayer::setLayout(const Rect& hint, const Rect& picture, const Rect& hole) {
    hintRect = hint;
    imageRect = picture;
    holeRect = hole;
    // Kept apart from the rect because buildHole may change it; from the rect itself only the
    // origin is used later, for placement.
    holeSize = hole.size;
}

void GuideBaseLayer::setImages(const char* picture) {
    // Null keeps the current picture name.
    if (picture) imageName = picture;
}

void GuideBaseLayer::onEnter() {
    UILayer::onEnter();
    // A layer can enter more than once; building again would add a second outline over the first.
    if (built) return;
    built = true;
    if (hintText) hintText->setString(text);
    // Must come before layout, which needs the final hole size, the stencil and the outline.
    buildHole();
    loadImage();
    layout();
}

void GuideBaseLayer::buildHole() {
    engine::Size size = holeSize;
    const char* picture = "mask_rect.png";
    if (holeShape == HOLE_CIRCLE) {
        // A circle takes the longer side both ways, so a hole of 120 x 80 becomes 120 x 120.
        const float side = std::max(size.width, size.height);
        size = engine::Size(side, side);
        picture = "mask.png";
    }
    // Stored back so that the button and getHoleWorldRect use the same size as the visible hole.
    holeSize = size;
    stencil = UIPictures::frame(picture, size.width, size.height);
    fitToSize(stencil, size);
    clippingNode->setStencil(stencil);
    holeFrame = holeShape == HOLE_CIRCLE ? UIPictures::frame(picture, size.width, size.height)
                                         : UIPictures::stretched(picture, size.width, size.height);
    if (holeShape == HOLE_CIRCLE) fitToSize(holeFrame, size);
    // The outline picture is the hole's plain shape: shown faintly, it lights the hole without hiding it.
    holeFrame->setOpacity(FRAME_OPACITY);
    addChild(holeFrame, 1);
}

void GuideBaseLayer::loadImage() {
    if (image) image->removeFromParentAndCleanup(true);
    image = engine::Sprite::createWithSpriteFrameName(imageName);
    // Without such a frame the holder stays empty and the guide works on without a picture.
    if (!image) return;
    const engine::Size s = image->getContentSize();
    if (s.width > 0 && s.height > 0) {
        image->setScaleX(imageRect.size.width / s.width);
        image->setScaleY(imageRect.size.height / s.height);
    }
    // Anchored at its corner, the scaled picture covers the holder exactly, and placing the holder
    // places the picture.
    image->setAnchorPoint(Point(0, 0));
    image->setPosition(Point(0, 0));
    imageHolder->addChild(image);
}

void GuideBaseLayer::layout() {
    hintBox->setContentSize(hintRect.size);
    placeByLayoutType(hintBox, hintLayoutType, hintRect);
    if (hintText) {
        // Leaves 10 on each side, in label units: a box 350 wide gives 330 / 0.85, about 388.
        hintText->setWidth((hintRect.size.width - 20) / HINT_SCALE);
        const engine::Size t(hintText->getContentSize().width * HINT_SCALE,
                             hintText->getContentSize().height * HINT_SCALE);
        // A box too low for its text is resized around it: at a height of 60, a text 50 high needs
        // 65, so the box becomes 70 high. Its width then follows the text too, and it is placed
        // again because the size has changed since the first placing.
        if (hintBox->getContentSize().height < t.height + 15) {
            hintBox->setContentSize(engine::Size(t.width + 20, t.height + 20));
            placeByLayoutType(hintBox, hintLayoutType, hintRect);
        }
        LayoutUtil::layoutParentCenter(hintText);
    }
    imageHolder->setContentSize(imageRect.size);
    placeByLayoutType(imageHolder, imageLayoutType, imageRect);
    if (holeButton) {
        holeSprite->setContentSize(holeSize);
        holeButton->setContentSize(holeSize);
        holeButton->setAnchorPoint(Point(0.5f, 0.5f));
        // The button is placed first, as the outline and the stencil copy its position; all three
        // must agree for the visible hole to be the one that reacts.
        placeByLayoutType(holeButton, holeLayoutType, holeRect);
        holeFrame->setPosition(holeButton->getPosition());
        // The clipping node sits at the layer's origin, so the stencil takes the layer's coordinates.
        if (stencil) stencil->setPosition(holeButton->getPosition());
    }
    if (dimLayer) dimLayer->setContentSize(getContentSize());
}

Rect GuideBaseLayer::getHoleWorldRect() const {
    if (!holeButton) return Rect();
    // The button's anchor is its middle, so half the size is taken off: a hole of 100 x 60 around
    // (200, 300) at scale 1 starts at (150, 270). Only meaningful after layout has run.
    const Point c = convertToWorldSpace(holeButton->getPosition());
    const float sx = getScaleX(), sy = getScaleY();
    const float w = holeSize.width * sx, h = holeSize.height * sy;
    return Rect(c.x - w / 2, c.y - h / 2, w, h);
}

bool GuideBaseLayer::isInHole(Point worldPoint) const {
    return getHoleWorldRect().containsPoint(worldPoint);
}

void GuideBaseLayer::complete() {
    if (completed) return;
    // Set before the callback, so that a callback leading back here does not run a second time.
    completed = true;
    engine::RefPtr<GuideBaseLayer> self(this);
    if (targetLayer && callback) (targetLayer->*callback)();
    else if (targetScene && sceneCallback) (targetScene->*sceneCallback)();
}

void GuideBaseLayer::okBtnCallback(engine::Ref*) {
    if (completed) return;
    // The callback may remove this layer, and the reference inside complete ends with that call,
    // so another one is needed for removeThis.
    engine::RefPtr<GuideBaseLayer> self(this);
    complete();
    removeThis();
}

void GuideBaseLayer::removeThis() {
    // The callback may already have detached the layer, in which case nothing is left to do.
    if (getParent()) removeFromParentAndCleanup(true);
}
