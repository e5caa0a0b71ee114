#pragma once

#include <functional>

#include <string>
#include <vector>

#include "Classes/Net/Records/MessageInfo.h"
#include "Classes/UI/SocialListView.h"

namespace engine {
class Ref;
}

// The friend requests waiting for an answer: an accept button ("accept<id>") and a reject button ("reject<id>")
// per request.
class MessagesNotificationListView : public SocialListView {
public:
    static constexpr float VIEW_WIDTH = 470, VIEW_HEIGHT = 545;
    static constexpr float CELL_WIDTH = 460, CELL_HEIGHT = 105;
    static constexpr const char* REQUEST_LINE = "Want to add you as a friend.";

    static MessagesNotificationListView* create();
    using Callback = std::function<void(engine::Ref*)>;
    void setSelectors(Callback tap, Callback answer);
    // Bound with the screen's own type, so no member pointer is converted to a base class's.
    template <class T>
    void setSelectors(T* target, void (T::*tap)(engine::Ref*), void (T::*answer)(engine::Ref*)) {
        setSelectors([target, tap](engine::Ref* s) { (target->*tap)(s); },
                     [target, answer](engine::Ref* s) { (target->*answer)(s); });
    }

    void initParams() override;
    void createButtons() override;
    const std::vector<MessageInfo>& getMessages() const { return messages; }

protected:
    MessagesNotificationListView() = default;

private:
    Callback tapHandler, answerHandler;
    std::vector<MessageInfo> messages;
};
