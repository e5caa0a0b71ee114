#pragma once

#include "server/PlayerProfile.h"

#include <cstdint>
#include <string>

class StoreConnection;

// Account records: creation, credentials, sessions and the profile columns. Passwords are random, handed out
// once and stored only as a salted SHA-256; sessions are random tokens, one live session per account.
class Accounts {
public:
    static constexpr std::int64_t FIRST_ID = 10000001;

    enum class Column { Lv, Exp, Money, Crystal, Honey, Pet, HighestScore, LastScore, RecoverySt, TriggerTime,
                        TriggerNum, LastLogin, LoginTime, LoginDay, LastWeekSeen };

    struct Device {
        std::string id, type, osVersion, locale;
    };

    // A new account; writes its fresh password into `password`. 0 on failure.
    static std::int64_t create(StoreConnection& db, const std::string& regType, const std::string& fbId, const Device& device,
                               std::int64_t now, std::string& password);
    // Replaces the account's password by a fresh random one.
    static bool issuePassword(StoreConnection& db, std::int64_t id, std::string& password);
    static bool checkPassword(StoreConnection& db, std::int64_t id, const std::string& password);

    static bool exists(StoreConnection& db, std::int64_t id);
    static std::int64_t findByFacebook(StoreConnection& db, const std::string& fbId);
    static bool bindFacebook(StoreConnection& db, std::int64_t id, const std::string& fbId);
    static bool load(StoreConnection& db, std::int64_t id, PlayerProfile& out);
    static std::string regType(StoreConnection& db, std::int64_t id);

    static bool setInt(StoreConnection& db, std::int64_t id, Column column, std::int64_t value);

    // Balances changed in one statement each, so batches running side by side never lose an update.
    enum class Balance { Money, Crystal, Honey };
    // Adds `amount` (capped at the largest balance); the new balance in `total`. False on a storage failure.
    static bool credit(StoreConnection& db, std::int64_t id, Balance balance, std::int64_t amount, std::int64_t& total);
    // Takes `price` when the balance holds it; false with `total` -1 when it does not, -2 on a storage failure.
    static bool spend(StoreConnection& db, std::int64_t id, Balance balance, std::int64_t price, std::int64_t& total);
    // Raises the all-time best score to `score` when that is higher.
    static bool raiseHighestScore(StoreConnection& db, std::int64_t id, std::int64_t score);
    static bool setName(StoreConnection& db, std::int64_t id, const std::string& name);
    static bool setDevice(StoreConnection& db, std::int64_t id, const Device& device);
    static bool setPetLevel(StoreConnection& db, std::int64_t id, int petId, int level);
    static int petLevel(StoreConnection& db, std::int64_t id, int petId);

    // Starts a new session (ending the previous one); "" on failure.
    static std::string startSession(StoreConnection& db, std::int64_t id, std::int64_t now);
    // The account of a live session (used within the last idleSeconds; the use is recorded), 0 when unknown or
    // expired.
    static std::int64_t sessionOwner(StoreConnection& db, const std::string& token, std::int64_t now,
                                     std::int64_t idleSeconds);

    static std::string toId(std::int64_t id) { return std::to_string(id); }
};
