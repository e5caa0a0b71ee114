/*
 * Lists the player's pending friend requests, one row each with the sender, a request line and two
 * answer buttons. The rows come from a copy of the Player's messages taken when they are built, so
 * a later change there shows after a new build. A tap passes the button to the answer handler, and
 * its name carries both the action and the request id.
 */
#include "Classes/UI/MessagesNotificationListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"

namespace {
const engine::Color3B BROWN(120, 60, 20);
// The two answer buttons sit side by side at the row's right end, placed by their own widths.
constexpr float BUTTON_MARGIN = 10, BUTTON_GAP = 10;
constexpr float TEXT_LEFT = 20, LINE_SCALE = 0.6f;
}

MessagesNotificationListView* MessagesNotificationListView::create() {
    auto* view = new MessagesNotificationListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void MessagesNotificationListView::initParams() {
    viewSize = engine::Size(VIEW_WIDTH, VIEW_HEIGHT);
    cellSize = engine::Size(CELL_WIDTH, CELL_HEIGHT);
}

void MessagesNotificationListView::setSelectors(Callback tap, Callback answer) {
    tapHandler = std::move(tap);
    answerHandler = std::move(answer);
}

void MessagesNotificationListView::createButtons() {
    using namespace MenuWidgets;
    messages = Player::getInstance()->getMessageInfo();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const MessageInfo& m = messages[i];
        CellButtonContainer* cell = addRow();
        engine::LabelBMFont* id = label(format("ID: %s", m.sender.c_str()), SHADOW_FONT, 0.7f);
        id->setAnchorPoint(engine::Point(0, 0.5f));
        id->setColor(BROWN);
        addAt(cell, id, TEXT_LEFT, 70, 1);
        auto answer = [this](engine::Ref* s) {
            // The handler is looked up at the tap, so setSelectors may be called after the rows
            // are built.
            if (answerHandler) answerHandler(s);
        };
        ScaleMenuItemSprite* no = button(picture("game_btn_cancel.png"), answer);
        // Both prefixes have six letters, which lets the receiver cut the name at one fixed
        // length.
        no->setName("reject" + m.gid);
        const float noWidth = no->getContentSize().width;
        // Positions are centres, worked out from the right edge. With both buttons 80 wide, reject
        // sits at 460 - 10 - 40 = 410 and accept at 410 - 40 - 10 - 40 = 320.
        const float noX = CELL_WIDTH - BUTTON_MARGIN - noWidth / 2;
        ScaleMenuItemSprite* ok = button(picture("game_btn_ok.png"), answer);
        ok->setName("accept" + m.gid);
        addAt(cell, ok, noX - noWidth / 2 - BUTTON_GAP - ok->getContentSize().width / 2, CELL_HEIGHT / 2, 1);
        addRowButton(ok);
        addAt(cell, no, noX, CELL_HEIGHT / 2, 1);
        addRowButton(no);
        // The line shrinks to end before the buttons rather than running under them.
        const float room = ok->getPositionX() - ok->getContentSize().width / 2 - TEXT_LEFT - BUTTON_GAP;
        engine::LabelBMFont* line = label(REQUEST_LINE, PLAIN_FONT, LINE_SCALE);
        const float width = line->getContentSize().width * LINE_SCALE;
        // The content size is unscaled, hence the factor above. With 250 of room and a width of
        // 300 the scale becomes 0.6 * 250 / 300 = 0.5.
        if (width > room && width > 0) line->setScale(LINE_SCALE * room / width);
        line->setAnchorPoint(engine::Point(0, 0.5f));
        line->setColor(BROWN);
        addAt(cell, line, TEXT_LEFT, 35, 1);
        // The separator goes between rows, so the last row has none.
        if (i + 1 < messages.size()) addAt(cell, picture("game_friend_line.png"), CELL_WIDTH / 2, 0, 1);
    }
}
