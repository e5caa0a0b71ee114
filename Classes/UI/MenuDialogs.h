#pragma once

#include <string>

#include "Classes/Utils/SimpleDialogLayer.h"

// The simple dialogs of the menu screens, laid over the whole running scene from its left-bottom corner. The
// content and the actions are given before the dialog enters the scene, where it lays itself out by them.
class MenuDialogs {
public:
    using LayerAction = SimpleDialogLayer::LayerAction;

    // A new dialog on the running scene; null when no scene runs.
    static SimpleDialogLayer* show(const std::string& title, const std::string& message, const std::string& button,
                                   int type, Layer* target, LayerAction confirm, LayerAction cancel);
    template <class T>
    static SimpleDialogLayer* show(const std::string& title, const std::string& message, const std::string& button,
                                   int type, T* target, void (T::*confirm)(), void (T::*cancel)()) {
        return show(title, message, button, type, static_cast<Layer*>(target), static_cast<LayerAction>(confirm),
                    static_cast<LayerAction>(cancel));
    }
    // The dialog that asks before leaving the game ("popup19", type 4); `leave` ends the program.
    template <class T>
    static SimpleDialogLayer* showExit(T* target, void (T::*leave)(), void (T::*stay)()) {
        return show(std::string(), exitMessage(), okText(), EXIT_DIALOG_TYPE, target, leave, stay);
    }

    static constexpr int EXIT_DIALOG_TYPE = 4;
    static constexpr int DIALOG_Z_ORDER = 1000;

private:
    static std::string exitMessage();
    static std::string okText();
};
