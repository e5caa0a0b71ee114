/*
 * Shows the gifts waiting for the player as rows, each with a sender, a sentence about the gift
 * and an accept button. Building the rows takes a copy of the player's gift list, and the buttons
 * point back to it: a row by its index as tag, an accept button by the gift id as name. Photos
 * that are still awaited are kept as two lists of ids and frames that run in step, so a later
 * refresh can fill them in.
 */
#include "Classes/UI/GiftNotificationListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"

namespace {
const engine::Color3B BROWN(120, 60, 20);
constexpr float PHOTO_HEIGHT = 70;
}  // namespace

GiftNotificationListView* GiftNotificationListView::create() {
    auto* view = new GiftNotificationListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void GiftNotificationListView::initParams() {
    viewSize = engine::Size(VIEW_WIDTH, VIEW_HEIGHT);
    cellSize = engine::Size(CELL_WIDTH, CELL_HEIGHT);
}

void GiftNotificationListView::setSelectors(Callback tap, Callback accept) {
    tapHandler = std::move(tap);
    acceptHandler = std::move(accept);
}

std::string GiftNotificationListView::giftLine(const std::string& type, int amount) {
    // A type without a special word is used as it stands, and only amounts above 1 get the "s":
    // "honey" with 3 gives "Sent 3 bees.", with 1 "Sent 1 bee."
    std::string word = type;
    if (type == "money") word = "coin";
    else if (type == "honey") word = "bee";
    else if (type == "crystal") word = "diamond";
    if (amount > 1) word += "s";
    return MenuWidgets::format("Sent %d %s.", amount, word.c_str());
}

std::string GiftNotificationListView::senderName(const std::string& sender) {
    return sender == SYSTEM_SENDER ? "[SYSTEM]" : sender;
}

std::string GiftNotificationListView::giftIdOf(engine::Ref* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    // A null sender or one that is not a node fails the cast and gives an empty id.
    return node ? node->getName() : std::string();
}

void GiftNotificationListView::createButtons() {
    using namespace MenuWidgets;
    gifts = Player::getInstance()->getGiftInfo();
    // Both lists are emptied together, or a rebuild would pair new ids with frames of the old
    // rows.
    awaitedIds.clear();
    photoFrames.clear();
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        const GiftInfo& gift = gifts[i];
        CellButtonContainer* cell = addRow();
        // The handler is looked up at the press, not here, so setSelectors may also be called
        // after the rows are built.
        ScaleMenuItemSprite* area = button(box(CELL_WIDTH - 140, CELL_HEIGHT - 10), [this](engine::Ref* s) {
            if (tapHandler) tapHandler(s);
        });
        // The index is valid only against this copy of the gifts, until the next createButtons.
        area->setTag(static_cast<int>(i));
        addAt(cell, area, 160, CELL_HEIGHT / 2);
        addRowButton(area);
        if (gift.sender == SYSTEM_SENDER) {
            addAt(cell, picture("game_system.png"), 60, CELL_HEIGHT / 2, 1);
        } else {
            std::vector<std::string> awaitedHere;
            engine::Node* frame = SocialWidgets::photoFrame(gift.sender, gift.pic, PHOTO_HEIGHT, &awaitedHere);
            addAt(cell, frame, 60, CELL_HEIGHT / 2, 1);
            // The frame is pushed once per id, so entry n of one list always belongs to entry n of
            // the other.
            for (const std::string& id : awaitedHere) {
                awaitedIds.push_back(id);
                photoFrames.push_back(frame);
            }
        }
        engine::LabelBMFont* name = label(senderName(gift.sender), SHADOW_FONT, 0.7f);
        name->setAnchorPoint(engine::Point(0, 0.5f));
        name->setColor(BROWN);
        addAt(cell, name, 115, 70, 1);
        engine::LabelBMFont* line = label(giftLine(gift.giftType, gift.amount), PLAIN_FONT, 0.6f);
        line->setAnchorPoint(engine::Point(0, 0.5f));
        line->setColor(BROWN);
        addAt(cell, line, 115, 35, 1);
        ScaleMenuItemSprite* accept = captionButton("game_button_bg_1.png", engine::Rect(0, 0, 120, 60), 120, 60, text("button06"),
                                                    0.6f, [this](engine::Ref* s) {
                                                        if (acceptHandler) acceptHandler(s);
                                                    });
        accept->setName(gift.gid);
        addAt(cell, accept, CELL_WIDTH - 70, CELL_HEIGHT / 2, 1);
        addRowButton(accept);
        if (i + 1 < gifts.size()) addAt(cell, picture("game_friend_line.png"), CELL_WIDTH / 2, 0, 1);
    }
    SocialWidgets::requestPhotos(awaitedIds);
}

void GiftNotificationListView::refreshPhotoInfo() { SocialWidgets::refreshPhotos(awaitedIds, photoFrames, PHOTO_HEIGHT); }
