#pragma once

#include <string>

#include "engine/events/TargetedTouchDelegate.h"
#include "engine/nodes/Node.h"

namespace engine {

class EditBoxDelegate;
class LabelTTF;
class Scale9Sprite;

// The text-edit control: a box of a given size showing its text (or the placeholder when empty) over an optional
// background. A tap inside gives it the focus (editing begins); the platform feeds typed text through the focused
// box (getFocused, insertText, deleteBackward, returnKey); headless code and tests call setText and the same
// methods. The text never exceeds maxLength characters (0 = no limit).
class EditBox : public Node, public TargetedTouchDelegate {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class ReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    static EditBox* create(const Size& size, Scale9Sprite* background = nullptr);
    ~EditBox() override;

    bool initWithSizeAndBackground(const Size& size, Scale9Sprite* background);

    // Replaces the text (cut to maxLength) and tells the delegate it changed.
    void setText(const std::string& text);
    const std::string& getText() const { return text; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength; }
    void setInputMode(InputMode m) { inputMode = m; }
    InputMode getInputMode() const { return inputMode; }
    void setInputFlag(InputFlag f);
    InputFlag getInputFlag() const { return inputFlag; }
    void setReturnType(ReturnType r) { returnType = r; }
    ReturnType getReturnType() const { return returnType; }
    void setDelegate(EditBoxDelegate* d) { delegate = d; }
    EditBoxDelegate* getDelegate() const { return delegate; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontColor(const Color3B& c);
    void setPlaceholderFontColor(const Color3B& c);
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority; }
    // Whether the box registers itself with the touch dispatcher while running (on by default). A container that
    // forwards touches to the box itself turns this off.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }

    // Editing: focus, typed text, the return key, losing the focus.
    void beginEditing();
    void insertText(const std::string& typed);
    void deleteBackward();
    // The return key: tells the delegate, then ends editing.
    void returnKey();
    void endEditing();
    bool isEditing() const { return getFocused() == this; }
    // The box being edited, or null.
    static EditBox* getFocused();

    // The label showing the text or placeholder.
    LabelTTF* getLabel() const { return label; }
    // What the label shows (the text, dots for passwords, or the placeholder).
    std::string getDisplayedText() const;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;

    void onEnter() override;
    void onExit() override;

protected:
    EditBox() = default;

private:
    void refreshLabel();
    bool containsTouch(Touch* touch) const;

    std::string text;
    std::string placeholder;
    int maxLength = 0;
    InputMode inputMode = InputMode::ANY;
    InputFlag inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    ReturnType returnType = ReturnType::DEFAULT;
    EditBoxDelegate* delegate = nullptr;
    LabelTTF* label = nullptr;            // child
    Node* background = nullptr;           // child
    Color3B fontColor = Color3B::WHITE;
    Color3B placeholderColor = Color3B::GRAY;
    int touchPriority = 0;
    bool touchEnabled = true;
    bool registered = false;
};

}  // namespace engine
