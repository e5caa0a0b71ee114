#pragma once

#include "Classes/Board/BoardPet.h"

// The bear alone (pet kind 29): score factor 1, fixed movement lengths while the bear's armature is not loaded.
// Pet bombs are handed over by the pets; the bear alone hands over none.
class BoardBear : public BoardPet {
public:
    // Length of the bear's throw and fetch movements when its animation data is missing.
    static constexpr float DEFAULT_MOVEMENT_SECONDS = 0.4f;

    int getType() const override { return PET_NONE; }
    void reactToPopType(int) override { bonus = 1.0f; }
    float getBonus() const override { return bonus; }
    bool getIsReadyForThrow() const override { return readyForThrow; }
    void setIsReadyForThrow(bool r) { readyForThrow = r; }
    void prepareBomb() override { bombCharges = 2; }
    int getBombType() override { return -1; }
    void clearPetBomb() override { bombCharges = 0; }
    void showInitScene(engine::Point shooter) override { petPosition = shooter; }
    float actionThrow(Pop*) override { return DEFAULT_MOVEMENT_SECONDS; }
    float actionFetch(const char*) override { return DEFAULT_MOVEMENT_SECONDS; }
    float getMovementDuration(const char*) const override { return DEFAULT_MOVEMENT_SECONDS; }
    void actionSwitchPop() override {}
    void actionCheer() override {}
    void show() override {}
    void showComboParticle(int) override {}
    void hideComboParticle() override {}
    void destory() override { delete this; }

    int getBombCharges() const { return bombCharges; }
    engine::Point getPetPosition() const { return petPosition; }

protected:
    float bonus = 1.0f;
    bool readyForThrow = true;
    int bombCharges = 0;
    engine::Point petPosition;
};
