#pragma once

#include "engine/base/Geometry.h"

class Pop;

// What the board asks of the round's pet: its score factor, its bombs and the bear's animations. The pets
// implement it; BoardBear is the bear alone.
class BoardPet {
public:
    static constexpr int PET_NONE = 29;

    virtual ~BoardPet() = default;

    virtual int getType() const = 0;
    // A shot of this kind is fired: sets the score factor for its bursts.
    virtual void reactToPopType(int kind) = 0;
    virtual float getBonus() const = 0;
    virtual bool getIsReadyForThrow() const = 0;

    // Pet bombs: prepared after a streak; getBombType gives the next shot's kind (12, 16, 17, 18) or -1.
    virtual void prepareBomb() = 0;
    virtual int getBombType() = 0;
    virtual void clearPetBomb() = 0;

    // Builds the bear (and the pet) beside the shooter at `shooter`.
    virtual void showInitScene(engine::Point shooter) = 0;
    // The throw by the shot's direction sector; returns the movement's length in seconds.
    virtual float actionThrow(Pop* shot) = 0;
    // The fetch movement ("L" or "R"); returns its length in seconds.
    virtual float actionFetch(const char* movement) = 0;
    // Length in seconds of a bear movement without playing it.
    virtual float getMovementDuration(const char* movement) const = 0;
    virtual void actionSwitchPop() = 0;
    virtual void actionCheer() = 0;
    virtual void show() = 0;
    virtual void showComboParticle(int combo) = 0;
    virtual void hideComboParticle() = 0;
    // Ends the pet with the board.
    virtual void destory() = 0;
};
