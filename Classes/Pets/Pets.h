#pragma once

#include <string>

#include "Classes/Board/BoardPet.h"
#include "Classes/Board/PopType.h"
#include "engine/armature/MovementEventType.h"
#include "engine/armature/SignalReceiver.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Armature;
class Node;
class NotificationObject;
class ParticleSystem;
class Sprite;
}  // namespace engine
class GameLayer;
class Pop;

using Pet_type = int;
constexpr Pet_type PET_NONE = 29;
constexpr Pet_type PET_CAT = 30;
constexpr Pet_type PET_SHEEP = 31;
constexpr Pet_type PET_HAMSTER = 32;
constexpr Pet_type PET_OWL = 33;
constexpr Pet_type PET_COW = 34;
constexpr Pet_type PET_EGG = 35;
constexpr Pet_type PET_PENGUIN = 36;
constexpr Pet_type PET_ALPACA = 37;
constexpr Pet_type PET_SEAL = 38;
constexpr Pet_type PET_PANDA = 39;
constexpr Pet_type PET_KINGKONG = 40;
constexpr Pet_type PET_LION = 41;

// The round's pet, which also owns the bear: the score factor for its favourite bubble kind, the pet bombs after
// a streak, its skill, one extra booster charge at the top level, and the bear's and the pet's animations. One
// subclass per pet kind; the round's pet is Pets::pets.
class Pets : public engine::Ref, public BoardPet, public engine::SignalReceiver {
public:
    static constexpr int PET_ID_OFFSET = 971;
    static constexpr int TOP_LEVEL = 10;
    static constexpr int FAVOR_TABLE_SIZE = 42;
    static const int petFavorPop[FAVOR_TABLE_SIZE];
    // The round's pet (one at a time), or null.
    static Pets* pets;

    // Plays the following rounds with this pet instead of the profile's (the desktop autoplay and tests); kind
    // -1 returns to the profile.
    static void setRoundPet(int kind, int level);

    // A new pet of the class for the kind (not autoreleased; end it with destory()); null outside 29..41.
    static Pets* create(GameLayer* layer, Pet_type type, int level);
    // The round's pet; made for `layer` from the profile (or the bear alone in gold rush) when there is none.
    static Pets* getPets(GameLayer* layer);
    // The factor a pet of this id and level gives its favourite kind (a temporary pet; no round may be running).
    static float getPetPopBonusNum(int petId, int level);

    // Ends the pet: stops listening, stops its callbacks and the actions that call it, and deletes it.
    void destory() override;

    float getBonusForPopType(int kind);
    int getFavorPop() const;

    // --- BoardPet ---
    int getType() const override { return type; }
    void reactToPopType(int kind) override;
    float getBonus() const override { return bonus; }
    bool getIsReadyForThrow() const override { return isReadyForThrow; }
    void prepareBomb() override;
    int getBombType() override;
    void clearPetBomb() override;
    void showInitScene(engine::Point shooter) override;
    float actionThrow(Pop* shot) override;
    float actionFetch(const char* movement) override;
    float getMovementDuration(const char* movement) const override;
    void actionSwitchPop() override;
    void actionCheer() override;
    void show() override;
    void showComboParticle(int combo) override;
    void hideComboParticle() override;

    // --- skills and round hooks ---
    virtual void reactToGameStart();
    virtual void reactToWarningLine(float);
    virtual bool canRescueGameOver() { return false; }
    virtual void reactToGameOver() {}
    virtual int getBonusNumForTool(int toolType);
    bool isTopLevel() const { return level > 9; }

    void pauseComboParticle();
    void resumeComboParticle();
    void actionShowPetInfo();
    void actionShowPetInfoDone(engine::Node* frame);
    void standStill();
    void actionGameOver();
    void doActionPetMove(int pattern, int times);
    void actionPetMoveOver();
    void hide();
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movementId);
    void notificationCallback(const engine::NotificationObject& obj);

    void setType(int t) { type = t; }
    int getLevel() const { return level; }
    void setLevel(int l) { level = l; }
    void setBonus(float b) { bonus = b; }
    void setIsReadyForThrow(bool r) { isReadyForThrow = r; }
    engine::Point getPetPosition() const { return petPosition; }
    void setPetPosition(engine::Point p) { petPosition = p; }
    int getBombCharges() const { return bombCharges; }
    engine::Sprite* getPetHolder() const { return petHolder; }
    engine::Armature* getPetArmature() const { return petArmature; }
    engine::Armature* getBear() const { return bear; }
    GameLayer* getGameLayer() const { return gameLayer; }

protected:
    Pets(GameLayer* layer, Pet_type type, int level);
    ~Pets() override;

    // The factor on the favourite kind at this pet's level (computed in double).
    virtual double favourMultiplier() const { return 1.0; }
    // The base bomb rule: two kind-12 bombs.
    int baseBombType();
    // The combo rule of the cow and the seal: the base charges first, then one `extraKind` bomb for each new
    // combo count that is a multiple of four.
    int comboBombType(int& comboMark, int extraKind);
    // Runs fn once on the next frame (on the pet's holder), or at once without a round.
    void runNextFrame(const char* key, void (Pets::*fn)(float));
    void playBear(const char* movement);

    Pet_type type;
    int level;
    float bonus = 1.0f;
    bool isReadyForThrow = false;
    engine::Point petPosition;
    int bombCharges = 0;
    GameLayer* gameLayer = nullptr;
    engine::Armature* bear = nullptr;
    engine::Armature* bearOverlay = nullptr;
    engine::Armature* petArmature = nullptr;
    engine::Sprite* petHolder = nullptr;
    engine::ParticleSystem* comboParticle1 = nullptr;
    engine::ParticleSystem* comboParticle2 = nullptr;
    engine::Sprite* comboShine = nullptr;
    engine::Node* infoFrame = nullptr;
    bool destroyed = false;

private:
    static int roundPetKind;
    static int roundPetLevel;
};
