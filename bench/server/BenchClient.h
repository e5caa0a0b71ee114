#pragma once

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A libcurl client of the batch endpoint and the envelopes the benchmarks send.
namespace bench_client {
using json = nlohmann::json;

struct Client {
    CURL* handle = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string body;
    long status = 0;          // of the last exchange; 0 when it failed below HTTP
    std::string source;       // the local address to connect from; "" = any
    long timeoutMs = 10000;

    ~Client() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
    }

    // One batch POST on this client's connection; false on a transport failure or a non-200 answer.
    bool post(const std::string& url, const std::string& payload) {
        body.clear();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        if (!source.empty()) curl_easy_setopt(handle, CURLOPT_INTERFACE, ("host!" + source).c_str());
        curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, payload.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(payload.size()));
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
            static_cast<std::string*>(u)->append(p, s * n);
            return s * n;
        });
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        status = 0;
        if (curl_easy_perform(handle) != CURLE_OK) return false;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        return status == 200 && body.find("\"errno\":0") != std::string::npos;
    }
};

struct Player {
    std::string id, password, session;
};

inline std::string envelope(const std::string& id, const std::string& session, const json& cmds) {
    const json list = cmds.is_array() ? cmds : json::array({cmds});
    return json{{"app version", "7"}, {"sessionid", session}, {"userid", id}, {"key", "bench"}, {"cmds", list}}.dump();
}

// The round result the client uploads at the end of a round.
inline json upload(int score) {
    return {{"cmd", "uploadPlayerInfo"}, {"lv", 3}, {"exp", 1300}, {"money", 7000}, {"crystal", 12}, {"pet", 1000},
            {"honey", 4}, {"last_score", score}, {"higest_score", score}, {"rank_num", 3}, {"recovery_st", 55},
            {"trigger_time", 66}, {"trigger_num", 2}, {"dt_3001", 10}, {"dt_3004", 0}, {"dt_3012", 250},
            {"dt_3011", 1}, {"dt_3010", 3}, {"dt_3013", 0}, {"dt_3014", -1}};
}

// Registers and logs in a new local player through `url`; an empty id on failure.
inline Player newPlayer(Client& c, const std::string& url) {
    Player p;
    if (!c.post(url, envelope("", "", {{"cmd", "register"}, {"reg_type", "local"}, {"fb_token", ""}}))) return p;
    const json r = json::parse(c.body)["results"][0];
    const std::string id = r["Player ID"], password = r["Password"];
    if (!c.post(url, envelope(id, "", {{"cmd", "login"}, {"Password", password}, {"Current Data Version", "19"}}))) return p;
    p.id = id;
    p.password = password;
    p.session = json::parse(c.body)["results"][0]["sessionid"];
    return p;
}

// Makes every player the friend of the next `k` players.
inline void befriendNeighbours(Client& c, const std::string& url, const std::vector<Player>& players, int k) {
    const int n = int(players.size());
    for (int i = 0; i < n; ++i) {
        for (int d = 1; d <= k && d < n; ++d) {
            const Player& a = players[std::size_t(i)];
            const Player& b = players[std::size_t((i + d) % n)];
            c.post(url, envelope(a.id, a.session, {{"cmd", "addFriend"}, {"targetid", b.id}}));
            c.post(url, envelope(b.id, b.session, {{"cmd", "addFriend"}, {"targetid", a.id}}));
        }
    }
}
}  // namespace bench_client
