/*
 * Puts an edit box on a background, forwards touches to it and reports the start of editing and
 * text changes to an optional target through member pointers. Sizes, maximum length and
 * backgrounds are read once, in createTextBox, so they must be in place before it. Until that call
 * there is no field: setting a text does nothing and reading gives an empty string.
 */
#include "Classes/Utils/BubbleTextBox.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Log.h"

namespace {
engine::Scale9Sprite* defaultBackground() {
    return engine::Scale9Sprite::createWithSpriteFrameName("game_pet_bg_select.png", engine::Rect(15, 15, 125, 95));
}
}  // namespace

BubbleTextBox* BubbleTextBox::create() {
    auto* box = new BubbleTextBox();
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

// The delegate is cleared first, so the field cannot call back into a destroyed object if
// something else still holds it. The two releases balance the retains in the setters.
BubbleTextBox::~BubbleTextBox() {
    if (editBox) editBox->setDelegate(nullptr);
    if (boxBackground) boxBackground->release();
    if (editBackground) editBackground->release();
}

// Retaining before releasing matters when the same background is set twice: the other order could
// destroy it in between. Null drops the current one, and createTextBox then uses the default.
void BubbleTextBox::setBoxBg(engine::Scale9Sprite* background) {
    if (background) background->retain();
    if (boxBackground) boxBackground->release();
    boxBackground = background;
}

void BubbleTextBox::setTextEditBg(engine::Scale9Sprite* background) {
    if (background) background->retain();
    if (editBackground) editBackground->release();
    editBackground = background;
}

void BubbleTextBox::createTextBox() {
    setContentSize(boxSize);
    engine::Scale9Sprite* back = boxBackground ? boxBackground : defaultBackground();
    if (back) {
        back->setContentSize(boxSize);
        back->setAnchorPoint(engine::Point(0.5f, 0.5f));
        back->setPosition(engine::Point(boxSize.width / 2, boxSize.height / 2));
        addChild(back);
    }
    // A second default is created rather than sharing the one above, since a node can have only
    // one parent.
    engine::Scale9Sprite* fieldBack = editBackground ? editBackground : defaultBackground();
    editBox = engine::EditBox::create(editBoxSize, fieldBack);
    if (!editBox) return;
    editBox->setMaxLength(maxLength);
    editBox->setReturnType(engine::EditBox::ReturnType::DONE);
    editBox->setDelegate(this);
    editBox->setAnchorPoint(engine::Point(0, 0));
    // The anchor is the lower left corner, so half the spare space on each axis centres the field:
    // a 260 x 60 field in a 300 x 100 box sits at (20, 20).
    editBox->setPosition(engine::Point((boxSize.width - editBoxSize.width) / 2, (boxSize.height - editBoxSize.height) / 2));
    addChild(editBox);
}

void BubbleTextBox::setPlaceHolder(const std::string& text) {
    if (editBox) editBox->setPlaceHolder(text);
}

void BubbleTextBox::setEditBoxText(const std::string& text) {
    if (editBox) editBox->setText(text);
}

std::string BubbleTextBox::getEditBoxText() const { return editBox ? editBox->getText() : std::string(); }

bool BubbleTextBox::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    Layer::ccTouchBegan(touch, event);
    // The field's answer decides whether the touch is taken, the base layer's result being
    // ignored; without a field the touch is declined.
    return editBox ? editBox->ccTouchBegan(touch, event) : false;
}

void BubbleTextBox::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (editBox) editBox->ccTouchEnded(touch, event);
    Layer::ccTouchEnded(touch, event);
}

void BubbleTextBox::editBoxEditingDidBegin(engine::EditBox* box) {
    engine::log("editBox %p ddddddDidBegin !", static_cast<void*>(box));
    // Target and action must both be set, otherwise the event ends here.
    if (actionTarget && editBeginAction) (actionTarget->*editBeginAction)();
}

void BubbleTextBox::editBoxEditingDidEnd(engine::EditBox* box) {
    // With emptyOnEnd set, getEditBoxText no longer gives the typed text after this point, so it
    // has to be read earlier.
    if (emptyOnEnd && box) box->setText("");
}

void BubbleTextBox::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    engine::log("editBox %p TextChanged, text: %s ", static_cast<void*>(box), text.c_str());
    if (actionTarget && textChangedAction) (actionTarget->*textChangedAction)();
}

void BubbleTextBox::editBoxReturn(engine::EditBox* box) {
    engine::log("editBox %p was returned !", static_cast<void*>(box));
}
