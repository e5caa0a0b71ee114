#pragma once

#include "framework/Layer/UILayer.h"

class PetListView;
class ScaleMenuItemSprite;

// The pet screen (menu screen 3): the three pet groups, which ones the player owns and at what level, the
// selected pet, the way to each pet's details and to the summon machine.
class PetLayer2 : public UILayer {
public:
    static PetLayer2* create();
    ~PetLayer2() override;
    bool init() override;

    void summonCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    void btnTitleCallback(engine::Ref* title);
    void btnPetCallback(engine::Ref* petButton);
    void removeAndCreateListView(engine::Ref* title);
    void notificationCallback(const std::string& name);

    PetListView* getListView() const { return listView; }
    ScaleMenuItemSprite* getSummonButton() const { return summonButton; }

protected:
    PetLayer2() = default;

private:
    PetListView* makeList(int state);

    PetListView* listView = nullptr;
    ScaleMenuItemSprite* summonButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
};
