/*
 * Maps a pet kind number to its artwork. Two tables indexed directly by kind give the positions,
 * and a third, starting at kind 30, gives the armature's name, file and scale. getPetArmature
 * registers the files and builds the armature, which can then be passed to doActionByName to start
 * one of six named animations. Kinds outside the tables yield a zero point or null.
 */
#include "Classes/Pets/PetsAnimationManager.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/Log.h"

using engine::Point;

namespace {

struct PetLook {
    const char* armature;
    const char* file;
    float scale;
};

// Kinds 30..41.
const PetLook LOOKS[12] = {
    {"cat", "Cat", 1.0f},         {"sheep", "Sheep", 1.0f},   {"hamster", "Hamster", 1.0f},
    {"owl", "Owl", 1.0f},         {"cow", "Cow", 1.0f},       {"egg", "Egg", 0.7f},
    {"penguin", "Penguin", 1.0f}, {"alpaca", "Alpaca", 1.0f}, {"seal", "Seal", 1.0f},
    {"panda", "Panda", 1.0f},     {"kingkong", "Kingkong", 0.9f}, {"lion", "Lion", 1.0f},
};

constexpr int FIRST_PET = 30;
constexpr int LAST_PET = 41;

}  // namespace

const char* const PetsAnimationManager::petActionName[6] = {"still", "move", "jump", "bomb", "pleasure", "failure"};

// Thirty empty entries pad the table so that the kind itself is the index: kind 35 reads {0, -15}.
const Point PetsAnimationManager::PETS_POSITION[POSITION_TABLE_SIZE] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {0, -20}, {0, -15}, {0, -12}, {0, -10}, {0, -7}, {0, -15}, {0, -4}, {0, -10}, {0, -20}, {0, -18}, {0, -3}, {0, -10},
};

const Point PetsAnimationManager::petBombPosition[POSITION_TABLE_SIZE] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {-5, -10}, {-7, -10}, {5, -55}, {0, -5}, {0, -10}, {-12, -5}, {0, 0}, {-12, -40}, {13, -15}, {0, -5}, {35, -15}, {-35, -20},
};

PetsAnimationManager::PetsAnimationManager() {
    engine::log("-----here petsanimgr create-----");
}

PetsAnimationManager* PetsAnimationManager::getInstance() {
    // Built on the first call only, so the constructor's log line appears once.
    static PetsAnimationManager instance;
    return &instance;
}

Point PetsAnimationManager::petPosition(int kind) {
    return kind >= 0 && kind < POSITION_TABLE_SIZE ? PETS_POSITION[kind] : Point();
}

Point PetsAnimationManager::bombPosition(int kind) {
    return kind >= 0 && kind < POSITION_TABLE_SIZE ? petBombPosition[kind] : Point();
}

engine::Armature* PetsAnimationManager::getPetArmature(int kind) {
    if (kind < FIRST_PET || kind > LAST_PET) return nullptr;
    // The range check above must come first, as this index has no check of its own: kind 35 reads
    // entry 5, the egg at scale 0.7.
    const PetLook& look = LOOKS[kind - FIRST_PET];
    std::string base = std::string("Armature/") + look.file;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
    engine::Armature* armature = engine::Armature::create(look.armature);
    if (armature) armature->setScale(look.scale);
    return armature;
}

void PetsAnimationManager::doActionByName(engine::Armature* armature, PetActionType action, float speed) {
    // The action indexes the six names, so only 0 to 5 may pass.
    if (!armature || action < 0 || action > PET_ACTION_FAILURE) return;
    armature->stopAllActions();
    armature->getAnimation()->play(petActionName[action], -1, -1, -1, 10000);
    armature->getAnimation()->setAnimationScale(speed);
}
