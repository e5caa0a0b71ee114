#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Armature;
}

// The pet animations: indexes into PetsAnimationManager::petActionName.
using PetActionType = int;
constexpr PetActionType PET_ACTION_STILL = 0;
constexpr PetActionType PET_ACTION_MOVE = 1;
constexpr PetActionType PET_ACTION_JUMP = 2;
constexpr PetActionType PET_ACTION_BOMB = 3;
constexpr PetActionType PET_ACTION_PLEASURE = 4;
constexpr PetActionType PET_ACTION_FAILURE = 5;

// How each pet kind is drawn: its armature (files, name, scale), the names of its six animations and where the
// pet and its bomb likeness sit. Stateless; every armature it hands out is new.
class PetsAnimationManager {
public:
    static constexpr int POSITION_TABLE_SIZE = 42;
    static const char* const petActionName[6];
    // Offset of the pet's holder from the shooter (only y is used), by pet kind.
    static const engine::Point PETS_POSITION[POSITION_TABLE_SIZE];
    // Offset of the pet's likeness from the centre of a pet bomb, by pet kind (times the bomb's scale).
    static const engine::Point petBombPosition[POSITION_TABLE_SIZE];

    static PetsAnimationManager* getInstance();

    // A new (autoreleased) armature of the pet kind; null for kind 29, for kinds outside 30..41 and when the
    // armature files are missing.
    engine::Armature* getPetArmature(int kind);
    // Stops the armature's own node actions and plays the animation at the given play speed.
    void doActionByName(engine::Armature* armature, PetActionType action, float speed);

    static engine::Point petPosition(int kind);
    static engine::Point bombPosition(int kind);

private:
    PetsAnimationManager();
};
