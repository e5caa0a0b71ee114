#include "Classes/UI/MessagesNotificationListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"

namespace {
const engine::Color3B BROWN(120, 60, 20);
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
        addAt(cell, id, 20, 70, 1);
        engine::LabelBMFont* line = label(REQUEST_LINE, PLAIN_FONT, 0.6f);
        line->setAnchorPoint(engine::Point(0, 0.5f));
        line->setColor(BROWN);
        addAt(cell, line, 20, 35, 1);
        auto answer = [this](engine::Ref* s) {
            if (answerHandler) answerHandler(s);
        };
        ScaleMenuItemSprite* ok = button(picture("game_btn_ok.png"), answer);
        ok->setName("accept" + m.gid);
        addAt(cell, ok, CELL_WIDTH - 120, CELL_HEIGHT / 2, 1);
        addRowButton(ok);
        ScaleMenuItemSprite* no = button(picture("game_btn_cancel.png"), answer);
        no->setName("reject" + m.gid);
        addAt(cell, no, CELL_WIDTH - 45, CELL_HEIGHT / 2, 1);
        addRowButton(no);
        if (i + 1 < messages.size()) addAt(cell, picture("game_friend_line.png"), CELL_WIDTH / 2, 0, 1);
    }
}
