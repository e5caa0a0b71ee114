/*
 * Offers one kind of button through a ready handler or through a target and member function. The
 * target forms wrap the pair with bind and pass it on to the handler forms, which do the building;
 * forms without a disabled node pass null for it.
 */
#pragma once

#include "engine/menu/MenuItemSprite.h"

// A sprite button that shrinks to 0.8 while pressed; its images are not swapped.
class ScaleMenuItemSprite : public engine::MenuItemSprite {
public:
    static ScaleMenuItemSprite* create(engine::Node* normal, engine::Node* selected, Handler handler);
    static ScaleMenuItemSprite* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                       Handler handler);
    template <class T>
    static ScaleMenuItemSprite* create(engine::Node* normal, engine::Node* selected, T* target,
                                       void (T::*selector)(engine::Ref*)) {
        return create(normal, selected, nullptr, bind(target, selector));
    }
    template <class T>
    static ScaleMenuItemSprite* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                       T* target, void (T::*selector)(engine::Ref*)) {
        return create(normal, selected, disabled, bind(target, selector));
    }

    void selected() override;
    void unselected() override;

protected:
    ScaleMenuItemSprite() = default;

private:
    template <class T>
    static Handler bind(T* target, void (T::*selector)(engine::Ref*)) {
        // A null target or selector gives an empty handler. Otherwise the target is captured as a
        // plain pointer and not retained, so it must still exist when the button fires.
        if (!target || !selector) return nullptr;
        return [target, selector](engine::Ref* sender) { (target->*selector)(sender); };
    }
};
