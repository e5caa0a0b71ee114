/*
 * Trades a test user's name for an access token in a single HTTP request, sent to an address built
 * from the batch endpoint in use.
 */
#include "Classes/Platform/DevIdentityLogin.h"

#include <nlohmann/json.hpp>

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/HttpTransfer.h"
#include "engine/platform/Log.h"

std::string DevIdentityLogin::loginUrlFor(const std::string& batchEndpoint) {
    const std::size_t scheme = batchEndpoint.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t path = batchEndpoint.find('/', hostStart);
    return batchEndpoint.substr(0, path) + LOGIN_PATH;
}

std::string DevIdentityLogin::login(const std::string& user) {
    const std::string url = loginUrlFor(CmdSender::USED_SERVER_URL.get());
    HttpTransfer transfer(HttpTransfer::Profile::Statistics, url);
    transfer.setBody(nlohmann::json{{"user", user}}.dump());
    const int code = transfer.perform();
    if (code != 0) {
        engine::log("Facebook login: the identity provider at %s cannot be reached (%s)", url.c_str(),
                    HttpTransfer::describe(code));
        return "";
    }
    // Parsed without exceptions: a body that is not JSON becomes a discarded value, which fails
    // is_object() and ends as a refusal.
    const auto answer = nlohmann::json::parse(transfer.getBody(), nullptr, false);
    if (transfer.getStatus() != 200 || !answer.is_object() || !answer.contains("token") || !answer["token"].is_string()) {
        engine::log("Facebook login: the identity provider refused the test user %s (HTTP %ld)", user.c_str(),
                    transfer.getStatus());
        return "";
    }
    return answer["token"].get<std::string>();
}
