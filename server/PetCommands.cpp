/*
 * Handles the pet and booster commands: unlocking, upgrading, equipping and listing pets, and
 * storing booster counts. unlockPet and upgradePet share readPetAndProfile, which turns the
 * request into a pet id and loads the profile, whose petLevels array is indexed by petId -
 * FIRST_PET with 0 for a locked pet. Equipping writes only the account's pet column, where 1000
 * stands for no pet. updateBuffers answers with the list that getBuffers reads, and failures are
 * reported in result.
 */
#include "server/PetCommands.h"

#include "server/Accounts.h"
#include "server/CommandErrors.h"
#include "server/FieldReader.h"
#include "server/StoreConnection.h"

namespace {
using json = nlohmann::ordered_json;
constexpr std::int64_t MAX = FieldReader::MAX_AMOUNT;
constexpr int PET_KIND_OFFSET = 971;  // pet id = kind + 971

// "pet_type" may be a pet kind (30 … 41) or a pet id (1001 … 1012).
bool readPet(FieldReader& in, const char* key, std::int64_t& petId) {
    std::int64_t v = 0;
    if (!in.integer(key, 0, 100000, v)) return false;
    // Kind 35 becomes 1006, while 1006 itself passes unchanged. Other numbers such as 500 also
    // pass and are left for the caller's range check.
    if (v >= 30 && v <= 41) v += PET_KIND_OFFSET;
    petId = v;
    return true;
}

// The request of unlockPet and upgradePet: the pet (with the accepted "unlock_type") and the player's profile.
// False with the error set in result.
bool readPetAndProfile(CommandContext& ctx, const json& request, json& result, std::int64_t& petId,
                       PlayerProfile& p) {
    FieldReader in(request, result);
    std::int64_t unlockType = 0;
    readPet(in, "pet_type", petId);
    in.optionalInteger("unlock_type", 0, 10, unlockType);
    if (!in.ok()) return false;
    // Guards the array index petId - FIRST_PET that both callers use.
    if (petId < PetCommands::FIRST_PET || petId > PetCommands::LAST_PET) {
        CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"pet_type\" names no pet");
        return false;
    }
    if (!Accounts::load(ctx.db, ctx.userId, p)) {
        CommandErrors::set(result, CommandErrors::STORAGE, "profile could not be read");
        return false;
    }
    return true;
}
}  // namespace

// Price in crystals of going from level to level + 1, or -1 for an unknown pet or a level outside
// 0 to 9.
int PetCommands::levelUpPrice(int petId, int level) {
    static constexpr int PRICES[30] = {0, 6,  9,  12, 15, 18, 21, 24, 27, 30, 0, 12, 16, 20, 28,
                                       32, 36, 40, 48, 52, 0, 40, 44, 48, 56, 60, 64, 68, 78, 86};
    if (petId < FIRST_PET || petId > LAST_PET || level < 0 || level > 9) return -1;
    // Groups of four pets share a row of ten prices. For pet 1006 at level 3, (1006 - 1001) / 4 is
    // 1, so index 1 * 10 + 3 = 13 gives 20.
    return PRICES[(petId - FIRST_PET) / 4 * 10 + level];
}

void PetCommands::updatePetInfo(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t money = 0, crystal = 0, petId = 0, level = 0;
    bool selected = false;
    in.amount("money", money);
    in.amount("crystal", crystal);
    in.integer("pet_id", FIRST_PET, LAST_PET, petId);
    in.integer("pet_level", 1, MAX_LEVEL, level);
    in.boolean("pet_selected", selected);
    // Nothing is written until the five fields have passed.
    if (!in.ok()) return;
    bool stored = Accounts::setInt(ctx.db, ctx.userId, Accounts::Column::Money, money) &&
                  Accounts::setInt(ctx.db, ctx.userId, Accounts::Column::Crystal, crystal) &&
                  Accounts::setPetLevel(ctx.db, ctx.userId, int(petId), int(level));
    // The equipped pet changes only when pet_selected is true and the earlier writes worked; false
    // leaves it as it was.
    if (stored && selected) stored = Accounts::setInt(ctx.db, ctx.userId, Accounts::Column::Pet, petId);
    if (!stored) CommandErrors::set(result, CommandErrors::STORAGE, "pet could not be stored");
}

void PetCommands::equipPet(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t petId = 0;
    if (!in.integer("pet_id", 1000, LAST_PET, petId)) return;
    // 1000 skips the ownership check, since it is the value unequipPet stores; for a real pet,
    // level 0 means not unlocked.
    if (petId != 1000 && Accounts::petLevel(ctx.db, ctx.userId, int(petId)) == 0)
        return CommandErrors::set(result, CommandErrors::REFUSED, "pet is not unlocked");
    if (!Accounts::setInt(ctx.db, ctx.userId, Accounts::Column::Pet, petId))
        CommandErrors::set(result, CommandErrors::STORAGE, "pet could not be stored");
}

void PetCommands::unequipPet(CommandContext& ctx, const json&, json& result) {
    if (!Accounts::setInt(ctx.db, ctx.userId, Accounts::Column::Pet, 1000))
        CommandErrors::set(result, CommandErrors::STORAGE, "pet could not be stored");
}

void PetCommands::getPets(CommandContext& ctx, const json&, json& result) {
    PlayerProfile p;
    if (!Accounts::load(ctx.db, ctx.userId, p)) return CommandErrors::set(result, CommandErrors::STORAGE, "pets could not be read");
    json data = json::array();
    // Locked pets are listed too, with level 0, so the client gets twelve entries in id order.
    for (int i = 0; i < 12; ++i) data.push_back({{"pet_type", FIRST_PET + i}, {"level", p.petLevels[std::size_t(i)]}});
    result["data"] = std::move(data);
}

void PetCommands::unlockPet(CommandContext& ctx, const json& request, json& result) {
    std::int64_t petId = 0;
    PlayerProfile p;
    if (!readPetAndProfile(ctx, request, result, petId, p)) return;
    int level = p.petLevels[std::size_t(petId - FIRST_PET)];
    // Unlocking an owned pet again writes nothing and answers with its present level. Either way
    // no balance changes here, so the money and crystal loaded earlier are returned.
    if (level == 0) {
        level = 1;
        if (!Accounts::setPetLevel(ctx.db, ctx.userId, int(petId), level))
            return CommandErrors::set(result, CommandErrors::STORAGE, "pet could not be stored");
    }
    result["pet_type"] = petId;
    result["level"] = level;
    result["money"] = p.money;
    result["crystal"] = p.crystal;
}

void PetCommands::upgradePet(CommandContext& ctx, const json& request, json& result) {
    std::int64_t petId = 0;
    PlayerProfile p;
    if (!readPetAndProfile(ctx, request, result, petId, p)) return;
    const int level = p.petLevels[std::size_t(petId - FIRST_PET)];
    if (level >= MAX_LEVEL) return CommandErrors::set(result, CommandErrors::REFUSED, "pet is at its highest level");
    const int price = levelUpPrice(int(petId), level);
    // The level moves only from the level read, so two upgrades at once cannot both be paid for one level.
    auto* s = ctx.db.prepare(
        "INSERT INTO pets (owner, pet_id, level) VALUES (?1, ?2, ?3)"
        " ON CONFLICT (owner, pet_id) DO UPDATE SET level=excluded.level WHERE pets.level = ?4");
    // A pet read at level 3 is written as 4 only while its row still says 3. A pet with no row is
    // inserted, and a row whose level has moved stays as it is.
    if (!s || !s->bind(1, ctx.userId).bind(2, petId).bind(3, std::int64_t(level + 1)).bind(4, std::int64_t(level)).run())
        return CommandErrors::set(result, CommandErrors::STORAGE, "pet could not be stored");
    // run also succeeds when the WHERE skips the update, so the row count reveals the lost race.
    if (ctx.db.changes() == 0) return CommandErrors::set(result, CommandErrors::REFUSED, "pet was upgraded meanwhile");
    std::int64_t crystal = 0;
    if (!Accounts::spend(ctx.db, ctx.userId, Accounts::Balance::Crystal, price, crystal)) {
        // A crystal value of -1 marks a balance that is too small, which separates a refusal from
        // a storage error.
        if (crystal == -1) return CommandErrors::set(result, CommandErrors::REFUSED, "not enough diamonds");
        return CommandErrors::set(result, CommandErrors::STORAGE, "pet could not be stored");
    }
    result["pet_type"] = petId;
    result["level"] = level + 1;
    result["money"] = p.money;
    result["crystal"] = crystal;
}

void PetCommands::getBuffers(CommandContext& ctx, const json&, json& result) {
    json data = json::array();
    auto* s = ctx.db.prepare("SELECT buffer_id, num FROM buffers WHERE owner=?1 ORDER BY buffer_id");
    if (!s) return CommandErrors::set(result, CommandErrors::STORAGE, "boosters could not be read");
    s->bind(1, ctx.userId);
    while (s->step()) data.push_back({{"buffer_id", s->columnInt(0)}, {"buffer_num", s->columnInt(1)}});
    if (s->failed()) return CommandErrors::set(result, CommandErrors::STORAGE, "boosters could not be read");
    result["data"] = std::move(data);
}

void PetCommands::updateBuffers(CommandContext& ctx, const json& request, json& result) {
    // "buffers": an array of {"buffer_id", "buffer_num"} objects or an object mapping ids to counts.
    auto it = request.find("buffers");
    if (it == request.end() || !(it->is_array() || it->is_object()))
        return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"buffers\" is not a list");
    std::vector<std::pair<std::int64_t, std::int64_t>> counts;
    auto valid = [](const json& v, std::int64_t lo, std::int64_t hi) {
        // The type is tested first, so get is not reached for text, fractions or the null that a
        // missing key yields.
        return v.is_number_integer() && v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    };
    if (it->is_array()) {
        for (const json& e : *it) {
            if (!e.is_object() || !valid(e.value("buffer_id", json()), 0, 1000) || !valid(e.value("buffer_num", json()), 0, MAX))
                return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"buffers\" holds a bad entry");
            counts.emplace_back(e["buffer_id"].get<std::int64_t>(), e["buffer_num"].get<std::int64_t>());
        }
    } else {
        for (auto e = it->begin(); e != it->end(); ++e) {
            const std::string& key = e.key();
            // One to four digits only, which also keeps std::stoll from throwing.
            const bool numeric = !key.empty() && key.size() < 5 &&
                                 key.find_first_not_of("0123456789") == std::string::npos;
            if (!numeric || !valid(*e, 0, MAX))
                return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"buffers\" holds a bad entry");
            counts.emplace_back(std::stoll(key), e->get<std::int64_t>());
        }
    }
    // The whole request has been checked before the first write, so a bad entry changes nothing.
    if (counts.size() > 64) return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"buffers\" is too long");
    // Entries are applied in order, so a repeated id keeps its last count: id 5 set to 1 and then
    // to 9 ends at 9. Boosters not named keep their stored count.
    for (const auto& [id, num] : counts) {
        auto* s = ctx.db.prepare(
            "INSERT INTO buffers (owner, buffer_id, num) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (owner, buffer_id) DO UPDATE SET num=excluded.num");
        if (!s || !s->bind(1, ctx.userId).bind(2, id).bind(3, num).run())
            return CommandErrors::set(result, CommandErrors::STORAGE, "boosters could not be stored");
    }
    // Answers with the full stored list, including boosters this request did not name.
    getBuffers(ctx, request, result);
}
