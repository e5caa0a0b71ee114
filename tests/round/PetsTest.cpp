// The pets: factors with exact float bits, bomb sequences, skills, and the pet object's lifetime.
#include "Classes/Pets/PetsAlpaca.h"
#include "Classes/Pets/PetsAnimationManager.h"
#include "Classes/Pets/PetsCow.h"
#include "Classes/Pets/PetsEgg.h"
#include "Classes/Pets/PetsPenguin.h"
#include "RoundFixture.h"

// Pets are made here without a round layer and ended through destory, not by delete. The list lets
// a test make several and leave their end to TearDown; a pet that a test ends itself must not go
// through make, or it would be ended twice.
class PetsTest : public RoundEnvironment {
protected:
    // A pet without a round; ended at the end of the test.
    Pets* make(int kind, int level) {
        Pets* p = Pets::create(nullptr, kind, level);
        // A refused kind gives null and is not listed, so TearDown can call every entry.
        if (p) made.push_back(p);
        return p;
    }
    void TearDown() override {
        // The pets end before the environment that they may still refer to.
        for (Pets* p : made) p->destory();
        made.clear();
        RoundEnvironment::TearDown();
    }
    std::vector<Pets*> made;
};

// The favourite bubble gets a factor that grows with the level; another colour gets 1. Bits are
// compared because EXPECT_FLOAT_EQ would accept neighbouring floats, and the score depends on the
// exact factor.
TEST_F(PetsTest, FactorForFavouriteAndOtherKindsAtLevelsOneAndTen) {
    struct Row {
        int kind;
        int favourite;
        uint32_t level1;
        uint32_t level10;
    };
    // Factors computed in double from the level and stored as float.
    const Row rows[] = {
        {29, 3, floatBits(1.0f), floatBits(1.0f)},
        {30, 3, floatBits(2.5f), floatBits(7.0f)},
        {31, 2, floatBits(2.5f), floatBits(7.0f)},
        {32, 12, floatBits(1.2f), 0x40066666u},  // 1.2 + 0.9 in double = 2.1 -> float
        {33, 1, floatBits(2.5f), floatBits(7.0f)},
        {34, 4, floatBits(6.0f), floatBits(15.0f)},
        {35, 5, floatBits(6.0f), floatBits(15.0f)},
        {36, 6, floatBits(6.0f), floatBits(15.0f)},
        {37, 12, floatBits(1.5f), floatBits(static_cast<float>(1.5 + 0.1 * 9))},
        {38, 7, floatBits(11.0f), floatBits(20.0f)},
        {39, 8, floatBits(11.0f), floatBits(20.0f)},
        {40, 12, floatBits(static_cast<float>(2.1)), floatBits(static_cast<float>(2.1 + 0.1 * 9))},
        {41, 12, floatBits(static_cast<float>(2.1)), floatBits(static_cast<float>(2.1 + 0.1 * 9))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        Pets* one = make(r.kind, 1);
        Pets* ten = make(r.kind, 10);
        ASSERT_TRUE(one && ten);
        EXPECT_EQ(one->getFavorPop(), r.favourite);
        EXPECT_EQ(floatBits(one->getBonusForPopType(r.favourite)), r.level1);
        EXPECT_EQ(floatBits(ten->getBonusForPopType(r.favourite)), r.level10);
        // Picks a colour that is not the favourite: 1, or 2 where the favourite is 1.
        const int other = r.favourite == 1 ? 2 : 1;
        EXPECT_EQ(one->getBonusForPopType(other), 1.0f);
        EXPECT_EQ(ten->getBonusForPopType(other), 1.0f);
        EXPECT_EQ(ten->getBonus(), 1.0f) << "reading a factor leaves the pet at 1";
    }
    // These lookups go by pet id instead of kind. Id 1005 at level 10 gives the 15 of kind 34, and
    // id 1003 the bits of kind 32; at level 5 that is 1.2 + 0.1 * 4 = 1.6.
    EXPECT_EQ(Pets::getPetPopBonusNum(1005, 10), 15.0f);
    EXPECT_EQ(floatBits(Pets::getPetPopBonusNum(1003, 10)), 0x40066666u);
    EXPECT_EQ(floatBits(Pets::getPetPopBonusNum(1003, 5)), floatBits(static_cast<float>(1.2 + 0.1 * 4)));
}

TEST_F(PetsTest, CreateOnlyForKinds29To41) {
    // 28 and 42 are the nearest values outside the range on either side.
    for (int kind : {-1, 0, 28, 42, 1000}) EXPECT_EQ(Pets::create(nullptr, kind, 1), nullptr) << kind;
    // Kind 29 can be created but has no armature, so callers must expect null even for a valid
    // kind.
    EXPECT_EQ(PetsAnimationManager::getInstance()->getPetArmature(29), nullptr);
    EXPECT_EQ(PetsAnimationManager::getInstance()->getPetArmature(42), nullptr);
    // Both position tables are indexed directly by kind.
    EXPECT_EQ(PetsAnimationManager::PETS_POSITION[35].y, -15);
    EXPECT_EQ(PetsAnimationManager::petBombPosition[41].x, -35);
}

TEST_F(PetsTest, DestroyClearsTheRoundPetOnlyWhenItIsThatPet) {
    // Created without make, since this test ends both pets itself.
    Pets* roundPet = Pets::create(nullptr, PET_CAT, 1);
    Pets::pets = roundPet;
    Pets::create(nullptr, PET_SHEEP, 1)->destory();
    EXPECT_EQ(Pets::pets, roundPet) << "another pet's end leaves the round's pet alone";
    roundPet->destory();
    EXPECT_EQ(Pets::pets, nullptr);
}

// prepareBomb loads the charges and each getBombType uses one up, returning -1 when none is left.
// The usual load is two; the lion has a third of type 16 at the end.
TEST_F(PetsTest, BombSequencesAfterAStreak) {
    auto sequence = [&](int kind) {
        Pets* p = make(kind, 1);
        p->prepareBomb();
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) out.push_back(p->getBombType());
        return out;
    };
    EXPECT_EQ(sequence(PET_NONE), (std::vector<int>{12, 12, -1, -1}));
    EXPECT_EQ(sequence(PET_CAT), (std::vector<int>{12, 12, -1, -1}));
    EXPECT_EQ(sequence(PET_PANDA), (std::vector<int>{17, 17, -1, -1}));
    EXPECT_EQ(sequence(PET_LION), (std::vector<int>{12, 12, 16, -1}));
    Pets* twice = make(PET_LION, 1);
    twice->prepareBomb();
    twice->getBombType();
    twice->prepareBomb();
    // One charge was used, leaving two. Adding would give 2 + 3 = 5, but the load is set to 3
    // again.
    EXPECT_EQ(twice->getBombCharges(), 3) << "a new streak sets the charges, it does not add";
    twice->clearPetBomb();
    EXPECT_EQ(twice->getBombType(), -1);
}

TEST_F(PetsTest, CowGivesOneSmallBombForEachNewFourthCombo) {
    loadBoard("1111111111\n");
    // The cow takes its combo from the matrix in play, so the board must be loaded before the
    // counter is set.
    PopMatrix* m = driver->matrix();
    auto* cow = static_cast<PetsCow*>(make(PET_COW, 1));
    std::vector<int> got;
    // The combo after each shot: a bomb shot leaves 4 as it was, a miss resets it, a later 4 earns one again.
    for (int combo : {1, 4, 4, 5, 8, 0, 1, 2, 3, 4}) {
        m->setNumComboErase(combo);
        got.push_back(cow->getBombType());
    }
    // A bomb comes when the combo newly reaches a multiple of four: at 4, at 8, and at 4 again
    // after the reset to 0. The second 4 in a row earns nothing.
    EXPECT_EQ(got, (std::vector<int>{-1, 16, -1, -1, 16, -1, -1, -1, -1, 16}));
    auto* seal = make(PET_SEAL, 1);
    m->setNumComboErase(4);
    EXPECT_EQ(seal->getBombType(), 12);
}

TEST_F(PetsTest, EggAndAlpacaSkills) {
    auto* egg = static_cast<PetsEgg*>(make(PET_EGG, 1));
    // Set before prepareBomb: the two special bombs of type 18 go out first, then the ordinary
    // load follows.
    egg->clearAllLeft = 2;
    egg->prepareBomb();
    // Braced lists are evaluated from left to right, so the three calls run in the written order.
    EXPECT_EQ((std::vector<int>{egg->getBombType(), egg->getBombType(), egg->getBombType()}),
              (std::vector<int>{18, 18, 12}));
    egg->clearPetBomb();
    EXPECT_EQ(egg->clearAllLeft, 0);
    EXPECT_EQ(egg->getBombType(), -1);

    // The alpaca at the warning row: a bomb at once and another as the next shot, once a round.
    auto* alpaca = new PetsAlpaca(nullptr, PET_ALPACA, 1);
    loadBoard("1111111111\n", alpaca);
    alpaca->reactToWarningLine(0);
    EXPECT_TRUE(alpaca->skillUsed);
    EXPECT_EQ(alpaca->getBombCharges(), 1);
    // Sixty frames give the bomb time to reach the throwing position.
    app->step(60);
    ASSERT_NE(driver->matrix()->throwPop, nullptr);
    EXPECT_EQ(driver->matrix()->throwPop->getType(), POP_BOMB);
    // This uses up the one charge left by the skill.
    EXPECT_EQ(alpaca->getBombType(), 12) << "the following shot is a bomb too";
    alpaca->skillUsed = true;
    // With skillUsed set, the warning line adds no charge, so the count stays at 0.
    alpaca->reactToWarningLine(0);
    EXPECT_EQ(alpaca->getBombCharges(), 0) << "never twice in a round";
}

// The rescue is spent by reactToGameOver. A tool bonus needs three things together: the player's
// switch turned on, level 10, and a pet that serves that tool.
TEST_F(PetsTest, PenguinRescuesOnceAndToolBonusesNeedTheTopLevel) {
    auto* penguin = static_cast<PetsPenguin*>(make(PET_PENGUIN, 1));
    EXPECT_TRUE(penguin->canRescueGameOver());
    penguin->reactToGameOver();
    EXPECT_FALSE(penguin->canRescueGameOver());
    EXPECT_FALSE(make(PET_CAT, 10)->canRescueGameOver());

    Player::getInstance()->setToolPowerPopEnabled(true);
    EXPECT_EQ(make(PET_SEAL, 10)->getBonusNumForTool(2), 1);
    EXPECT_EQ(make(PET_SEAL, 9)->getBonusNumForTool(2), 0);
    EXPECT_EQ(make(PET_LION, 10)->getBonusNumForTool(2), 1);
    // The lion's bonus holds for tool 2 but not for tool 5.
    EXPECT_EQ(make(PET_LION, 10)->getBonusNumForTool(5), 0);
    EXPECT_EQ(make(PET_CAT, 10)->getBonusNumForTool(2), 0);
    Player::getInstance()->setToolPowerPopEnabled(false);
    // Turning the switch off removes the bonus even at the top level.
    EXPECT_EQ(make(PET_SEAL, 10)->getBonusNumForTool(2), 0);
}
