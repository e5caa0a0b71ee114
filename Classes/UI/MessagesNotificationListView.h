#pragma once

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
    using Handler = void (Layer::*)(engine::Ref*);
    static constexpr float VIEW_WIDTH = 470, VIEW_HEIGHT = 545;
    static constexpr float CELL_WIDTH = 460, CELL_HEIGHT = 105;
    static constexpr const char* REQUEST_LINE = "Want to add you as a friend.";

    static MessagesNotificationListView* create();
    void setSelectors(Layer* target, Handler tap, Handler answer);
    template <class T>
    void setSelectors(T* target, void (T::*tap)(engine::Ref*), void (T::*answer)(engine::Ref*)) {
        setSelectors(static_cast<Layer*>(target), static_cast<Handler>(tap), static_cast<Handler>(answer));
    }

    void initParams() override;
    void createButtons() override;
    const std::vector<MessageInfo>& getMessages() const { return messages; }

protected:
    MessagesNotificationListView() = default;

private:
    Layer* target = nullptr;
    Handler tapHandler = nullptr, answerHandler = nullptr;
    std::vector<MessageInfo> messages;
};
