/*
 * Implements a text field whose edits all end in setText, which cuts the text, refreshes the label
 * and then tells the delegate. insertText and deleteBackward only build the new string for it. One
 * focus pointer is shared by all boxes, so at most one is being edited. Touches arrive through the
 * dispatcher while the box is registered, and a tap that ends inside calls beginEditing.
 */
#include "engine/ui/EditBox.h"

#include "engine/events/Touch.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/labels/Utf8.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {

namespace {

// Returns a reference to the pointer so callers can assign it. It holds no reference count, which
// is why the destructor must clear it.
EditBox*& focused() {
    static EditBox* box = nullptr;
    return box;
}

// Byte length of the first `count` code points of text.
size_t prefixBytes(const std::string& text, size_t count) {
    size_t i = 0, seen = 0;
    while (i < text.size() && seen < count) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 means 2 bytes, 0xE2 means 3. A stray continuation
        // byte counts as 1, so the loop always advances. A sequence cut off at the end is clamped
        // to the text's size.
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        i = std::min(text.size(), i + len);
        ++seen;
    }
    return i;
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* bg) {
    auto* e = new EditBox();
    if (!e->initWithSizeAndBackground(size, bg)) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}

EditBox::~EditBox() {
    // Clears the focus without telling the delegate, unlike endEditing.
    if (focused() == this) focused() = nullptr;
    if (registered) TouchDispatcher::getInstance()->removeDelegate(this);
}

bool EditBox::initWithSizeAndBackground(const Size& size, Scale9Sprite* bg) {
    if (!Node::init()) return false;
    setContentSize(size);
    setAnchorPoint(Point(0.5f, 0.5f));
    if (bg) {
        bg->setPreferredSize(size);
        bg->setAnchorPoint(Point(0, 0));
        bg->setPosition(Point(0, 0));
        // The negative order places the background behind the label.
        addChild(bg, -1);
        background = bg;
    }
    // The font is half the box height, so a height of 40 gives 20. A height of zero or less falls
    // back to 12.
    label = LabelTTF::create("", "", size.height * 0.5f > 0 ? size.height * 0.5f : 12.0f);
    if (label) {
        label->setAnchorPoint(Point(0, 0.5f));
        label->setPosition(Point(5.0f, size.height * 0.5f));
        addChild(label);
    }
    refreshLabel();
    return true;
}

std::string EditBox::getDisplayedText() const {
    // Tested before the password flag, so a placeholder is shown readable even in a password box.
    // The mask has one star per code point, not per byte.
    if (text.empty()) return placeholder;
    if (inputFlag == InputFlag::PASSWORD) return std::string(Utf8::decode(text).size(), '*');
    return text;
}

void EditBox::refreshLabel() {
    if (!label) return;
    label->setString(getDisplayedText());
    label->setColor(text.empty() ? placeholderColor : fontColor);
}

void EditBox::setText(const std::string& value) {
    // Works on a copy because value may be the text member itself, as when setMaxLength calls
    // this.
    std::string cut = value;
    if (maxLength > 0) cut.resize(prefixBytes(cut, static_cast<size_t>(maxLength)));
    // Text that is unchanged after the cut does not reach the delegate.
    if (cut == text) return;
    text = cut;
    refreshLabel();
    if (delegate) delegate->editBoxTextChanged(this, text);
}

void EditBox::setPlaceHolder(const std::string& p) {
    placeholder = p;
    refreshLabel();
}

void EditBox::setMaxLength(int length) {
    maxLength = length < 0 ? 0 : length;
    // Shortens text already over the new limit; the delegate hears of it only if something was
    // cut.
    if (maxLength > 0) setText(text);
}

void EditBox::setInputFlag(InputFlag f) {
    inputFlag = f;
    refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    if (!label) return;
    label->setFontName(fontName);
    label->setFontSize(fontSize);
}

void EditBox::setFontColor(const Color3B& c) {
    fontColor = c;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& c) {
    placeholderColor = c;
    refreshLabel();
}

void EditBox::setTouchPriority(int priority) {
    touchPriority = priority;
    // When not registered, the stored value is used at the next registration.
    if (registered) TouchDispatcher::getInstance()->setPriority(priority, this);
}

void EditBox::setTouchEnabled(bool enabled) {
    touchEnabled = enabled;
    if (!enabled && registered) {
        TouchDispatcher::getInstance()->removeDelegate(this);
        // The flag mirrors the dispatcher's state and prevents a double registration. A box
        // enabled while not running is registered later by onEnter.
        registered = false;
    } else if (enabled && !registered && isRunning()) {
        TouchDispatcher::getInstance()->addTargetedDelegate(this, touchPriority, true);
        registered = true;
    }
}

EditBox* EditBox::getFocused() { return focused(); }

void EditBox::beginEditing() {
    if (focused() == this) return;
    // The previous box finishes first, so its delegate gets the end call before this one gets its
    // begin call.
    if (focused()) focused()->endEditing();
    focused() = this;
    if (delegate) delegate->editBoxEditingDidBegin(this);
}

void EditBox::insertText(const std::string& typed) {
    if (typed.empty()) return;
    // A full box ignores typing. Otherwise setText cuts the surplus: with a limit of 5, "abc" plus
    // "defg" becomes "abcde".
    if (maxLength > 0 && Utf8::decode(text).size() >= static_cast<size_t>(maxLength)) return;
    setText(text + typed);
}

void EditBox::deleteBackward() {
    if (text.empty()) return;
    size_t n = Utf8::decode(text).size();
    // Removes one whole code point, however many bytes it has. Cutting a single byte could leave a
    // broken UTF-8 sequence.
    setText(text.substr(0, prefixBytes(text, n - 1)));
}

void EditBox::returnKey() {
    // The delegate may drop the last reference to this box, and endEditing still needs it
    // afterwards.
    RefPtr<EditBox> keep(this);
    if (delegate) delegate->editBoxReturn(this);
    endEditing();
}

void EditBox::endEditing() {
    if (focused() != this) return;
    // Cleared before the delegate is told, so isEditing is already false in the callback and a
    // nested endEditing does nothing.
    focused() = nullptr;
    if (delegate) delegate->editBoxEditingDidEnd(this);
}

bool EditBox::containsTouch(Touch* touch) const {
    if (!touch) return false;
    // Converted to the box's own space, so the test is a plain rectangle from 0, 0 to the content
    // size.
    Point p = convertToNodeSpace(touch->getLocation());
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool EditBox::ccTouchBegan(Touch* touch, Event* /*event*/) {
    if (!isVisible() || !isRunning()) return false;
    // A box that is visible itself may still be hidden by an ancestor, and must then not claim the
    // touch.
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    return containsTouch(touch);
}

void EditBox::ccTouchEnded(Touch* touch, Event* /*event*/) {
    // A finger that slides off the box before lifting does not start editing.
    if (containsTouch(touch)) beginEditing();
}

void EditBox::onEnter() {
    Node::onEnter();
    if (touchEnabled && !registered) {
        TouchDispatcher::getInstance()->addTargetedDelegate(this, touchPriority, true);
        registered = true;
    }
}

void EditBox::onExit() {
    if (registered) {
        TouchDispatcher::getInstance()->removeDelegate(this);
        registered = false;
    }
    // Leaving the scene gives up the focus too, so platform typing no longer reaches a box that is
    // not running.
    endEditing();
    Node::onExit();
}

}  // namespace engine
