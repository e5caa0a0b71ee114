#pragma once

#include <string>
#include <vector>

#include "Classes/Net/Records/PlayerRankInfo.h"
#include "Classes/UI/SocialListView.h"

// Last week's final order among friends: cups and coins for the first three, the number for the others.
class LastWeekRankListView : public SocialListView {
public:
    static constexpr float VIEW_WIDTH = 510, VIEW_HEIGHT = 330;
    static constexpr float CELL_WIDTH = 510, CELL_HEIGHT = 110;
    static constexpr float PHOTO_HEIGHT = 70;

    static LastWeekRankListView* create();
    // The screen that shows the list and its own copy of the rows.
    void setSelectors(Layer* layer, const std::vector<PlayerRankInfo>& list);

    void initParams() override;
    void createButtons() override { createCells(); }
    void createCells();
    void refreshPhotoInfo();

    const std::vector<PlayerRankInfo>& getRows() const { return rows; }
    const std::vector<std::string>& getAwaitedPhotoIds() const { return awaitedIds; }

protected:
    LastWeekRankListView() = default;

private:
    Layer* owner = nullptr;
    std::vector<PlayerRankInfo> rows;
    std::vector<std::string> awaitedIds;
    std::vector<engine::Node*> photoFrames;
};
