/*
 * Lets a screen collect the settings of a text entry first and build the engine's edit box from
 * them afterwards. The inline setters only assign fields, so they leave an edit box that already
 * exists as it is. The layer itself implements the engine's edit delegate, and the owner is
 * reached through two stored member-function pointers that share one target.
 */
#pragma once

#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "framework/Layer/Layer.h"

#include <string>

namespace engine {
class Scale9Sprite;
}

// A single-line text entry on a stretched background: configure it, then createTextBox(); the owner hears when
// editing begins and when the text changes.
class BubbleTextBox : public Layer, public engine::EditBoxDelegate {
public:
    using Action = void (Layer::*)();

    static BubbleTextBox* create();

    // Before createTextBox().
    void setBoxBg(engine::Scale9Sprite* background);
    void setTextEditBg(engine::Scale9Sprite* background);
    void setEditBoxSize(const engine::Size& size) { editBoxSize = size; }
    void setEditBoxBgSize(const engine::Size& size) { boxSize = size; }
    void setMaxLength(int length) { maxLength = length; }
    void setEditBoxEmpty(bool empty) { emptyOnEnd = empty; }
    template <class T>
    void setEditBoxEditBeginFunc(void (T::*action)(), T* target) {
        // The cast compiles only when T derives from Layer, and the resulting pointer may be
        // called only on an object that really is a T, which is why action and target come in
        // together.
        editBeginAction = static_cast<Action>(action);
        actionTarget = target;
    }
    template <class T>
    void setEditBoxTextChangedFunc(void (T::*action)(), T* target) {
        textChangedAction = static_cast<Action>(action);
        // Overwrites the target of the begin action too, so both actions must belong to the same
        // object.
        actionTarget = target;
    }
    void createTextBox();

    // After createTextBox().
    void setPlaceHolder(const std::string& text);
    void setEditBoxText(const std::string& text);
    std::string getEditBoxText() const;
    const engine::Size& getEditBoxSize() const { return editBoxSize; }
    engine::EditBox* getEditBox() const { return editBox; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    ~BubbleTextBox() override;

protected:
    BubbleTextBox() = default;

private:
    engine::EditBox* editBox = nullptr;
    engine::Size editBoxSize{380, 60};
    engine::Size boxSize{380, 180};
    Action editBeginAction = nullptr;
    Action textChangedAction = nullptr;
    // A plain pointer that the setters do not retain; the target must outlive the callbacks.
    Layer* actionTarget = nullptr;
    bool emptyOnEnd = false;
    engine::Scale9Sprite* boxBackground = nullptr;   // retained until used
    engine::Scale9Sprite* editBackground = nullptr;  // retained until used
    int maxLength = 10;
};
