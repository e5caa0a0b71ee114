/*
 * Fills a store with a small group of demo players and connects each new account to them. seed()
 * creates the players in a single transaction, makes them friends of one another and lets them
 * exchange gifts. welcome() later looks them up through demo_accounts and gives a newcomer
 * friends, gifts, coins and open friend requests. Both rely on the order of members(): the
 * position in that list is stored as seq and links an account back to its entry.
 */
#include "server/ServerDemo.h"

#include "server/Accounts.h"
#include "server/DemoPhoto.h"
#include "server/GiftCommands.h"
#include "server/Ranking.h"
#include "server/ServerCalendar.h"
#include "server/ServerLog.h"
#include "server/SocialCommands.h"
#include "server/StoreConnection.h"

namespace {
// Photos are keyed by the id as text, and storing a second one replaces the first.
bool storePhoto(StoreConnection& db, std::int64_t owner, const std::string& bytes) {
    auto* s = db.prepare("INSERT INTO photos (owner, data) VALUES (?1, ?2) ON CONFLICT (owner) DO UPDATE SET data=excluded.data");
    return s && s->bind(1, Accounts::toId(owner)).bindBlob(2, bytes).run();
}

// Each step runs only while ok holds, so the first failure skips the remaining writes; the caller
// has to roll back what was already written.
bool createMember(StoreConnection& db, const ServerDemo::Member& m, int seq, std::int64_t now, std::int64_t& id) {
    std::string password;
    id = Accounts::create(db, "local", "", Accounts::Device{}, now, password);
    if (id == 0) return false;
    const std::int64_t week = ServerCalendar::weekIndex(now);
    bool ok = Accounts::setName(db, id, m.name) && Accounts::setInt(db, id, Accounts::Column::Lv, m.level) &&
              Accounts::setInt(db, id, Accounts::Column::HighestScore, m.highestScore) &&
              Accounts::setInt(db, id, Accounts::Column::LastScore, m.weekScore);
    if (m.pet != 1000) ok = ok && Accounts::setPetLevel(db, id, m.pet, 1) && Accounts::setInt(db, id, Accounts::Column::Pet, m.pet);
    // A score of 0 writes no row; the ranking query reads a missing row as 0 anyway.
    if (m.weekScore > 0) ok = ok && Ranking::recordScore(db, id, week, m.weekScore, now);
    // The time is moved back by one week as well, so last_update falls inside the week the score
    // belongs to.
    if (m.lastWeekScore > 0) ok = ok && Ranking::recordScore(db, id, week - 1, m.lastWeekScore, now - ServerCalendar::WEEK);
    if (m.hasPhoto) ok = ok && storePhoto(db, id, DemoPhoto::make(std::uint32_t(seq)));
    auto* s = db.prepare("INSERT INTO demo_accounts (owner, seq) VALUES (?1, ?2)");
    return ok && s && s->bind(1, id).bind(2, std::int64_t(seq)).run();
}
}  // namespace

// The position of an entry is its seq in stores that are already seeded. Reordering the list would
// pair existing accounts with the wrong entries in welcome().
const std::vector<ServerDemo::Member>& ServerDemo::members() {
    static const std::vector<Member> list = {
        {"Mia", 12, 1010, 48200, 51800, 63400, true, true},
        {"Leo", 9, 1006, 31750, 22100, 40900, true, true},
        {"Ava", 7, 1002, 18900, 30400, 33300, true, true},
        {"Noah", 4, 1000, 0, 9800, 15600, false, true},
        {"Zoe", 5, 1004, 12600, 0, 21000, true, false},
    };
    return list;
}

std::vector<std::int64_t> ServerDemo::accountIds(StoreConnection& db) {
    std::vector<std::int64_t> ids;
    auto* s = db.prepare("SELECT owner FROM demo_accounts ORDER BY seq");
    while (s && s->step()) ids.push_back(s->columnInt(0));
    if (s) s->reset();
    return ids;
}

bool ServerDemo::seed(StoreConnection& db, std::int64_t now) {
    // A seeded store returns here without opening a transaction.
    if (!accountIds(db).empty()) return true;
    if (!db.begin()) return false;
    // Server processes starting together on one store seed it once: the first to claim the setting does.
    auto* claim = db.prepare(
        "INSERT INTO server_settings (name, value) VALUES ('demo_seeded', '1') ON CONFLICT (name) DO NOTHING");
    if (!claim || !claim->run()) {
        db.rollback();
        return false;
    }
    // Another process holds the claim, so there is nothing to write. The transaction still has to
    // be closed, and this counts as success if the rollback succeeds.
    if (db.changes() == 0) return db.rollback();
    std::vector<std::int64_t> ids;
    bool ok = true;
    for (std::size_t i = 0; ok && i < members().size(); ++i) {
        std::int64_t id = 0;
        ok = createMember(db, members()[i], int(i), now, id);
        ids.push_back(id);
    }
    // Starting j at i + 1 befriends each pair once and no player with himself: five members give
    // 10 friendships.
    for (std::size_t i = 0; ok && i < ids.size(); ++i) {
        for (std::size_t j = i + 1; ok && j < ids.size(); ++j) ok = SocialCommands::befriend(db, ids[i], ids[j], now);
    }
    // A few hearts between the demo players, so their own gift lists are not empty either.
    for (std::size_t i = 0; ok && i + 1 < ids.size(); ++i) ok = GiftCommands::give(db, Accounts::toId(ids[i]), ids[i + 1], "honey", 1, now);
    // The rollback also removes the demo_seeded claim, so a later start can try again.
    if (!ok) {
        db.rollback();
        ServerLog::line("demo accounts could not be created");
        return false;
    }
    ServerLog::line("demo: %d accounts created", int(ids.size()));
    return db.commit();
}

// In a store without demo accounts nothing is written and the result is true. No transaction is
// opened here, so undoing the steps before a failure is up to the caller.
bool ServerDemo::welcome(StoreConnection& db, std::int64_t newAccount, std::int64_t now) {
    const std::vector<std::int64_t> ids = accountIds(db);
    bool ok = true;
    int hearts = 0;
    for (std::size_t i = 0; ok && i < ids.size() && i < members().size(); ++i) {
        if (members()[i].isFriendOfNewPlayers) {
            ok = SocialCommands::befriend(db, ids[i], newAccount, now);
            // Only the first two befriended members send a gift; later ones just become friends.
            if (ok && hearts < 2) {
                ok = GiftCommands::give(db, Accounts::toId(ids[i]), newAccount, "honey", 1, now);
                ++hearts;
            }
        } else {
            // The other members leave a request instead, which gives the new player something to
            // accept until REQUEST_LIFETIME has passed.
            auto* s = db.prepare("INSERT INTO friend_requests (sender, receiver, created, expires) VALUES (?1, ?2, ?3, ?4)");
            ok = s && s->bind(1, ids[i]).bind(2, newAccount).bind(3, now).bind(4, now + SocialCommands::REQUEST_LIFETIME).run();
        }
    }
    if (ok && !ids.empty()) ok = GiftCommands::give(db, GiftCommands::SYSTEM_SENDER, newAccount, "money", WELCOME_COINS, now);
    if (!ok) ServerLog::line("demo: account %lld could not be welcomed", static_cast<long long>(newAccount));
    return ok;
}
