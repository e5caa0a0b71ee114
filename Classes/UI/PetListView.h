#pragma once

#include <functional>

#include "Classes/UI/MenuButtonList.h"

class UILayer;

// The twelve pets in three groups (sun 1009 ... 1012, moon 1005 ... 1008, star 1001 ... 1004), each under a title
// that opens or closes it. Which groups are open is one of eight states; each title carries the state that toggling
// its group leads to.
class PetListView : public MenuButtonList {
public:
    static constexpr int GROUPS = 3;
    static constexpr int PETS_PER_GROUP = 4;
    static const int GROUP_FIRST_ID[GROUPS];
    // Open groups (sun, moon, star) of states 1 ... 8.
    static const bool OPEN_GROUPS[8][GROUPS];

    using Callback = std::function<void(engine::Ref*)>;

    static PetListView* create();
    void initParams() override;
    void createButtons() override;

    void setSelectors(UILayer* layer, int state, Callback titleCallback, Callback petCallback);
    // The state reached from `state` by toggling the group.
    static int toggledState(int state, int group);
    static bool isGroupOpen(int state, int group);
    static float rowHeight(int state);

    engine::Node* createPetTitleButton(bool open, int firstId);
    void createPetButtons(engine::Node* container, engine::Node* title, int firstId);
    // Marks the selected pet and refreshes the level of the pet last shown in the level-up screens.
    void refreshSelectedPet();

    int getState() const { return state; }
    // The title button of a group (its tag is the state it leads to) and a pet's button (tagged with its id).
    engine::MenuItem* getTitleButton(int group) const { return titles[group]; }
    engine::MenuItem* getPetButton(int petId) const;

protected:
    PetListView() = default;

private:
    UILayer* screen = nullptr;
    int state = 1;
    Callback titleCallback;
    Callback petCallback;
    engine::MenuItem* titles[GROUPS] = {};
    engine::MenuItem* pets[GROUPS * PETS_PER_GROUP] = {};
};
