#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "shops/NodeSearch.h"
#include "support/BatchClient.h"
#include "shops/ShopFixture.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/UI/MenuWidgets.h"
#include "engine/base/Base64.h"
#include "framework/Utils/TimeUtils.h"
#include "engine/labels/LabelBMFont.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "framework/Layout/LayoutUtil.h"

// The player registered on a real server (ShopFixture) with other accounts beside it that the test drives
// directly through the server's batch handler, and helpers to open a social screen and read what it shows.
class SocialFixture : public ShopFixture {
protected:
    using json = nlohmann::json;
    using Account = testsupport::BatchAccount;

    void SetUp() override {
        ShopFixture::SetUp();
        now = 1'700'000'000;
        server->setClock([this] { return now; });
        BuyDiamondsLayer2::s_bHasTapjoyDone = false;
        BuyDiamondsLayer2::s_iTapjoyAmount = 0;
        Player::getInstance()->setShouldShowGuideMark(-1);
        Player::getInstance()->setHasShowEvent(true);
    }
    void TearDown() override {
        BuyDiamondsLayer2::s_bHasTapjoyDone = false;
        BuyDiamondsLayer2::s_iTapjoyAmount = 0;
        ShopFixture::TearDown();
    }

    // One command through the server's batch handler as `a`; its result object.
    json as(const Account& a, const json& cmd) { return batch.as(a, cmd); }
    Account me() const { return {Player::getInstance()->getPlayerUserId(), Player::getInstance()->getSessionId()}; }
    // A new local account, logged in.
    Account newAccount() {
        const Account a = batch.newAccount();
        EXPECT_FALSE(a.session.empty()) << "the server refused a new account";
        return a;
    }
    void befriend(const Account& a, const Account& b) {
        EXPECT_EQ(as(a, {{"cmd", "addFriend"}, {"targetid", b.id}}).value("errno", -1), 0);
        EXPECT_EQ(as(b, {{"cmd", "addFriend"}, {"targetid", a.id}}).value("errno", -1), 0);
    }
    // Names travel Base64-encoded in "changeName".
    void setName(const Account& a, const std::string& name) {
        as(a, {{"cmd", "changeName"}, {"name", engine::Base64::encode(name)}});
    }
    void score(const Account& a, int lastScore) {
        as(a, {{"cmd", "uploadPlayerInfo"}, {"lv", 3}, {"exp", 1300}, {"money", 7000}, {"crystal", 12}, {"pet", 1000},
               {"honey", 4}, {"last_score", lastScore}, {"higest_score", lastScore}, {"rank_num", 1}, {"recovery_st", 0},
               {"trigger_time", 0}, {"trigger_num", 0}});
    }

    // Adds a screen to the running scene the way a pop-up is shown on its own.
    template <class T>
    T* show(T* layer) {
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer, 10);
        LayoutUtil::layoutParentLeftBottom(layer);
        return layer;
    }
    // Runs frames until the channel is idle and nothing is left to hand to the frame loop.
    void settle(int atMost = 20) {
        for (int i = 0; i < atMost; ++i) {
            frames(1);
            if (!CmdSender::s_bIsProcessingCommand && !CmdSender::s_bIsRespHandled) {
                frames(1);
                if (!CmdSender::s_bIsProcessingCommand && !CmdSender::s_bIsRespHandled) return;
            }
        }
    }
    // The commands of the recorded batches, in order.
    std::vector<std::string> sentCommands() const {
        std::vector<std::string> out;
        for (const auto& r : server->recordedRequests()) {
            const json body = json::parse(r.body, nullptr, false);
            if (!body.is_object() || !body.contains("cmds")) continue;
            for (const auto& c : body["cmds"]) out.push_back(c.value("cmd", ""));
        }
        return out;
    }
    int countSent(const std::string& name) const {
        int n = 0;
        for (const std::string& c : sentCommands()) n += c == name;
        return n;
    }
    // The top dialog of the running scene (null when none).
    SimpleDialogLayer* dialog() const {
        auto all = nodesearch::all<SimpleDialogLayer>(scene);
        return all.empty() ? nullptr : all.back();
    }
    // Whether a sprite under the node shows the frame.
    static bool showsFrame(engine::Node* node, const std::string& frame) {
        engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        if (!f) return false;
        for (engine::Sprite* s : nodesearch::all<engine::Sprite>(node))
            if (s->isVisible() && s->getTexture() == f->getTexture() && s->getTextureRect() == f->getRect()) return true;
        return false;
    }
    static engine::Node* findNamed(engine::Node* node, const std::string& name) {
        if (!node) return nullptr;
        if (node->getName() == name) return node;
        for (engine::Node* c : node->getChildren())
            if (engine::Node* hit = findNamed(c, name)) return hit;
        return nullptr;
    }

    std::int64_t now = 0;
    testsupport::BatchClient batch{[this](const std::string& envelope) { return server->handleBatch(envelope).second; }};
};
