/*
 * Drives the summon screen, the level-up dialog, the pet cards and the pet list, and compares the
 * device's player data with the profile the server stores. Pet ids run from 1001 to 1012, and both
 * level lists are indexed by id - 1001. The draw weights are static data computed from the pet
 * levels, so they must be initialised again after levels are set directly. Most server cases come
 * in pairs: a scripted refusal that must change nothing, then the same press accepted.
 */
#include <cmath>
#include <string>
#include <vector>

#include "NodeSearch.h"
#include "ShopFixture.h"
#include "Classes/Board/Random.h"
#include "Classes/Pets/LotteryManager.h"
#include "Classes/Pets/Pets.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/PetLayer2.h"
#include "Classes/UI/PetLevelUpDialog.h"
#include "Classes/UI/PetLevelUpLayer.h"
#include "Classes/UI/PetListView.h"
#include "Classes/UI/SummonPetLayer.h"
#include "Classes/UI/UIPetIntroduceLock.h"
#include "Classes/UI/UIPetIntroduceUnlock.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"

namespace {

// The pet screens against the server: the profile's pet levels are stored there too.
class PetScreensTest : public ShopFixture {
protected:
    // Order matters here: the weights are computed from the pet levels, so the levels go back to 0
    // before initPetProbabilities() runs. Otherwise raised pets would leave a lowered total to the
    // next test, which expects 1640.
    void TearDown() override {
        Player* p = Player::getInstance();
        p->setDiscountAmount(SummonPetLayer::COIN_DISCOUNT_ACTIVITY, 2000);
        p->setTempMoney(-1);
        p->setTempCrystal(-1);
        p->setPetInfo(std::vector<int>(12, 0));
        LotteryManager::initPetProbabilities();
        ShopFixture::TearDown();
    }
    // Pet levels on the device and on the server.
    void setPetLevel(int petId, int level) {
        // Starts from the current levels so that the other eleven pets keep theirs; only the entry
        // at petId - 1001 is replaced.
        std::vector<int> levels(12);
        for (int i = 0; i < 12; ++i) levels[static_cast<size_t>(i)] = Player::getInstance()->getPetLevelById(1001 + i);
        levels[static_cast<size_t>(petId - 1001)] = level;
        Player::getInstance()->setPetInfo(levels);
        // Level 0 is set on the device only, because no update is sent for a pet that is not
        // owned. For a higher level the command also carries the player's current coins and
        // diamonds, so tests that care about wealth set it first.
        if (level > 0) {
            Player* p = Player::getInstance();
            exchange(CmdSender::getInstance()->getUpdatePetInfoCmd(p->getRecMoney(), p->getRecCrystal(), petId, level,
                                                                   false),
                     [](Cmd*) {});
        }
    }
    // Returns the last match in depth-first order, or null when the scene holds none. With several
    // layers of the type among the same parent's children, that is the one latest in child order.
    template <class T>
    T* shown() {
        std::vector<T*> all = nodesearch::all<T>(scene);
        return all.empty() ? nullptr : all.back();
    }
    // Gives null if the switch did not bring up a layer of type T, so callers that go on to use it
    // assert first.
    template <class T>
    T* open(int id) {
        MenuFlow::switchToLayer(id);
        return shown<T>();
    }
    int serverPetLevel(int petId) { return serverProfile().petLevels[static_cast<size_t>(petId - 1001)]; }
};

// Checks the draw twice: statistically over many draws, then exactly at both ends of the
// cumulative weights. The seed is fixed, so the statistical part gives the same result on each run
// and cannot fail by chance.
TEST_F(PetScreensTest, TheSummonDrawFollowsTheWeights) {
    Player::getInstance()->setPetInfo({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    LotteryManager::initPetProbabilities();
    ASSERT_EQ(LotteryManager::getPetTotalLotteryProbabilities(), 1640);
    Random random(20240601);
    constexpr int DRAWS = 40000;
    int counts[12] = {};
    for (int i = 0; i < DRAWS; ++i) {
        const int pet = LotteryManager::drawPet(random);
        // Fatal range checks, because the id becomes an array index two lines down.
        ASSERT_GE(pet, 1001);
        ASSERT_LE(pet, 1012);
        ++counts[pet - 1001];
    }
    double chi2 = 0;
    for (int i = 0; i < 12; ++i) {
        // A pet expects its share of the total weight: a weight of 100 would give 40000 x 100 /
        // 1640, about 2439 draws.
        const double expected = DRAWS * LotteryManager::getPetLotteryProbabilities(i) / 1640.0;
        chi2 += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    // 11 degrees of freedom: 31.3 is the 0.1 % tail.
    EXPECT_LT(chi2, 31.3) << "chi-square of the draws against the weights";

    // The cumulative weight's ends: c = 1 the first pet with a weight, c = total the last one.
    EXPECT_EQ(LotteryManager::petForDraw(1), 1001);
    EXPECT_EQ(LotteryManager::petForDraw(1640), 1012);
    // With the first and the last pet at level 10 their weights drop to 0, so the ends of the
    // cumulative range move inwards to 1002 and 1011.
    Player::getInstance()->setPetInfo({10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10});
    LotteryManager::initPetProbabilities();
    EXPECT_EQ(LotteryManager::getPetLotteryProbabilities(0), 0);
    EXPECT_EQ(LotteryManager::petForDraw(1), 1002) << "a pet at level 10 is never drawn";
    EXPECT_EQ(LotteryManager::petForDraw(LotteryManager::getPetTotalLotteryProbabilities()), 1011);
}

// The refusal comes first on the same screen, so the accepted summon also proves that the screen
// recovered from it.
TEST_F(PetScreensTest, AnAcceptedSummonRaisesThePetAndLowersItsWeightARefusalLeavesIt) {
    setWealth(30000, 50, 5);
    SummonPetLayer* summon = open<SummonPetLayer>(MenuScreens::SUMMON_PET);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->getTotalWeight(), 1640);

    // Refused: nothing changes, the screen is usable again.
    server->enqueueScripted({R"({"errno":0,"results":[{"cmd":"updatePetInfo","errno":806,"error":"no"}]})"});
    press(summon->getCoinButton());
    // Busy is set by the press itself, before the answer arrives; the frames that follow deliver
    // the refusal and clear it.
    EXPECT_TRUE(summon->getIsBusy());
    frames(2);
    EXPECT_FALSE(summon->getIsBusy());
    EXPECT_EQ(LotteryManager::getPetTotalLotteryProbabilities(), 1640);
    EXPECT_EQ(Player::getInstance()->getRecMoney(), 30000);
    for (int id = 1001; id <= 1012; ++id) EXPECT_EQ(Player::getInstance()->getPetLevelById(id), 0);
    EXPECT_TRUE(summon->getCoinButton()->isEnabled());

    // Accepted: one level, the selected pet, the weight lowered by its step, the coins paid.
    press(summon->getCoinButton());
    frames(2);
    // The drawn pet is not fixed here, so the checks below are computed from its id rather than
    // written as constants.
    const int pet = summon->getDrawnPet();
    ASSERT_GE(pet, 1001);
    Player* p = Player::getInstance();
    EXPECT_EQ(p->getPetLevelById(pet), 1);
    EXPECT_EQ(p->getRecSelectedPet(), pet);
    EXPECT_EQ(p->getRecMoney(), 30000 - 12500);
    // Raising a pet by one level takes that pet's own step off the total, which makes it rarer in
    // later draws.
    EXPECT_EQ(LotteryManager::getPetTotalLotteryProbabilities(),
              1640 - LotteryManager::m_petRankLotteryProbabilities[pet - 1001]);
    EXPECT_EQ(serverPetLevel(pet), 1);
    EXPECT_EQ(serverProfile().money, 30000 - 12500);
    EXPECT_TRUE(summon->getIsBusy()) << "the show runs";
    EXPECT_TRUE(summon->onKeyBackClicked()) << "the back key is consumed during the show";
    // Long enough for the show to run out; only then is the screen no longer busy and the result
    // title present.
    frames(200);
    EXPECT_FALSE(summon->getIsBusy());
    ASSERT_NE(summon->getResultTitle(), nullptr);
    // The again button brings the summon buttons back, seen here by the diamond button being
    // visible.
    press(summon->getAgainButton());
    EXPECT_TRUE(summon->getCrystalButton()->isVisible());
}

TEST_F(PetScreensTest, SummonPricesTooFewCoinsAndAllPetsAtTheTop) {
    // 11000 coins lie between the discounted price of 10000 and the full price of 12500, so they
    // are too few only once the discount is off.
    setWealth(11000, 50, 5);
    Player::getInstance()->setDiscountAmount(SummonPetLayer::COIN_DISCOUNT_ACTIVITY, 8);
    SummonPetLayer* summon = open<SummonPetLayer>(MenuScreens::SUMMON_PET);
    // An activity value of 8 charges eight tenths: 12500 x 0.8 = 10000.
    EXPECT_EQ(summon->getCoinPrice(), 10000) << "discount 2006";
    EXPECT_EQ(summon->getCrystalPrice(), 25);
    // Taken out by hand so that the next open() finds the new screen and not this one.
    summon->removeFromParent();

    Player::getInstance()->setDiscountAmount(SummonPetLayer::COIN_DISCOUNT_ACTIVITY, 2000);
    summon = open<SummonPetLayer>(MenuScreens::SUMMON_PET);
    server->clearRecorded();
    press(summon->getCoinButton());  // 11000 < 12500
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getMessage(), MenuWidgets::text("popup21"));
    EXPECT_FALSE(summon->getIsBusy());
    EXPECT_TRUE(server->recordedRequests().empty());
    summon->removeFromParent();

    // With no pet left to raise, both buttons are hidden and the hint label explains why.
    Player::getInstance()->setPetInfo(std::vector<int>(12, 10));
    summon = open<SummonPetLayer>(MenuScreens::SUMMON_PET);
    EXPECT_FALSE(summon->getCoinButton()->isVisible());
    EXPECT_FALSE(summon->getCrystalButton()->isVisible());
    EXPECT_EQ(summon->getHintLabel()->getString(), MenuWidgets::text("popup37"));
}

// Differs from a refused command: the error stands at the top of the reply and there are no
// results, so the summon must be freed without its own callback.
TEST_F(PetScreensTest, ABatchErrorLeavesTheSummonUsable) {
    setWealth(30000, 50, 5);
    SummonPetLayer* summon = open<SummonPetLayer>(MenuScreens::SUMMON_PET);
    // A batch-level error: the error dialog, whose closing drops the batch without running its callback.
    server->enqueueScripted({R"({"errno":503,"results":[]})"});
    press(summon->getCoinButton());
    frames(2);
    ASSERT_NE(NetworkUpdater::getInstance()->getErrorDialog(), nullptr);
    // Closing the dialog is what drops the batch. The busy flag is checked after it, two frames
    // later.
    NetworkUpdater::getInstance()->getErrorDialog()->closeBtnCallback(nullptr);
    frames(2);
    EXPECT_FALSE(summon->getIsBusy());
    EXPECT_EQ(LotteryManager::getPetTotalLotteryProbabilities(), 1640);
    EXPECT_EQ(Player::getInstance()->getRecMoney(), 30000);
}

// A price belongs to the step from the current level to the next, so levels 1 to 9 have one. Level
// 0 and level 10 give -1 in both currencies.
TEST_F(PetScreensTest, LevelUpPricesByLevelInCoinsAndDiamonds) {
    struct Case {
        int pet, level, diamonds;
        const char* why;
    };
    const Case cases[] = {
        {1001, 1, 6, "star group, first paid step"},   {1001, 3, 12, "1001 at level 3: 12 diamonds"},
        {1004, 9, 30, "star group, last step"},        {1005, 1, 12, "moon group"},
        {1008, 9, 52, "moon group, last step"},        {1009, 1, 40, "1009 at level 1: 40 diamonds"},
        {1012, 9, 86, "sun group, last step"},         {1012, 10, -1, "top level: outside the table"},
        {1003, 0, -1, "not owned: outside the table"},
    };
    for (const Case& c : cases) {
        // Both price functions take only the pet id and read the level from the player, so the
        // level has to be set before they are called.
        setPetLevel(c.pet, c.level);
        EXPECT_EQ(PetLevelUpDialog::getCrystalPrice(c.pet), c.diamonds) << c.why;
        // One diamond stands for 500 coins: 52 diamonds make 26000 coins. The -1 is passed through
        // and not multiplied.
        EXPECT_EQ(PetLevelUpDialog::getCoinPrice(c.pet), c.diamonds < 0 ? -1 : c.diamonds * 500) << c.why;
    }
}

// Pays once with diamonds and once with coins, and checks that success closes the dialog and opens
// the celebration layer.
TEST_F(PetScreensTest, LevelUpIsStoredThroughTheServerAndCelebrated) {
    setWealth(20000, 100, 5);
    setPetLevel(1005, 2);
    MenuFlow::showPetLevelUpDialog(1005, nullptr);
    // The dialog leaves the scene on success and getParent() is read after that, so a reference is
    // held.
    engine::RefPtr<PetLevelUpDialog> dialog(shown<PetLevelUpDialog>());
    ASSERT_TRUE(dialog);
    press(dialog->getCrystalButton());  // 16 diamonds
    frames(3);
    Player* p = Player::getInstance();
    EXPECT_EQ(p->getPetLevelById(1005), 3);
    EXPECT_EQ(p->getRecCrystal(), 84);
    EXPECT_EQ(serverPetLevel(1005), 3);
    EXPECT_EQ(serverProfile().crystal, 84);
    EXPECT_EQ(dialog->getParent(), nullptr);
    PetLevelUpLayer* party = shown<PetLevelUpLayer>();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->getPetId(), 1005);

    // With coins, from 9 to 10: the celebration's red button then closes.
    setPetLevel(1012, 9);
    MenuFlow::showPetLevelUpDialog(1012, nullptr);
    dialog.reset(shown<PetLevelUpDialog>());
    // The pet is still at level 9 here; the dialog previews the ability text of the level being
    // bought.
    EXPECT_TRUE(nodesearch::showsText(dialog->getContent(), MenuWidgets::abilityText(1012, 10, true)))
        << "the third ability of the top level";
    press(dialog->getCoinButton());  // 86 x 500 = 43000 > 20000
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getMessage(), MenuWidgets::text("popup21"));
    EXPECT_FALSE(dialog->getIsBusy());
    // The wealth is raised while the dialog stays open, so the second press has to check the
    // current coins: 50000 - 43000 = 7000.
    setWealth(50000, 100, 5);
    press(dialog->getCoinButton());
    frames(3);
    EXPECT_EQ(p->getPetLevelById(1012), 10);
    EXPECT_EQ(p->getRecMoney(), 7000);
    party = shown<PetLevelUpLayer>();
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(nodesearch::showsText(party->getUpgradeButton(), MenuWidgets::text("button12")));
}

TEST_F(PetScreensTest, LevelUpOutsideThePriceTableIsRefusedAndARefusalFreesTheDialog) {
    setWealth(20000, 100, 5);
    setPetLevel(1002, 10);
    MenuFlow::showPetLevelUpDialog(1002, nullptr);
    PetLevelUpDialog* dialog = shown<PetLevelUpDialog>();
    // setPetLevel() has just sent an update of its own, so the record is emptied before the press
    // that must send nothing.
    server->clearRecorded();
    press(dialog->getCrystalButton());
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getMessage(), MenuWidgets::text("pet_level_max"));
    EXPECT_TRUE(server->recordedRequests().empty());
    EXPECT_EQ(Player::getInstance()->getRecCrystal(), 100);
    EXPECT_FALSE(dialog->getIsBusy());

    setPetLevel(1002, 4);
    // Sets the same dialog up again for the new level, because the level was changed behind its
    // back.
    dialog->setLevelUpDialog(1002, nullptr);
    server->enqueueScripted({R"({"errno":0,"results":[{"cmd":"updatePetInfo","errno":806,"error":"no"}]})"});
    press(dialog->getCrystalButton());
    frames(2);
    EXPECT_FALSE(dialog->getIsBusy());
    EXPECT_EQ(Player::getInstance()->getPetLevelById(1002), 4);
    EXPECT_EQ(Player::getInstance()->getRecCrystal(), 100);
    // The refusal was consumed by the first press, so this one reaches the server's normal
    // handling and raises level 4 to 5.
    press(dialog->getCrystalButton());
    frames(2);
    EXPECT_EQ(Player::getInstance()->getPetLevelById(1002), 5);
}

// One button does both jobs: its label is button18 while the pet can be selected and button15 once
// it is the selected one. Putting the pet away stores 1000 as the selection.
TEST_F(PetScreensTest, SelectingAndPuttingAwayChangeTheRoundsPet) {
    setPetLevel(1007, 3);
    MenuFlow::showPetDetails(1007, true);
    engine::RefPtr<UIPetIntroduceUnlock> card(shown<UIPetIntroduceUnlock>());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getSelectLabel()->getString(), MenuWidgets::text("button18"));
    press(card->getSelectButton());
    frames(2);
    EXPECT_EQ(Player::getInstance()->getRecSelectedPet(), 1007);
    EXPECT_EQ(serverProfile().selectedPet, 1007);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getMessage(), MenuWidgets::text("pet_hint_02"));
    // The card closes only after the hint is answered, so its parent is checked after this step.
    answerDialog(true);
    frames(2);
    EXPECT_EQ(card->getParent(), nullptr);

    MenuFlow::showPetDetails(1007, true);
    card.reset(shown<UIPetIntroduceUnlock>());
    EXPECT_EQ(card->getSelectLabel()->getString(), MenuWidgets::text("button15"));
    press(card->getSelectButton());
    frames(2);
    EXPECT_EQ(Player::getInstance()->getRecSelectedPet(), 1000) << "the bear plays alone";
    EXPECT_EQ(serverProfile().selectedPet, 1000);

    // A refused selection changes nothing and shows no dialog.
    answerDialog(true);
    frames(2);
    MenuFlow::showPetDetails(1007, true);
    card.reset(shown<UIPetIntroduceUnlock>());
    server->enqueueScripted({R"({"errno":0,"results":[{"cmd":"equipPet","errno":806,"error":"no"}]})"});
    press(card->getSelectButton());
    frames(2);
    EXPECT_EQ(Player::getInstance()->getRecSelectedPet(), 1000);
    // The earlier dialog was answered above, so null here means that the refusal raised none.
    EXPECT_EQ(topDialog(), nullptr);
}

// Several pets may share one picture, as 1003, 1008, 1011 and 1012 do, so the table is checked by
// pet.
TEST_F(PetScreensTest, CardsShowEachPetsFavouriteBubbleAndFactor) {
    const struct {
        int pet;
        const char* picture;
    } favourites[] = {
        {1001, "game_daily_task_3003.png"}, {1002, "game_daily_task_3002.png"}, {1003, "game_daily_task_3009.png"},
        {1004, "game_daily_task_3001.png"}, {1005, "game_daily_task_3004.png"}, {1006, "game_daily_task_3005.png"},
        {1007, "game_daily_task_3006.png"}, {1008, "game_daily_task_3009.png"}, {1009, "game_daily_task_3007.png"},
        {1010, "game_daily_task_3008.png"}, {1011, "game_daily_task_3009.png"}, {1012, "game_daily_task_3009.png"},
    };
    for (const auto& f : favourites) {
        EXPECT_EQ(MenuWidgets::favouriteKindPicture(f.pet), f.picture) << f.pet;
        setPetLevel(f.pet, 4);
        MenuFlow::showPetDetails(f.pet, true);
        UIPetIntroduceUnlock* card = shown<UIPetIntroduceUnlock>();
        ASSERT_NE(card, nullptr);
        const std::string factor = MenuWidgets::format(
            MenuWidgets::text(MenuWidgets::format("pet_ablitity_%d_1", f.pet)).c_str(),
            static_cast<double>(Pets::getPetPopBonusNum(f.pet, 4)));
        const std::vector<std::string> texts = nodesearch::texts(card->getContent());
        bool found = false;
        // Compares the beginning only: rfind with position 0 can match just at the start, so the
        // label may carry more text after the factor.
        for (const std::string& t : texts) found = found || t.rfind(factor, 0) == 0;
        EXPECT_TRUE(found) << f.pet << " shows its factor " << factor;
        EXPECT_TRUE(nodesearch::showsText(card->getContent(), "LV.4")) << f.pet;
        card->removeFromParent();
    }
    // Pet 1010 was given level 4 in the loop above, so it is the false argument, not the stored
    // level, that picks the locked card.
    MenuFlow::showPetDetails(1010, false);
    UIPetIntroduceLock* locked = shown<UIPetIntroduceLock>();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->getPetId(), 1010);
}

TEST_F(PetScreensTest, ThePetListShowsOwnershipAndTogglesGroups) {
    PetLayer2* pets = open<PetLayer2>(MenuScreens::PET_LIST);
    ASSERT_NE(pets, nullptr);
    PetListView* list = pets->getListView();
    EXPECT_EQ(list->getState(), 1);
    for (int g = 0; g < 3; ++g)
        EXPECT_TRUE(nodesearch::showsText(list->getTitleButton(g), "0/4")) << "a new player owns no pet";
    // A title button carries in its tag the list state that pressing it leads to.
    EXPECT_EQ(list->getTitleButton(0)->getTag(), 3) << "pressing the sun title in state 1 gives state 3";
    // A row holds a state followed by the states reached by pressing titles 0, 1 and 2. Pressing
    // the same title twice comes back: state 5 goes to 8 by title 0, and 8 goes to 5 by title 0.
    const int toggles[][4] = {{5, 8, 2, 4}, {1, 3, 4, 2}, {8, 5, 6, 7}};
    for (const auto& t : toggles)
        for (int g = 0; g < 3; ++g) EXPECT_EQ(PetListView::toggledState(t[0], g), t[g + 1]) << t[0] << " " << g;
    press(list->getTitleButton(0));
    frames(2);
    // The list is fetched again after the press, so these checks do not rely on the old pointer.
    EXPECT_EQ(pets->getListView()->getState(), 3);
    EXPECT_EQ(pets->getListView()->getPetButton(1009), nullptr) << "the sun group is closed";
    ASSERT_NE(pets->getListView()->getPetButton(1001), nullptr);
    press(pets->getListView()->getPetButton(1001));
    EXPECT_NE(shown<UIPetIntroduceLock>(), nullptr) << "a pet not owned opens the locked card";
}

}  // namespace
