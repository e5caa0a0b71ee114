#pragma once

// The social journeys' pieces: a server with the demo population (friends with scores, gifts, a friend request),
// other accounts that the test drives itself through the batch protocol over HTTP, and the design-pixel places
// (614 x 1024) of the buttons the journeys tap.

#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/Journey.h"

namespace socialjourney {

using json = nlohmann::json;

// Places a player taps (design pixels of the 614 x 1024 frame).
namespace tap {
inline constexpr const char* GIFTS = "tap 566 895\n";  // the top bar's gift frame
inline constexpr const char* GIFTS_MESSAGE_TAB = "tap 434 877\n";
inline constexpr const char* GIFTS_FIRST_ACCEPT = "tap 462 633\n";
inline constexpr const char* GIFTS_ACCEPT_ALL = "tap 307 112\n";
inline constexpr const char* GIFTS_CLOSE = "tap 562 905\n";
inline constexpr const char* ADD_FRIENDS = "tap 92 70\n";  // the ranking's add-friend button
inline constexpr const char* ADD_FRIEND_ID_BOX = "tap 347 652\n";
inline constexpr const char* ADD_FRIEND_SEND = "tap 307 452\n";
inline constexpr const char* ADD_FRIEND_CLOSE = "tap 565 750\n";
inline constexpr const char* LAST_WEEK_OK = "tap 307 212\n";
inline constexpr const char* REWARD_OK = "tap 307 187\n";
inline constexpr const char* BONUS_COLLECT = "tap 307 217\n";
inline constexpr const char* BONUS_CLOSE = "tap 569 729\n";
inline constexpr const char* RANKING_START = "tap 307 70\n";
inline constexpr const char* BOOSTERS_START = "tap 307 72\n";
inline constexpr const char* RARE_OFFER_CLOSE = "tap 433 342\n";
inline constexpr const char* RESULT_CLOSE = "tap 129 49\n";
}  // namespace tap

// Entering the ranking shows what is due: last week's ranking once a week (the demo friends scored last week, so a
// new player sees it first, without a place) or, later, today's daily bonus. Each waits for its pop-up and closes it.
inline const std::string PAST_LAST_WEEK = std::string("wait 5 until Last week's ranking\nwait 0.5\n") + tap::LAST_WEEK_OK + "wait 1\n";
inline const std::string PAST_THE_BONUS = std::string("wait 5 until 2500\nwait 0.5\n") + tap::BONUS_CLOSE + "wait 1\n";

// The other account's name, "Bea", as it travels (Base64).
inline constexpr const char* BEA = "QmVh";

// Opens the add-friend screen, types `id` (nothing when empty) and sends it.
inline std::string addFriendSteps(const std::string& id) {
    std::string steps = std::string(tap::ADD_FRIENDS) + "wait 1\n" + tap::ADD_FRIEND_ID_BOX;
    if (!id.empty()) steps += "type " + id + "\n";
    return steps + tap::ADD_FRIEND_SEND + "wait 1\n";
}

// The part of a dump that shows one node (the first line naming `node`) and everything under it ("" when absent).
inline std::string subtree(const std::string& dump, const std::string& node) {
    std::istringstream lines(dump);
    std::string out;
    size_t depth = std::string::npos;
    for (std::string line; std::getline(lines, line);) {
        const size_t indent = line.find_first_not_of(' ');
        if (depth == std::string::npos) {
            if (line.find(node) == std::string::npos) continue;
            depth = indent;
        } else if (indent <= depth) {
            break;
        }
        out += line + "\n";
    }
    return out;
}

// The height on the screen of the first node of a dump whose text is exactly `text` (-1 when none has it).
inline float labelY(const std::string& dump, const std::string& text) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        const size_t quoted = line.find(" \"" + text + "\"");
        const size_t at = line.find(" at ");
        const size_t comma = line.find(',', at);
        if (quoted == std::string::npos || at == std::string::npos || comma == std::string::npos) continue;
        return std::stof(line.substr(comma + 1));
    }
    return -1.0f;
}

// An account of the server driven by the test over HTTP, one command a batch, as a second phone would.
class ServerAccount {
public:
    explicit ServerAccount(const testsupport::JourneyServer& s) : server(s) {}

    // Registers a new local account, logs it in and names it (`nameBase64`, names travel in Base64; none when
    // empty); false (with the answers in `why`) when the server refused.
    bool create(std::string& why, const std::string& nameBase64 = "") {
        const json reg = command({{"cmd", "register"}, {"reg_type", "local"}, {"fb_token", ""}, {"Device ID", "d"},
                                  {"Device Type", "t"}, {"OS Version", "o"}, {"locale", "en_US"}});
        id = reg.value("Player ID", "");
        const json login = command({{"cmd", "login"}, {"Password", reg.value("Password", "")}, {"login_cmd", ""},
                                    {"Device ID", "d"}, {"Device Type", "t"}, {"OS Version", "o"},
                                    {"locale", "en_US"}, {"Current Data Version", "19"}});
        session = login.value("sessionid", "");
        why = reg.dump() + " " + login.dump();
        if (id.empty() || session.empty()) return false;
        if (nameBase64.empty()) return true;
        const json named = command({{"cmd", "changeName"}, {"name", nameBase64}});
        why += " " + named.dump();
        return named.value("errno", -1) == 0;
    }
    // One command's result object; an empty object when the batch failed.
    json command(const json& cmd) const {
        const json envelope = {{"app version", "19"}, {"sessionid", session}, {"userid", id}, {"key", "k"},
                               {"cmds", json::array({cmd})}};
        std::string answer;
        if (server.post("/bubble/index.php", envelope.dump(), answer) != 200) return json::object();
        const json parsed = json::parse(answer, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("results") || parsed["results"].empty()) return json::object();
        return parsed["results"][0];
    }
    // The "owner" ids of a ranking-like answer's rows, in order.
    std::vector<std::string> owners(const std::string& cmd) const {
        std::vector<std::string> out;
        const json result = command({{"cmd", cmd}});
        for (const json& row : result.value("data", json::array())) out.push_back(row.value("owner", ""));
        return out;
    }
    const std::string& getId() const { return id; }

private:
    const testsupport::JourneyServer& server;
    std::string id, session;
};

class SocialJourneyTest : public testsupport::JourneyTest {
protected:
    std::vector<std::string> serverArgs() const override { return {"--scripted", "--demo"}; }

    // A run of the game past the new player's guides: entering the ranking shows the pop-ups that are due.
    testsupport::JourneyRun play(const std::string& script) { return runScript(script, "--guide-mark -1"); }

    // Registers the desktop's guest (a --net-check run) and returns its id; later runs are a returning player.
    std::string registerPlayer() {
        const testsupport::JourneyRun check = runBubble("--net-check");
        std::smatch m;
        const std::regex re("logged in: user (\\d+)");
        EXPECT_EQ(check.exitCode, 0) << check.output;
        return std::regex_search(check.output, m, re) ? m[1].str() : std::string();
    }
    // The commands of the batches the server recorded from a user, in order.
    std::vector<std::string> commandsOf(const std::string& userId) const {
        std::string answer;
        std::vector<std::string> out;
        if (server.get("/_test/requests", answer) != 200) return out;
        const json requests = json::parse(answer, nullptr, false);
        if (!requests.is_array()) return out;
        for (const json& r : requests) {
            const json body = json::parse(r.value("body", ""), nullptr, false);
            if (!body.is_object() || body.value("userid", "") != userId || !body.contains("cmds")) continue;
            for (const json& c : body["cmds"]) out.push_back(c.value("cmd", ""));
        }
        return out;
    }
};

}  // namespace socialjourney
