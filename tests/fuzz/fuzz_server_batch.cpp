#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include <memory>

#include "server/BatchProcessor.h"
#include "server/GameServerOptions.h"
#include "server/Store.h"

// The reference server's request reader, field reads and every command (the purchase receipt of "verifyPurchase"
// among them) on a private in-memory store. An input whose first byte is even is a whole batch body; otherwise
// the rest is taken as the "cmds" of an envelope with a valid session, so the commands themselves are reached.
namespace {
using json = nlohmann::ordered_json;

struct Fixture {
    GameServerOptions options;
    std::unique_ptr<Store> store;
    BatchProcessor processor{options};
    std::string userId, session;

    Fixture() {
        std::string error;
        store = Store::open(":memory:", 1, error);
        if (!store) __builtin_trap();
        const json reg = answer(envelope("", "", R"([{"cmd":"register","reg_type":"local","fb_token":""}])"));
        userId = reg["results"][0].value("Player ID", "");
        const std::string password = reg["results"][0].value("Password", "");
        const json login = answer(envelope(
            userId, "", json::array({{{"cmd", "login"}, {"Password", password}, {"Current Data Version", "19"}}}).dump()));
        session = login["results"][0].value("sessionid", "");
        if (session.empty()) __builtin_trap();
    }
    static std::string envelope(const std::string& id, const std::string& sid, const std::string& cmds) {
        return R"({"app version":"7","sessionid":")" + sid + R"(","userid":")" + id + R"(","key":"k","cmds":)" + cmds +
               "}";
    }
    std::pair<int, std::string> process(const std::string& body) { return processor.process(*store, body, 1797811200); }
    json answer(const std::string& body) { return json::parse(process(body).second); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string body = (data[0] & 1) ? Fixture::envelope(fixture.userId, fixture.session, rest) : rest;
    const auto [status, text] = fixture.process(body);
    // Every answer is a JSON document with an "errno", whatever came in.
    const json parsed = json::parse(text, nullptr, false);
    if (status < 100 || status > 599 || !parsed.is_object() || !parsed.contains("errno")) __builtin_trap();
    return 0;
}
