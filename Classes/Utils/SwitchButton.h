#pragma once

#include "engine/menu/MenuItem.h"

// A two-state button: shows its normal node, or its selected node once the owner selects it. Pressing it only
// runs its handler; the owner decides the state.
class SwitchButton : public engine::MenuItem {
public:
    static SwitchButton* createWithSpriteFrame(engine::Node* normal, engine::Node* selected, Handler handler);
    template <class T>
    static SwitchButton* createWithSpriteFrame(engine::Node* normal, engine::Node* selectedNode, T* target,
                                               void (T::*selector)(engine::Ref*)) {
        return createWithSpriteFrame(normal, selectedNode,
                                     (target && selector) ? Handler([target, selector](engine::Ref* s) {
                                         (target->*selector)(s);
                                     })
                                                          : Handler());
    }
    bool initWithSpriteFrame(engine::Node* normal, engine::Node* selected, Handler handler);

    virtual engine::Node* getNormalSpriteFrame() const { return normalNode; }
    virtual void setNormalSpriteFrame(engine::Node* node);
    virtual engine::Node* getSelectedSpriteFrame() const { return selectedNode; }
    virtual void setSelectedSpriteFrame(engine::Node* node);

    bool getSelected() const { return selectedState; }
    void setSelected(bool on);

protected:
    SwitchButton() = default;

private:
    engine::Node* normalNode = nullptr;    // child
    engine::Node* selectedNode = nullptr;  // child
    bool selectedState = false;
};
