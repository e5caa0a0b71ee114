#pragma once

#include <string>

#include "net/ReceiverFixture.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/platform/FileUtils.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Resource/ResourceManager.h"

// A player registered and logged in on a real server on the loopback, with a menu scene running and helpers to
// read what the server stored and to press the buttons of a screen.
class ShopFixture : public ReceiverFixture {
protected:
    void SetUp() override {
        ReceiverFixture::SetUp();
#ifdef BUBBLE_RESOURCES_DIR
        engine::FileUtils::getInstance()->setSearchPaths({BUBBLE_RESOURCES_DIR});
#endif
        LocalizationManager::getInstance()->reset();
        for (const char* sheet : {"Images/plist/UI/Common", "Images/plist/UI/Popup", "Images/plist/UI/PetAssociated",
                                  "Images/plist/UI/Other"}) {
            ResourceManager::getInstance()->loadPlistFromZCI(nullptr, std::string(sheet) + ".plist",
                                                             std::string(sheet) + ".zci", true);
        }
        receiver();
        CmdSender* s = CmdSender::getInstance();
        Player* p = Player::getInstance();
        exchange(s->getRegisterCmd(Player::REGISTER_TYPE_DEFAULT, p->getPassword()), [p](Cmd* c) {
            auto* out = static_cast<RegisterCmd*>(c)->getOutput();
            p->setPlayerUserId(out->playerId);
            p->setPassword(out->password);
        });
        exchange(s->getLoginCmd("", "19"), [p](Cmd* c) {
            p->setSessionId(static_cast<LoginCmd*>(c)->getOutput()->session.sessionId);
        });
        ASSERT_FALSE(p->getSessionId().empty());
    }

    void TearDown() override {
        ReceiverFixture::TearDown();
        ResourceManager::getInstance()->reset();
        LocalizationManager::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
    }

    // The profile the server holds now.
    GetPlayerInfoCmdOutput serverProfile() {
        GetPlayerInfoCmdOutput out;
        exchange(CmdSender::getInstance()->getGetPlayerInfoCmd(),
                 [&out](Cmd* c) { out = *static_cast<GetPlayerInfoCmd*>(c)->getOutput(); });
        return out;
    }

    // Stores these balances on the server and in the profile.
    void setWealth(int money, int crystal, int honey) {
        exchange(CmdSender::getInstance()->getBuyBeeCmd(money, crystal, honey), [](Cmd*) {});
        Player* p = Player::getInstance();
        p->setRecMoney(money);
        p->setRecCrystal(crystal);
        p->setRecHoney(static_cast<unsigned>(honey));
    }

    // Activates a menu item as a tap on it would.
    static void press(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->activate();
    }

    // The newest message dialog on the running scene, or null.
    SimpleDialogLayer* topDialog() {
        SimpleDialogLayer* last = nullptr;
        for (engine::Node* n : scene->getChildren())
            if (auto* d = dynamic_cast<SimpleDialogLayer*>(n)) last = d;
        return last;
    }
    // Presses the newest dialog's button (confirm) or its close control.
    void answerDialog(bool confirm) {
        SimpleDialogLayer* d = topDialog();
        ASSERT_NE(d, nullptr);
        if (confirm) d->okBtnCallback(nullptr);
        else d->closeBtnCallback(nullptr);
    }

    // Runs the frame loop (actions, screen updates) and the session driver for n frames.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            CmdSender::getInstance()->joinWorkers();
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
            NetworkUpdater::getInstance()->update();
        }
    }
};
