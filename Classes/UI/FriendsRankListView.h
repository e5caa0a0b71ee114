#pragma once

#include <string>
#include <vector>

#include "Classes/Net/Records/PlayerRankInfo.h"
#include "Classes/UI/SocialListView.h"

namespace engine {
class Ref;
}
class ScaleMenuItemSprite;

// The weekly ranking's rows: rank mark, name, week score, photo, pet with its badge, and a heart button per
// friend (the quest button on the player's own row). Photos not yet cached are awaited and requested.
class FriendsRankListView : public SocialListView {
public:
    using Handler = void (Layer::*)(engine::Ref*);

    static constexpr float VIEW_WIDTH = 520, VIEW_HEIGHT = 580;
    static constexpr float CELL_WIDTH = 510, CELL_HEIGHT = 110;
    static constexpr float PHOTO_HEIGHT = 70;

    static FriendsRankListView* create();

    // The target layer and its handlers for heart, quest, photo and pet taps (null = ignored). A heart button
    // carries its row index as tag, a photo area the row index too.
    void setSelectors(Layer* target, Handler heart, Handler quest, Handler photo, Handler pet);
    template <class T>
    void setSelectors(T* target, void (T::*heart)(engine::Ref*), void (T::*quest)(engine::Ref*),
                      void (T::*photo)(engine::Ref*), void (T::*pet)(engine::Ref*)) {
        setSelectors(static_cast<Layer*>(target), static_cast<Handler>(heart), static_cast<Handler>(quest),
                     static_cast<Handler>(photo), static_cast<Handler>(pet));
    }

    void initParams() override;
    // A taller (or shorter) view than the standard one, for the room a screen has; before it enters the scene.
    void setViewHeight(float height);
    void createButtons() override { createCells(); }
    void createCells();
    // Shows the selected pet of the profile on the player's own row.
    void refreshPetInfo();
    // Disables the heart button of the row (the heart was sent).
    void refreshSendBeeInfo(int row);
    // Shows the photos that have arrived since the rows were built.
    void refreshPhotoInfo();

    // The rows shown (the profile's ranking, or the made-up row of the player alone).
    const std::vector<PlayerRankInfo>& getRows() const { return rows; }
    int getSelfRowIndex() const { return selfRowIndex; }
    const std::vector<std::string>& getAwaitedPhotoIds() const { return awaitedIds; }
    const std::vector<int>& getAwaitedPhotoRows() const { return awaitedRows; }
    ScaleMenuItemSprite* getHeartButton(int row) const;
    ScaleMenuItemSprite* getQuestButton() const { return questButton; }
    ScaleMenuItemSprite* getPetButton() const { return petButton; }
    bool getHasInviteRow() const { return hasInviteRow; }

protected:
    FriendsRankListView() = default;

private:
    void addRankRow(int row, const PlayerRankInfo& info, bool last);
    void addInviteRow();
    void call(Handler handler, engine::Ref* sender);

    Layer* target = nullptr;
    Handler heartHandler = nullptr, questHandler = nullptr, photoHandler = nullptr, petHandler = nullptr;
    int selfRowIndex = -1;
    bool hasInviteRow = false;
    std::vector<PlayerRankInfo> rows;
    std::vector<std::string> awaitedIds;
    std::vector<int> awaitedRows;
    std::vector<engine::Node*> photoFrames;  // per awaited id
    std::vector<ScaleMenuItemSprite*> heartButtons;
    ScaleMenuItemSprite* questButton = nullptr;
    ScaleMenuItemSprite* petButton = nullptr;
    engine::Node* selfPetHolder = nullptr;
};
