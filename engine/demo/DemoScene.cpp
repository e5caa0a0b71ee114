/*
 * Builds a scene with a background, a node of drawn shapes and a row of sprites that move in
 * endless loops. init() sets everything up once; from then on the actions drive the sprites, and
 * the end of each chain calls back into loopDone(). The scene keeps plain pointers to the sprites
 * for getSprite().
 */
#include "engine/demo/DemoScene.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/textures/Texture2D.h"

namespace engine {

DemoScene* DemoScene::create() {
    auto* s = new DemoScene();
    if (!s->init()) {
        // A direct delete is right only here, before autorelease(): afterwards the pool holds the
        // reference and would release a dead object.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    const Size win = getContentSize();
    addChild(LayerColor::create(Color4B(30, 40, 70, 255)), -1);

    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidRect(Point(20, 20), Point(win.width - 20, 120), Color4F(0.2f, 0.3f, 0.5f, 1.0f));
    shapes->drawCircle(Point(win.width / 2, win.height * 0.75f), 80, 48, Color4F(1, 1, 1, 0.8f), false, 3);
    shapes->drawDot(Point(win.width / 2, win.height * 0.75f), 12, Color4F(1, 0.8f, 0.2f, 1));
    shapes->drawSegment(Point(40, win.height - 60), Point(win.width - 40, win.height - 60), 4, Color4F(0.6f, 0.9f, 0.6f, 1));
    addChild(shapes);

    const Color4B colors[kSpriteCount] = {Color4B(230, 80, 80, 255), Color4B(80, 200, 120, 255),
                                          Color4B(90, 140, 240, 255)};
    for (int i = 0; i < kSpriteCount; ++i) {
        Texture2D* tex = Texture2D::createSolid(48, 48, colors[i]);
        tex->setKey("demo/bubble" + std::to_string(i));
        Sprite* s = Sprite::createWithTexture(tex);
        // Spaces the sprites evenly: with three of them and a width of 480, x is 120, 240 and 360.
        s->setPosition(Point(win.width * (i + 1) / (kSpriteCount + 1), win.height * 0.35f));
        addChild(s, i);
        sprites[i] = s;
        // Each sprite climbs higher than the one before: 120, 160, then 200.
        const float rise = 120.0f + 40.0f * static_cast<float>(i);
        auto* up = EaseSineOut::create(MoveBy::create(0.5f, Point(0, rise)));
        // Exactly undoes the rise, so repeated loops do not drift away from the start height.
        auto* down = EaseBounceOut::create(MoveBy::create(0.6f, Point(0, -rise)));
        auto* pulse = Sequence::create(ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.15f, 1.0f));
        // The delay is part of the repeated chain, so loops last 1.4, 1.5 and 1.6 seconds and the
        // sprites drift out of step. The callback captures a plain `this`, so the chain must not
        // outlive the scene.
        auto* chain = Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)), up, down, pulse,
                                       CallFunc::create([this, i] { loopDone(i); }));
        s->runAction(RepeatForever::create(chain));
        // Runs beside the chain as a separate action, so the spin keeps its own two-second period.
        s->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
    }
    return true;
}

void DemoScene::loopDone(int index) {
    ++callbackCount;
    log("DemoScene: sprite %d finished a loop (%d in total)", index, callbackCount);
}

}  // namespace engine
