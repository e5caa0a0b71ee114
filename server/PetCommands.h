#pragma once

#include "server/CommandContext.h"

#include <nlohmann/json.hpp>

// Pets and boosters: levels, the selected pet, and the stored booster counts.
class PetCommands {
public:
    using json = nlohmann::ordered_json;

    static void updatePetInfo(CommandContext& ctx, const json& request, json& result);
    static void equipPet(CommandContext& ctx, const json& request, json& result);
    static void unequipPet(CommandContext& ctx, const json& request, json& result);
    static void getPets(CommandContext& ctx, const json& request, json& result);
    static void unlockPet(CommandContext& ctx, const json& request, json& result);
    static void upgradePet(CommandContext& ctx, const json& request, json& result);
    static void getBuffers(CommandContext& ctx, const json& request, json& result);
    static void updateBuffers(CommandContext& ctx, const json& request, json& result);

    static constexpr int FIRST_PET = 1001;
    static constexpr int LAST_PET = 1012;
    static constexpr int MAX_LEVEL = 10;
    // Diamonds for the level-up from level L (L = 0 … 9) of pets 1001-1004, 1005-1008 and 1009-1012.
    static int levelUpPrice(int petId, int level);
};
