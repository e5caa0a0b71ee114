/*
 * Builds a simple dialog, gives it its texts and actions and lays it over the running scene, with
 * captions taken from the menu texts.
 */
#include "Classes/UI/MenuDialogs.h"

#include "Classes/UI/MenuTexts.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "framework/Layout/LayoutUtil.h"

SimpleDialogLayer* MenuDialogs::show(const std::string& title, const std::string& message, const std::string& button,
                                     int type, Layer* target, LayerAction confirm, LayerAction cancel) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    SimpleDialogLayer* dialog = scene ? SimpleDialogLayer::create() : nullptr;
    if (!dialog) return nullptr;
    dialog->setDialogContent(title, message, button);
    dialog->setParameters(type, target, confirm, cancel);
    // The scene holds the dialog from here on, so the returned pointer is borrowed and must not be
    // used once the dialog has left the scene.
    scene->addChild(dialog, DIALOG_Z_ORDER);
    LayoutUtil::layoutParentLeftBottom(dialog, 0, 0);
    return dialog;
}

std::string MenuDialogs::exitMessage() { return MenuTexts::get("popup19"); }

std::string MenuDialogs::okText() { return MenuTexts::get("button04"); }
