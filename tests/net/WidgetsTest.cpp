/*
 * Exercises the small UI widgets headlessly: the dialog, the scaling button, the two-state switch
 * and the bubble text box. Dialogs and the text box report back to an ActionCounter screen through
 * member function pointers, so a test presses a widget and then reads the screen's counters.
 * Widgets that need a parent are added to the fixture's scene and taken off it again before the
 * test ends. The button and the switch are driven directly, without a scene.
 */
#include <string>
#include <vector>

#include "Classes/Utils/BubbleTextBox.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "Classes/Utils/SwitchButton.h"
#include "NetFixture.h"

namespace {

class WidgetsTest : public NetFixture {};

// A screen whose actions count how often they ran; its confirmation can press the dialog's button again.
class ActionCounter : public UILayer {
public:
    static ActionCounter* create() {
        auto* l = new ActionCounter();
        l->init();
        l->autorelease();
        return l;
    }
    void confirm() {
        ++confirms;
        // Runs only when a test has set the dialog pointer. The count rises before the nested
        // press, so a dialog that let the second press through would show up as more than one
        // confirmation.
        if (dialog) dialog->okBtnCallback(nullptr);  // a second press while the first is handled
    }
    void cancel() { ++cancels; }
    void began() { ++begins; }
    int confirms = 0, cancels = 0, begins = 0;
    SimpleDialogLayer* dialog = nullptr;
};

TEST_F(WidgetsTest, DialogButtonRunsItsConfirmationOnceAndGoes) {
    ActionCounter* screen = ActionCounter::create();
    scene->addChild(screen);
    SimpleDialogLayer* d = SimpleDialogLayer::create();
    d->setParameters(0, screen, &ActionCounter::confirm, &ActionCounter::cancel);
    d->setDialogContent("", "message", "OK");
    scene->addChild(d);
    // Set after the dialog exists and before the press; with a null pointer the confirmation would
    // not press again and the test would prove nothing about repeats.
    screen->dialog = d;
    d->okBtnCallback(nullptr);
    EXPECT_EQ(screen->confirms, 1);
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_TRUE(logged("*****SimpleDialogLayer okBtnCallback*****"));
    screen->removeFromParent();
}

TEST_F(WidgetsTest, DialogBackKeyCancelsUnlessItOffersARetry) {
    ActionCounter* screen = ActionCounter::create();
    scene->addChild(screen);
    // The first two labels keep the dialog open on the back key, the third lets it close. The key
    // counts as handled in all three cases.
    for (const auto& [button, closes] : std::vector<std::pair<std::string, bool>>{
             {"text:network_retry", false}, {"text:button24", false}, {"text:button04", true}}) {
        SimpleDialogLayer* d = SimpleDialogLayer::create();
        d->setParameters(0, screen, &ActionCounter::confirm, &ActionCounter::cancel);
        d->setDialogContent("", "m", button);
        scene->addChild(d);
        EXPECT_TRUE(d->onKeyBackClicked());
        EXPECT_EQ(d->getParent() == nullptr, closes) << button;
        // A dialog that stayed open is still in the scene, so it is removed by hand before the
        // next label is tried.
        if (d->getParent()) d->removeFromParent();
    }
    // The counters run over the whole loop: three back keys, of which only the closing one
    // cancels, give 1.
    EXPECT_EQ(screen->cancels, 1);
    EXPECT_EQ(screen->confirms, 0);
    screen->removeFromParent();
}

TEST_F(WidgetsTest, DialogTypeTwoShowsItsMessageInTheSystemFont) {
    SimpleDialogLayer* d = SimpleDialogLayer::create();
    // The cast gives the null target a class, which a bare nullptr does not carry.
    d->setParameters(2, static_cast<Layer*>(nullptr), nullptr, nullptr);
    d->setDialogContent("T", "long message", "OK");
    scene->addChild(d);
    EXPECT_FLOAT_EQ(d->getContentBackground()->getContentSize().height, 120);
    d->removeFromParent();
}

TEST_F(WidgetsTest, ScaleButtonShrinksWhilePressed) {
    ScaleMenuItemSprite* item = ScaleMenuItemSprite::create(engine::Node::create(), nullptr, nullptr);
    item->selected();
    EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

TEST_F(WidgetsTest, SwitchButtonShowsOneOfItsNodes) {
    engine::Node* on = engine::Node::create();
    engine::Node* off = engine::Node::create();
    off->setContentSize(engine::Size(40, 20));
    int presses = 0;
    SwitchButton* b = SwitchButton::createWithSpriteFrame(off, on, [&](engine::Ref*) { ++presses; });
    EXPECT_EQ(b->getContentSize(), engine::Size(40, 20));
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(on->isVisible());
    b->setSelected(true);
    EXPECT_FALSE(off->isVisible());
    EXPECT_TRUE(on->isVisible());
    // Activating runs the callback but leaves the selected state alone, so whoever handles the
    // press must call setSelected to swap the visible node.
    b->activate();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(b->getSelected()) << "pressing does not switch";
    b->setSelected(false);
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(on->isVisible());
}

TEST_F(WidgetsTest, TextBoxEmptiedAfterEachEditWhenAsked) {
    ActionCounter* owner = ActionCounter::create();
    scene->addChild(owner);
    BubbleTextBox* box = BubbleTextBox::create();
    box->setEditBoxEmpty(true);
    box->setMaxLength(4);
    box->setEditBoxEditBeginFunc(&ActionCounter::began, owner);
    box->createTextBox();
    scene->addChild(box);
    ASSERT_NE(box->getEditBox(), nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(380, 180));
    box->getEditBox()->beginEditing();
    box->getEditBox()->insertText("abcdef");
    // The limit of 4 cuts the six inserted characters to the first four. The text has to be read
    // here, because ending the edit empties the box.
    EXPECT_EQ(box->getEditBoxText(), "abcd");
    box->getEditBox()->endEditing();
    EXPECT_EQ(box->getEditBoxText(), "");
    EXPECT_EQ(owner->begins, 1);
    box->removeFromParent();
    owner->removeFromParent();
}

}  // namespace
