/*
 * Feeds touches and keys in through the test fixture and the engine view and checks which layer
 * and button react. A layer joins the UILayerManager stack on top; a touch going down is offered
 * from the top of the stack, and the layer that takes it stays the target until the finger lifts.
 * Within that layer a menu dispatcher finds the button. Buttons and back keys append text to one
 * shared list, and take() returns and empties it, so each check covers what happened since the one
 * before.
 */
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/menu/MenuItem.h"
#include "framework/Layer/UILayer.h"

namespace {

using engine::MenuItem;
using engine::Point;
using engine::Rect;
using engine::Size;

// A screen of a given box with named buttons; every button press, selection change and back key is written to a
// shared event list.
class ButtonLayer : public UILayer {
public:
    // The layer comes back autoreleased, so it survives the next frame only if a parent or a
    // retain() holds it. The events list is borrowed and has to outlive the layer.
    static ButtonLayer* create(std::vector<std::string>* events, const std::string& name, const Rect& box) {
        ButtonLayer* layer = new ButtonLayer();
        layer->events = events;
        layer->name = name;
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        // With the anchor at the corner, box.origin is the layer's position and a button's rect
        // can be given without any offset.
        layer->setAnchorPoint(Point(0, 0));
        layer->setContentSize(box.size);
        layer->setPosition(box.origin);
        layer->autorelease();
        return layer;
    }

    // A button at a rect in this layer's space.
    MenuItem* addButton(const std::string& button, const Rect& r) {
        // The callback gets its own copy of the list pointer instead of capturing the layer, so it
        // doesn't depend on the layer still being alive.
        std::vector<std::string>* log = events;
        MenuItem* item = MenuItem::create([log, button](engine::Ref*) { log->push_back("press " + button); });
        item->setAnchorPoint(Point(0, 0));
        item->setContentSize(r.size);
        item->setPosition(r.origin);
        addChild(item);
        // Being a child is not enough to receive touches; the item also has to be known to the
        // layer's menu dispatcher.
        registerMenuItem(item);
        return item;
    }

    bool onKeyBackClicked() override {
        // Logged before the layer may leave its parent, and whether or not the key is then
        // handled.
        events->push_back("back " + name);
        if (closesOnBack) removeFromParent();
        return handlesBack;
    }

    // The answer given to a back key: true ends the walk down the stack, false passes the key to
    // the next layer.
    bool handlesBack = false;
    bool closesOnBack = false;

private:
    ButtonLayer() = default;
    std::vector<std::string>* events = nullptr;
    std::string name;
};

class LayerTouchTest : public ShellFixture {
protected:
    ButtonLayer* addLayer(const std::string& name, const Rect& box = Rect(0, 0, 614, 1024)) {
        ButtonLayer* layer = ButtonLayer::create(&events, name, box);
        scene->addChild(layer);
        return layer;
    }
    // Swapping leaves events empty, so the next check starts afresh.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    using Events = std::vector<std::string>;
    std::vector<std::string> events;
};

TEST_F(LayerTouchTest, NewestLayerIsOnTopOfTheStack) {
    ButtonLayer* a = addLayer("a");
    ButtonLayer* b = addLayer("b");
    UILayerManager* stack = UILayerManager::getInstance();
    ASSERT_EQ(2u, stack->size());
    EXPECT_EQ(b, stack->getTopLayer());
    // Index 0 is the top and larger indexes go down. An index past either end gives null.
    EXPECT_EQ(a, stack->getLayer(1));
    EXPECT_EQ(nullptr, stack->getLayer(2));
    EXPECT_EQ(nullptr, stack->getLayer(-1));

    stack->moveLayerToTop(a);
    EXPECT_EQ(a, stack->getTopLayer());
    // Adding a layer that is already there must not create a second entry, or it would be offered
    // the same touch twice.
    stack->addLayerToTop(a);
    EXPECT_EQ(2u, stack->size()) << "a layer is in the stack at most once";

    // Leaving and re-entering the scene puts a layer back on top.
    a->retain();
    a->removeFromParent();
    EXPECT_FALSE(stack->containsLayer(a));
    scene->addChild(a);
    a->release();
    EXPECT_EQ(a, stack->getTopLayer());
}

TEST_F(LayerTouchTest, RoutingThroughModalPenetratingAndSmallLayers) {
    struct Case {
        const char* why;
        bool topPenetrates;
        Rect topBox;
        Point at;
        Events expected;
    };
    // A modal layer keeps touches inside its box and a penetrating one keeps just those that hit a
    // button. The point (60, 60) lies on the lower layer's button, so "press below" shows that the
    // touch got through, and an empty list that it was swallowed.
    const Case cases[] = {
        {"full modal layer swallows a miss", false, Rect(0, 0, 614, 1024), Point(300, 100), {}},
        {"full modal layer's own button", false, Rect(0, 0, 614, 1024), Point(310, 510), {"press top"}},
        {"penetrating layer lets a miss through", true, Rect(0, 0, 614, 1024), Point(60, 60), {"press below"}},
        {"penetrating layer keeps its button", true, Rect(0, 0, 614, 1024), Point(310, 510), {"press top"}},
        {"small modal dialog: outside its box", false, Rect(200, 400, 200, 200), Point(60, 60), {"press below"}},
        {"small modal dialog: inside, no button", false, Rect(200, 400, 200, 200), Point(210, 410), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ButtonLayer* below = addLayer("below");
        below->addButton("below", Rect(0, 0, 200, 200));
        ButtonLayer* top = addLayer("top", c.topBox);
        top->setTouchPenetrate(c.topPenetrates);
        // The top layer's button sits at design (300..320, 500..520) whatever its box.
        top->addButton("top", Rect(300 - c.topBox.origin.x, 500 - c.topBox.origin.y, 20, 20));
        tap(c.at.x, c.at.y);
        EXPECT_EQ(c.expected, take());
        // Both layers leave, so that the next row doesn't find them in the stack.
        top->removeFromParent();
        below->removeFromParent();
    }
}

TEST_F(LayerTouchTest, DisabledLayerBlocksEveryLayerBelow) {
    ButtonLayer* below = addLayer("below");
    below->addButton("below", Rect(0, 0, 200, 200));
    // The box is far from the tap at (50, 50). When enabled, the layer would let that tap pass, so
    // the block comes from being disabled alone.
    ButtonLayer* top = addLayer("top", Rect(400, 800, 100, 100));
    top->setTouchEnabled(false);
    tap(50, 50);
    EXPECT_EQ(Events{}, take()) << "even a touch outside the disabled layer's box is blocked";
    top->setTouchEnabled(true);
    tap(50, 50);
    EXPECT_EQ(Events{"press below"}, take());
}

TEST_F(LayerTouchTest, SecondFingerIsSwallowed) {
    ButtonLayer* layer = addLayer("screen");
    MenuItem* a = layer->addButton("a", Rect(0, 0, 100, 100));
    MenuItem* b = layer->addButton("b", Rect(200, 0, 100, 100));
    // The first finger becomes the tracked touch, and until it lifts other fingers are ignored.
    down(1, 50, 50);
    down(2, 250, 50);
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(b->isSelected()) << "the second finger reaches no layer";
    // Lifting the ignored finger must neither run b nor end the touch that the first finger still
    // holds.
    up(2, 250, 50);
    EXPECT_EQ(Events{}, take());
    up(1, 50, 50);
    EXPECT_EQ(Events{"press a"}, take());
    EXPECT_EQ(nullptr, LayerTouchDispatcher::getInstance()->getTargetLayer());
    // Tracking is back in its idle state; a leftover id or target would make the next touch look
    // like a second finger.
    EXPECT_EQ(0, LayerTouchDispatcher::getInstance()->getTouchId());
}

TEST_F(LayerTouchTest, SlidingBetweenAndOffButtons) {
    ButtonLayer* layer = addLayer("screen");
    MenuItem* a = layer->addButton("a", Rect(0, 0, 100, 100));
    MenuItem* b = layer->addButton("b", Rect(200, 0, 100, 100));

    down(1, 50, 50);
    // Sliding straight onto another button moves the selection there.
    move(1, 250, 50);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    up(1, 250, 50);
    EXPECT_EQ(Events{"press b"}, take()) << "the button under the lifted finger runs";

    down(1, 50, 50);
    // The point (150, 500) is on neither button, and leaving the buttons ends the touch's chance
    // to press anything, even when it comes back to a.
    move(1, 150, 500);
    EXPECT_FALSE(a->isSelected());
    move(1, 50, 50);
    EXPECT_FALSE(a->isSelected()) << "once off, the touch can no longer activate anything";
    up(1, 50, 50);
    EXPECT_EQ(Events{}, take());

    down(1, 50, 50);
    // Cancelling has to clear the selection without running the callback, unlike lifting the
    // finger.
    engine::Director::getInstance()->getOpenGLView()->cancelAllTouches();
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(Events{}, take()) << "a cancelled touch activates nothing";
}

TEST_F(LayerTouchTest, HiddenDisabledAndRemovedItems) {
    ButtonLayer* layer = addLayer("screen");
    MenuItem* a = layer->addButton("a", Rect(0, 0, 100, 100));
    // Both buttons cover the same rect and a is asked first, so "press b" can only appear when a
    // has been passed over.
    MenuItem* b = layer->addButton("b", Rect(0, 0, 100, 100));  // under a, registered later
    a->setVisible(false);
    tap(50, 50);
    EXPECT_EQ(Events{"press b"}, take()) << "an invisible item is skipped";
    a->setVisible(true);
    a->setEnabled(false);
    tap(50, 50);
    EXPECT_EQ(Events{"press b"}, take()) << "a disabled item is skipped";

    // Leaving the parent does not unregister the item: the dispatcher still lists both until its
    // next walk finds that a has no parent.
    a->removeFromParent();
    ASSERT_EQ(2u, layer->getMenuDispatcher().getItems().size());
    tap(50, 50);
    EXPECT_EQ(Events{"press b"}, take());
    EXPECT_EQ(1u, layer->getMenuDispatcher().getItems().size()) << "the removed item is dropped at the next touch";
    (void)b;
}

TEST_F(LayerTouchTest, ItemRemovedWhileTrackedIsStillUnselected) {
    ButtonLayer* layer = addLayer("screen");
    MenuItem* a = layer->addButton("a", Rect(0, 0, 100, 100));
    layer->addButton("b", Rect(200, 0, 100, 100));
    // Without this frame the autorelease pool would also keep a alive and the test would prove
    // nothing.
    frames(1);  // only the layer and its dispatcher hold the items now
    down(1, 50, 50);
    a->removeFromParent();
    // The walk drops a from the list while it is still the tracked item; it must survive to be unselected.
    move(1, 250, 50);
    up(1, 250, 50);
    EXPECT_EQ(Events{"press b"}, take());
}

TEST_F(LayerTouchTest, TrackedLayerLeavingMidTouchDropsTheRest) {
    ButtonLayer* layer = addLayer("screen");
    layer->addButton("a", Rect(0, 0, 100, 100));
    ButtonLayer* below = addLayer("below");
    // The layer added first is raised, so it takes the touch while the other layer has a button at
    // the same point, ready to catch a wrongly rerouted finger.
    UILayerManager::getInstance()->moveLayerToTop(layer);
    below->addButton("below", Rect(0, 0, 100, 100));
    down(1, 50, 50);
    EXPECT_EQ(layer, LayerTouchDispatcher::getInstance()->getTargetLayer());
    layer->removeFromParent();
    // The target is cleared as the layer leaves, so no pointer to it stays behind.
    EXPECT_EQ(nullptr, LayerTouchDispatcher::getInstance()->getTargetLayer());
    // The rest of this finger's events is dropped. Handing them to the layer now on top would
    // press a button the finger never went down on.
    move(1, 60, 60);
    up(1, 60, 60);
    EXPECT_EQ(Events{}, take());
    tap(50, 50);
    EXPECT_EQ(Events{"press below"}, take()) << "the next touch is routed normally";
}

TEST_F(LayerTouchTest, LayerDyingOutsideAnySceneReleasesTheTouch) {
    // Constructed but never added: already on top of the stack and asked for touches.
    ButtonLayer* loose = ButtonLayer::create(&events, "loose", Rect(0, 0, 614, 1024));
    // The layer has no parent, so this reference is all that keeps it alive once the pool drains.
    loose->retain();
    down(1, 50, 50);
    EXPECT_EQ(loose, LayerTouchDispatcher::getInstance()->getTargetLayer());
    frames(1);  // the autorelease pool drains; our reference keeps it
    // No scene exit ever happens for this layer, so destroying it has to end the tracking. If the
    // target stayed set, the taps below would go to freed memory or nowhere.
    loose->release();
    EXPECT_EQ(nullptr, LayerTouchDispatcher::getInstance()->getTargetLayer());
    move(1, 60, 60);
    up(1, 60, 60);
    ButtonLayer* screen = addLayer("screen");
    screen->addButton("a", Rect(0, 0, 100, 100));
    tap(50, 50);
    EXPECT_EQ(Events{"press a"}, take());
}

TEST_F(LayerTouchTest, HandlerThatFreesItsOwnLayer) {
    ButtonLayer* dialog = addLayer("dialog");
    MenuItem* close = dialog->addButton("close", Rect(0, 0, 100, 100));
    // Replaces the callback from addButton(), which is why the list shows "close" and not "press
    // close".
    close->setCallback([this, dialog](engine::Ref*) {
        events.push_back("close");
        dialog->removeFromParent();  // the scene held the last reference
    });
    // Drains the autorelease pool, so that removing the dialog inside its callback really frees it
    // while the touch is still being handled.
    frames(1);
    tap(50, 50);
    EXPECT_EQ(Events{"close"}, take());
    EXPECT_TRUE(UILayerManager::getInstance()->empty());
    // A second tap on a new layer shows that the dispatcher was left ready for use after its
    // target vanished.
    ButtonLayer* screen = addLayer("screen");
    screen->addButton("a", Rect(0, 0, 100, 100));
    tap(50, 50);
    EXPECT_EQ(Events{"press a"}, take());
}

TEST_F(LayerTouchTest, BackKeyGoesDownTheStackUntilHandled) {
    ButtonLayer* bottom = addLayer("bottom");
    ButtonLayer* middle = addLayer("middle");
    addLayer("top");
    // The two layers above return false, so the key reaches the bottom one; each layer asked
    // leaves its entry, which makes the order visible.
    bottom->handlesBack = true;
    engine::Director::getInstance()->getOpenGLView()->handleKeyBack();
    EXPECT_EQ((Events{"back top", "back middle", "back bottom"}), take());

    // The walk ends at the first layer that returns true, so bottom is not asked this time.
    middle->handlesBack = true;
    engine::Director::getInstance()->getOpenGLView()->handleKeyBack();
    EXPECT_EQ((Events{"back top", "back middle"}), take());

    bottom->handlesBack = false;
    middle->handlesBack = false;
    engine::Director::getInstance()->getOpenGLView()->handleKeyBack();
    EXPECT_EQ((Events{"back top", "back middle", "back bottom"}), take()) << "an unhandled key has no effect";
    engine::Director::getInstance()->getOpenGLView()->handleKeyMenu();
    EXPECT_EQ(Events{}, take()) << "the menu key is ignored";
}

TEST_F(LayerTouchTest, BackKeyHandlerThatClosesItsOwnScreen) {
    ButtonLayer* screen = addLayer("screen");
    ButtonLayer* dialog = addLayer("dialog");
    dialog->closesOnBack = true;
    dialog->handlesBack = true;
    // With the pool drained, closing on the back key destroys the dialog during its own handler,
    // so the key walk has to cope with a stack that shrinks under it.
    frames(1);  // the scene holds the last reference to the dialog
    engine::Director::getInstance()->getOpenGLView()->handleKeyBack();
    // The dialog handled the key, so the screen beneath must not be asked although it has just
    // become the top layer.
    EXPECT_EQ(Events{"back dialog"}, take());
    EXPECT_EQ(screen, UILayerManager::getInstance()->getTopLayer());
}

}  // namespace
