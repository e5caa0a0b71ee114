/*
 * Builds the rows of last week's ranking and keeps track of the photos they still wait for.
 * setSelectors copies the list in, and createCells turns it into cells and requests the photos not
 * yet at hand. refreshPhotoInfo later uses the recorded ids and frames to update the same cells.
 */
#include "Classes/UI/LastWeekRankListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/UI/SocialWidgets.h"
#include "engine/labels/LabelBMFont.h"

namespace {
constexpr float NAME_SCALE = 30.0f / 40.0f;
constexpr float SCORE_SCALE = 0.7f;
// The sparkle is a glow for large pictures; on the small coin it stays a glint.
constexpr float BLING_SCALE = 0.4f;
const engine::Color3B NAME_COLOUR(120, 60, 20);
}  // namespace

LastWeekRankListView* LastWeekRankListView::create() {
    auto* view = new LastWeekRankListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void LastWeekRankListView::initParams() {
    viewSize = engine::Size(VIEW_WIDTH, VIEW_HEIGHT);
    cellSize = engine::Size(CELL_WIDTH, CELL_HEIGHT);
}

void LastWeekRankListView::setSelectors(Layer* layer, const std::vector<PlayerRankInfo>& list) {
    owner = layer;
    rows = list;
    // A view that is not running just keeps the rows; a running one must rebuild its cells to show
    // them.
    if (isRunning()) reloadRows();
}

void LastWeekRankListView::createCells() {
    using namespace MenuWidgets;
    // An empty ranking still shows one row, the player's own.
    if (rows.empty()) rows.push_back(SocialWidgets::selfRow());
    // Both lists describe the cells being built now; entries left from an earlier build would
    // point at frames of replaced cells.
    awaitedIds.clear();
    photoFrames.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PlayerRankInfo& info = rows[i];
        const int row = static_cast<int>(i);
        CellButtonContainer* cell = addRow();
        if (row < SocialWidgets::RANK_CUP_ROWS) {
            addAt(cell, picture(SocialWidgets::cupFrame(row)), 40, CELL_HEIGHT / 2 + 10, 1);
            engine::Node* coin = picture(SocialWidgets::coinFrame(row));
            engine::Node* bling = picture("game_bling.png");
            bling->setScale(BLING_SCALE);
            addAt(coin, bling, coin->getContentSize().width * 0.7f, coin->getContentSize().height * 0.7f, 1);
            addAt(cell, coin, 60, 25, 2);
        } else {
            addAt(cell, SocialWidgets::rankMark(row), 40, CELL_HEIGHT / 2, 1);
        }
        std::vector<std::string> awaitedHere;
        engine::Node* frame = SocialWidgets::photoFrame(info.owner, info.pic, PHOTO_HEIGHT, &awaitedHere);
        addAt(cell, frame, 140, CELL_HEIGHT / 2, 1);
        // The two vectors run in parallel: awaitedIds[n] belongs to photoFrames[n]. A frame that
        // waits for two photos is therefore stored twice, once per id.
        for (const std::string& id : awaitedHere) {
            awaitedIds.push_back(id);
            photoFrames.push_back(frame);
        }
        engine::LabelBMFont* name = label(info.ownerName, SHADOW_FONT, NAME_SCALE);
        name->setAnchorPoint(engine::Point(0, 0.5f));
        name->setColor(NAME_COLOUR);
        addAt(cell, name, 200, 72, 1);
        addAt(cell, SocialWidgets::scoreLabel(info.weekScore, SCORE_SCALE), 200, 34, 1);
        // The line separates neighbours, so the last row has none: with three rows, indexes 0 and
        // 1 get it, and for 2 the test 3 < 3 fails.
        if (i + 1 < rows.size()) addAt(cell, picture("game_friend_line.png"), CELL_WIDTH / 2, 0, 1);
    }
    SocialWidgets::requestPhotos(awaitedIds);
}

void LastWeekRankListView::refreshPhotoInfo() { SocialWidgets::refreshPhotos(awaitedIds, photoFrames, PHOTO_HEIGHT); }
