#pragma once

// Accounts a test drives directly over the batch protocol, beside the program under test: one command in its
// envelope, a new local account registered and logged in. The transport is the caller's: the server's batch
// handler in-process, or an HTTP post to a running bubble-server.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>

namespace testsupport {

struct BatchAccount {
    std::string id, session;
};

class BatchClient {
public:
    // Takes an envelope's text, returns the answer's text ("" when there was none).
    using Transport = std::function<std::string(const std::string&)>;

    explicit BatchClient(Transport transport) : transport(std::move(transport)) {}

    // One command as `a`; its result object (empty when there was none).
    nlohmann::json as(const BatchAccount& a, const nlohmann::json& cmd) const {
        using nlohmann::json;
        const json envelope = {{"app version", "19"}, {"sessionid", a.session}, {"userid", a.id}, {"key", "k"},
                               {"cmds", json::array({cmd})}};
        const json answer = json::parse(transport(envelope.dump()), nullptr, false);
        if (!answer.is_object() || !answer.contains("results") || answer["results"].empty()) return json::object();
        return answer["results"][0];
    }
    // A new local account, logged in (an empty session when the server refused).
    BatchAccount newAccount() const {
        BatchAccount a;
        const nlohmann::json reg = as(a, {{"cmd", "register"}, {"reg_type", "local"}, {"fb_token", ""},
                                          {"Device ID", "d"}, {"Device Type", "t"}, {"OS Version", "o"},
                                          {"locale", "en_US"}});
        a.id = reg.value("Player ID", "");
        const nlohmann::json login = as(a, {{"cmd", "login"}, {"Password", reg.value("Password", "")},
                                            {"login_cmd", ""}, {"Device ID", "d"}, {"Device Type", "t"},
                                            {"OS Version", "o"}, {"locale", "en_US"}, {"Current Data Version", "19"}});
        a.session = login.value("sessionid", "");
        return a;
    }

private:
    Transport transport;
};

}  // namespace testsupport
