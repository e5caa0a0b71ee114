#include "server/Accounts.h"

#include "engine/base/SecureRandom.h"
#include "engine/base/Sha256.h"
#include "server/FieldReader.h"
#include "server/StoreConnection.h"

namespace {
std::string hashPassword(const std::string& salt, const std::string& password) {
    engine::Sha256 h;
    h.update(salt);
    h.update(":");
    h.update(password);
    return engine::Sha256::toHex(h.finish());
}

bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= (unsigned char)(a[i] ^ b[i]);
    return diff == 0;
}

const char* columnSql(Accounts::Column c) {
    using C = Accounts::Column;
    switch (c) {
    case C::Lv: return "UPDATE accounts SET lv=?1 WHERE id=?2";
    case C::Exp: return "UPDATE accounts SET exp=?1 WHERE id=?2";
    case C::Money: return "UPDATE accounts SET money=?1 WHERE id=?2";
    case C::Crystal: return "UPDATE accounts SET crystal=?1 WHERE id=?2";
    case C::Honey: return "UPDATE accounts SET honey=?1 WHERE id=?2";
    case C::Pet: return "UPDATE accounts SET pet=?1 WHERE id=?2";
    case C::HighestScore: return "UPDATE accounts SET highest_score=?1 WHERE id=?2";
    case C::LastScore: return "UPDATE accounts SET last_score=?1 WHERE id=?2";
    case C::RecoverySt: return "UPDATE accounts SET recovery_st=?1 WHERE id=?2";
    case C::TriggerTime: return "UPDATE accounts SET trigger_time=?1 WHERE id=?2";
    case C::TriggerNum: return "UPDATE accounts SET trigger_num=?1 WHERE id=?2";
    case C::LastLogin: return "UPDATE accounts SET last_login=?1 WHERE id=?2";
    case C::LoginTime: return "UPDATE accounts SET login_time=?1 WHERE id=?2";
    case C::LoginDay: return "UPDATE accounts SET login_day=?1 WHERE id=?2";
    case C::LastWeekSeen: return "UPDATE accounts SET last_week_seen=?1 WHERE id=?2";
    }
    return nullptr;
}
}  // namespace

std::int64_t Accounts::create(StoreConnection& db, const std::string& regType, const std::string& fbId, const Device& device,
                              std::int64_t now, std::string& password) {
    password = engine::SecureRandom::hex(16);
    const std::string salt = engine::SecureRandom::hex(16);
    if (password.empty() || salt.empty()) return 0;
    // SQLite numbers accounts after the highest one (one writer); PostgreSQL draws from the column's identity,
    // which concurrent batches never share.
    auto* s = db.dialect() == StoreConnection::Dialect::Sqlite
                  ? db.prepare("INSERT INTO accounts (id, reg_type, fb_id, pw_salt, pw_hash, device_id, device_type,"
                               " os_version, locale, created) VALUES ((SELECT COALESCE(MAX(id), ?10 - 1) + 1 FROM"
                               " accounts), ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING id")
                  : db.prepare("INSERT INTO accounts (reg_type, fb_id, pw_salt, pw_hash, device_id, device_type,"
                               " os_version, locale, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING id");
    if (!s) return 0;
    s->bind(1, regType);
    if (fbId.empty()) s->bindNull(2);
    else s->bind(2, fbId);
    s->bind(3, salt).bind(4, hashPassword(salt, password)).bind(5, device.id).bind(6, device.type);
    s->bind(7, device.osVersion).bind(8, device.locale).bind(9, now);
    if (db.dialect() == StoreConnection::Dialect::Sqlite) s->bind(10, FIRST_ID);
    if (!s->step()) return 0;
    const std::int64_t id = s->columnInt(0);
    s->reset();
    return id;
}

bool Accounts::issuePassword(StoreConnection& db, std::int64_t id, std::string& password) {
    password = engine::SecureRandom::hex(16);
    const std::string salt = engine::SecureRandom::hex(16);
    if (password.empty() || salt.empty()) return false;
    auto* s = db.prepare("UPDATE accounts SET pw_salt=?1, pw_hash=?2 WHERE id=?3");
    return s && s->bind(1, salt).bind(2, hashPassword(salt, password)).bind(3, id).run() && db.changes() == 1;
}

bool Accounts::checkPassword(StoreConnection& db, std::int64_t id, const std::string& password) {
    auto* s = db.prepare("SELECT pw_salt, pw_hash FROM accounts WHERE id=?1");
    if (!s || !s->bind(1, id).step()) return false;
    const std::string salt = s->columnText(0), hash = s->columnText(1);
    s->reset();
    return sameText(hashPassword(salt, password), hash);
}

bool Accounts::exists(StoreConnection& db, std::int64_t id) {
    auto* s = db.prepare("SELECT 1 FROM accounts WHERE id=?1");
    const bool found = s && s->bind(1, id).step();
    if (s) s->reset();
    return found;
}

std::int64_t Accounts::findByFacebook(StoreConnection& db, const std::string& fbId) {
    auto* s = db.prepare("SELECT id FROM accounts WHERE fb_id=?1");
    if (!s || !s->bind(1, fbId).step()) return 0;
    const std::int64_t id = s->columnInt(0);
    s->reset();
    return id;
}

bool Accounts::bindFacebook(StoreConnection& db, std::int64_t id, const std::string& fbId) {
    auto* s = db.prepare("UPDATE accounts SET fb_id=?1, reg_type='facebook' WHERE id=?2");
    return s && s->bind(1, fbId).bind(2, id).run() && db.changes() == 1;
}

bool Accounts::load(StoreConnection& db, std::int64_t id, PlayerProfile& out) {
    auto* s = db.prepare(
        "SELECT reg_type, name, lv, exp, money, crystal, honey, pet, highest_score, last_score, recovery_st,"
        " trigger_time, trigger_num, last_login, login_time, login_day, last_week_seen FROM accounts WHERE id=?1");
    if (!s || !s->bind(1, id).step()) return false;
    out = PlayerProfile{};
    out.id = id;
    out.regType = s->columnText(0);
    out.name = s->columnText(1);
    std::int64_t* ints[] = {&out.lv, &out.exp, &out.money, &out.crystal, &out.honey, &out.pet, &out.highestScore,
                            &out.lastScore, &out.recoverySt, &out.triggerTime, &out.triggerNum, &out.lastLogin,
                            &out.loginTime, &out.loginDay, &out.lastWeekSeen};
    for (int i = 0; i < 15; ++i) *ints[i] = s->columnInt(2 + i);
    s->reset();
    auto* p = db.prepare("SELECT pet_id, level FROM pets WHERE owner=?1");
    if (!p) return false;
    p->bind(1, id);
    while (p->step()) {
        const std::int64_t pet = p->columnInt(0);
        if (pet >= 1001 && pet <= 1012) out.petLevels[std::size_t(pet - 1001)] = int(p->columnInt(1));
    }
    return !p->failed();
}

std::string Accounts::regType(StoreConnection& db, std::int64_t id) {
    auto* s = db.prepare("SELECT reg_type FROM accounts WHERE id=?1");
    if (!s || !s->bind(1, id).step()) return "";
    std::string t = s->columnText(0);
    s->reset();
    return t;
}

bool Accounts::setInt(StoreConnection& db, std::int64_t id, Column column, std::int64_t value) {
    auto* s = db.prepare(columnSql(column));
    return s && s->bind(1, value).bind(2, id).run();
}

bool Accounts::credit(StoreConnection& db, std::int64_t id, Balance balance, std::int64_t amount, std::int64_t& total) {
    static const char* const SQL[] = {
        "UPDATE accounts SET money = CASE WHEN money + ?1 > ?3 THEN ?3 ELSE money + ?1 END WHERE id=?2 RETURNING money",
        "UPDATE accounts SET crystal = CASE WHEN crystal + ?1 > ?3 THEN ?3 ELSE crystal + ?1 END WHERE id=?2"
        " RETURNING crystal",
        "UPDATE accounts SET honey = CASE WHEN honey + ?1 > ?3 THEN ?3 ELSE honey + ?1 END WHERE id=?2 RETURNING honey"};
    auto* s = db.prepare(SQL[int(balance)]);
    if (!s || !s->bind(1, amount).bind(2, id).bind(3, FieldReader::MAX_AMOUNT).step()) return false;
    total = s->columnInt(0);
    s->reset();
    return true;
}

bool Accounts::spend(StoreConnection& db, std::int64_t id, Balance balance, std::int64_t price, std::int64_t& total) {
    static const char* const SQL[] = {
        "UPDATE accounts SET money = money - ?1 WHERE id=?2 AND money >= ?1 RETURNING money",
        "UPDATE accounts SET crystal = crystal - ?1 WHERE id=?2 AND crystal >= ?1 RETURNING crystal",
        "UPDATE accounts SET honey = honey - ?1 WHERE id=?2 AND honey >= ?1 RETURNING honey"};
    total = -2;
    auto* s = db.prepare(SQL[int(balance)]);
    if (!s) return false;
    if (!s->bind(1, price).bind(2, id).step()) {
        if (!s->failed()) total = -1;
        return false;
    }
    total = s->columnInt(0);
    s->reset();
    return true;
}

bool Accounts::raiseHighestScore(StoreConnection& db, std::int64_t id, std::int64_t score) {
    auto* s = db.prepare("UPDATE accounts SET highest_score = CASE WHEN ?1 > highest_score THEN ?1 ELSE highest_score END"
                         " WHERE id=?2");
    return s && s->bind(1, score).bind(2, id).run();
}

bool Accounts::setName(StoreConnection& db, std::int64_t id, const std::string& name) {
    auto* s = db.prepare("UPDATE accounts SET name=?1 WHERE id=?2");
    return s && s->bind(1, name).bind(2, id).run();
}

bool Accounts::setDevice(StoreConnection& db, std::int64_t id, const Device& device) {
    auto* s = db.prepare("UPDATE accounts SET device_id=?1, device_type=?2, os_version=?3, locale=?4 WHERE id=?5");
    return s && s->bind(1, device.id).bind(2, device.type).bind(3, device.osVersion).bind(4, device.locale).bind(5, id).run();
}

bool Accounts::setPetLevel(StoreConnection& db, std::int64_t id, int petId, int level) {
    auto* s = db.prepare(
        "INSERT INTO pets (owner, pet_id, level) VALUES (?1, ?2, ?3)"
        " ON CONFLICT (owner, pet_id) DO UPDATE SET level=excluded.level");
    return s && s->bind(1, id).bind(2, std::int64_t(petId)).bind(3, std::int64_t(level)).run();
}

int Accounts::petLevel(StoreConnection& db, std::int64_t id, int petId) {
    auto* s = db.prepare("SELECT level FROM pets WHERE owner=?1 AND pet_id=?2");
    if (!s || !s->bind(1, id).bind(2, std::int64_t(petId)).step()) return 0;
    const int level = int(s->columnInt(0));
    s->reset();
    return level;
}

// The store keeps only a digest of each session token, so a copy of the database file opens no session.
std::string Accounts::startSession(StoreConnection& db, std::int64_t id, std::int64_t now) {
    const std::string token = engine::SecureRandom::hex(16);
    if (token.empty()) return "";
    auto* s = db.prepare(
        "INSERT INTO sessions (token, owner, created, last_seen) VALUES (?1, ?2, ?3, ?3)"
        " ON CONFLICT (owner) DO UPDATE SET token=excluded.token, created=excluded.created,"
        " last_seen=excluded.last_seen");
    if (!s || !s->bind(1, engine::Sha256::toHex(engine::Sha256::hash(token))).bind(2, id).bind(3, now).run()) return "";
    return token;
}

std::int64_t Accounts::sessionOwner(StoreConnection& db, const std::string& token, std::int64_t now,
                                    std::int64_t idleSeconds) {
    if (token.empty() || token.size() > 256) return 0;
    const std::string digest = engine::Sha256::toHex(engine::Sha256::hash(token));
    // One conditional statement: a session used within the idle time is used again now; an older one has expired.
    auto* touch = db.prepare("UPDATE sessions SET last_seen=?1 WHERE token=?2 AND last_seen>=?3");
    if (!touch || !touch->bind(1, now).bind(2, digest).bind(3, now - idleSeconds).run() || db.changes() != 1) return 0;
    auto* s = db.prepare("SELECT owner FROM sessions WHERE token=?1");
    if (!s || !s->bind(1, digest).step()) return 0;
    const std::int64_t owner = s->columnInt(0);
    s->reset();
    return owner;
}
