#pragma once

#include <string>

#include "Classes/UI/MenuScreens.h"
#include "Classes/Utils/SimpleDialogLayer.h"

class UILayer;

// How the shop and pet screens open and close one another: through the menu root when the menu scene has one
// (UIBackgroundLayer), and without one (a screen shown alone in a test, or the diamond shop inside a round) by
// adding to and removing from the running scene. No function here ever creates a menu root.
namespace MenuFlow {
// Opens a menu screen by id (MenuScreens).
void switchToLayer(int id);
void removeLayer(Layer* screen);
// Closes the screen, then opens another.
void removeWithCreateLayer(Layer* screen, int id);
// Closes both screens, then opens the pet level-up celebration.
void remove2WithCreateLayer(Layer* first, Layer* second);
void showPetDetails(int petId, bool owned);
void showPetLevelUpDialog(int petId, Layer* opener);
// Switches the touches of the screen being shown.
void setCurrentLayerTouchEnable(bool enabled);
bool isLayerSwitching();
// The diamond shop over the running scene.
void openDiamondShop();

// The pre-round screen's wealth snapshot is active when both of its amounts are set.
bool isSnapshotActive();
// Posts an object on the top bar's channel or on the lists' channel.
void postTopBar(const char* what);
void postPropsList(const char* what);

// A message dialog (button "button04") on the running scene with the target's actions.
template <class T>
SimpleDialogLayer* showDialog(T* target, void (T::*confirm)(), void (T::*cancel)(), const std::string& message,
                              int type = 0);
SimpleDialogLayer* addDialog(SimpleDialogLayer* dialog, const std::string& message);
}  // namespace MenuFlow

template <class T>
SimpleDialogLayer* MenuFlow::showDialog(T* target, void (T::*confirm)(), void (T::*cancel)(),
                                        const std::string& message, int type) {
    SimpleDialogLayer* dialog = SimpleDialogLayer::create();
    if (!dialog) return nullptr;
    dialog->setParameters(type, target, confirm, cancel);
    return addDialog(dialog, message);
}
