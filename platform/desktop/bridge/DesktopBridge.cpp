/*
 * Gives the game its platform services on a desktop: typed settings in a SQLite store, facts about
 * the device, and local substitutes for the shop, the offer wall and the Facebook login. The
 * substitutes answer through PlatformEvents, with handlers called from the frame loop, so their
 * return value does not tell the outcome. Login work runs on a thread of its own, and standInMutex
 * guards the state it shares with the other calls. That lock is released before events are posted
 * or the login callback is run.
 */
#include "platform/desktop/bridge/DesktopBridge.h"

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/SecureRandom.h"
#include "engine/base/Signature.h"
#include "engine/base/Sha256.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/PlatformEvents.h"
#include "framework/Utils/Utils.h"
#include "platform/desktop/bridge/DevStoreSigningKey.h"
#include "platform/desktop/bridge/SqliteKeyValueStore.h"

namespace {
// Stored beside each value as its type. Reads test only for the secret tag, which keeps secret
// entries and plain ones apart; the other tags do not restrict which getter may read a value.
constexpr char kBool = 'b';
constexpr char kInt = 'i';
constexpr char kFloat = 'f';
constexpr char kString = 's';
constexpr char kSecret = 'S';

// Creates the directory (and its parents) owner-only; an existing directory is narrowed to owner-only.
bool makeOwnerOnlyDir(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash. "/home/a/b" yields "/home", "/home/a"
        // and, once no slash is left, the whole path.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // mkdir also reports EEXIST when a plain file has the name, so the final path is checked to be
    // a directory.
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // Mode 0755 leaves 055 under the mask and is narrowed to 0700. Only the last directory is
    // treated so; parents that already existed keep their mode.
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return false;
    return true;
}

// Takes the first line of the first file that has one, or returns an empty string when neither
// does.
std::string readMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    return "";
}

// "en_US.UTF-8" -> "en_US"; "C" and "POSIX" mean no locale.
std::string localeFromEnvironment() {
    // The usual POSIX precedence, with an empty variable treated as unset. "C" in LC_ALL ends the
    // search, even if LANG names a real locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string s(v);
        s = s.substr(0, s.find_first_of(".@"));
        if (s == "C" || s == "POSIX") return "";
        return s;
    }
    return "";
}

// Accepts a string only if all of it is one finite number: "1.5x" fails because parsing stops
// before the x, and "inf" fails the finite test. On failure out keeps its value. errno is cleared
// first because strtof sets it only on a range error.
bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

std::shared_ptr<DesktopBridge> DesktopBridge::create(const Settings& settings) {
    if (!makeOwnerOnlyDir(settings.dataDir)) {
        // Copied at once, since the logging call may itself change errno.
        const int reason = errno;
        engine::log("DesktopBridge: cannot use the data directory %s: %s", settings.dataDir.c_str(),
                    std::strerror(reason));
        return nullptr;
    }
    std::string dir = settings.dataDir;
    // back() needs a non-empty string, which holds because an empty directory was refused above.
    if (dir.back() != '/') dir += '/';
    auto store = SqliteKeyValueStore::open(dir + settings.storeFileName);
    if (!store) return nullptr;
    return std::shared_ptr<DesktopBridge>(new DesktopBridge(settings, std::move(store)));
}

// Uses default settings and no data directory, so what is written lasts only as long as this
// store.
bool DesktopBridge::installInMemory() {
    auto store = SqliteKeyValueStore::openInMemory();
    if (!store) return false;
    PlatformBridge::install(std::shared_ptr<DesktopBridge>(new DesktopBridge(Settings(), std::move(store))));
    return true;
}

// The bridge is created before anything is installed, so a failure leaves the current one in
// place.
bool DesktopBridge::installForDataDir(const std::string& dataDir) {
    Settings settings;
    settings.dataDir = dataDir;
    auto bridge = create(settings);
    if (!bridge) return false;
    PlatformBridge::install(bridge);
    return true;
}

DesktopBridge::DesktopBridge(Settings s, std::unique_ptr<SqliteKeyValueStore> kv)
    : settings(std::move(s)), store(std::move(kv)) {}

// The login thread uses this object, so it must finish before the members go. Destroying a
// std::thread that is still joinable would also end the program.
DesktopBridge::~DesktopBridge() { joinLogin(); }

std::string DesktopBridge::getStorePath() const { return store->getPath(); }

std::string DesktopBridge::getDeviceType() { return "desktop"; }

std::string DesktopBridge::getOsVersion() {
    struct utsname u{};
    if (::uname(&u) != 0) return "";
    return std::string(u.sysname) + " " + u.release;
}

std::string DesktopBridge::getDeviceModel() {
    struct utsname u{};
    if (::uname(&u) != 0) return "";
    return u.machine;
}

std::string DesktopBridge::getLocale() { return localeFromEnvironment(); }

// "en_US" gives "US"; a locale without an underscore gives an empty string.
std::string DesktopBridge::getCountry() {
    std::string locale = localeFromEnvironment();
    size_t sep = locale.find('_');
    return sep == std::string::npos ? "" : locale.substr(sep + 1);
}

// Computed once and kept: the first 32 hex digits of the hash. When no machine id can be read the
// result is empty and is not kept, so the next call tries again.
std::string DesktopBridge::getDeviceID() {
    if (deviceId.empty()) {
        std::string machine = readMachineId();
        if (machine.empty()) return "";
        // Derived per application, so the machine id itself is never sent anywhere.
        deviceId = engine::Sha256::hex("bubble-device:" + machine).substr(0, 32);
    }
    return deviceId;
}

std::string DesktopBridge::getNewGUID() { return engine::SecureRandom::uuidV4(); }

// Goes by the stored text, not its tag: "1", "true", "0" and "false" are understood, while a
// missing key, a secret entry or other text such as "2" gives the default.
bool DesktopBridge::getBoolForKey(const std::string& key, bool def) {
    char type = 0;
    auto v = store->read(key, &type);
    if (!v || type == kSecret) return def;
    if (*v == "1" || *v == "true") return true;
    if (*v == "0" || *v == "false") return false;
    return def;
}

// Parsed into a wider type and then range-checked, so a stored "3000000000" gives the default
// instead of wrapping round.
int DesktopBridge::getIntForKey(const std::string& key, int def) {
    char type = 0;
    auto v = store->read(key, &type);
    long long n = 0;
    if (!v || type == kSecret || !Utils::parseLong(*v, n) || n < INT32_MIN || n > INT32_MAX) return def;
    return static_cast<int>(n);
}

float DesktopBridge::getFloatForKey(const std::string& key, float def) {
    char type = 0;
    auto v = store->read(key, &type);
    float f = 0;
    if (!v || type == kSecret || !parseFloat(*v, f)) return def;
    return f;
}

std::string DesktopBridge::getStringForKey(const std::string& key, const std::string& def) {
    char type = 0;
    auto v = store->read(key, &type);
    if (!v || type == kSecret) return def;
    return *v;
}

bool DesktopBridge::setBoolForKey(const std::string& key, bool value) {
    return store->write(key, kBool, value ? "1" : "0");
}

bool DesktopBridge::setIntForKey(const std::string& key, int value) {
    return store->write(key, kInt, std::to_string(value));
}

bool DesktopBridge::setFloatForKey(const std::string& key, float value) {
    char buf[32];
    // Nine significant digits are enough to get the same float back: 0.1f is written as
    // "0.100000001". An infinity or NaN would be stored as text that parseFloat refuses, so
    // reading it gives the default.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    return store->write(key, kFloat, buf);
}

bool DesktopBridge::setStringForKey(const std::string& key, const std::string& value) {
    return store->write(key, kString, value);
}

// The mirror image of the plain getters: an entry without the secret tag counts as missing here.
std::string DesktopBridge::getSecureStringForKey(const std::string& key, const std::string& def) {
    char type = 0;
    auto v = store->read(key, &type);
    if (!v || type != kSecret) return def;
    return *v;
}

bool DesktopBridge::setSecureStringForKey(const std::string& key, const std::string& value) {
    return store->write(key, kSecret, value);
}

// --- The stand-ins for the store, the offer wall and the Facebook login ---

namespace {
constexpr const char* kPackageId = "com.lumo.bubble";
constexpr const char* kOutcomeOk = "ok";
// These two words serve both as shop outcomes and as special Facebook user names that make a login
// end without a token.
constexpr const char* kCancel = "cancel";
constexpr const char* kFail = "fail";

const char* const kProducts[] = {"diamond20",      "diamond65",      "diamond135",     "diamond300",
                                 "diamond500",     "diamond850",     "pad_extraItem1", "pad_extraItem2",
                                 "pad_extraItem3", "pad_extraItem4", "pad_extraItem5", "pad_extraItem6"};
const char* const kPrices[] = {"$0.99", "$4.99", "$9.99", "$22.99", "$43.99", "$59.99"};

bool knownProduct(const std::string& id) {
    for (const char* p : kProducts) {
        if (id == p) return true;
    }
    return false;
}
}  // namespace

// Both strings are copied into the posted function, because the caller's purchase may be gone by
// the time the frame loop runs it. The receiver is looked up at that moment, not now.
void DesktopBridge::deliverPurchase(const OwnedPurchase& purchase) {
    PlatformEvents::postToFrameLoop([json = purchase.json, signature = purchase.signature] {
        PlatformEvents& events = PlatformEvents::get();
        if (events.onBuyItemFinished) events.onBuyItemFinished(json, signature);
        else engine::log("test store: no receiver for the purchase, it stays unconsumed");
    });
}

// Posts the price list first and the purchases still owed after it. Those are copied under the
// lock and delivered once it is released.
bool DesktopBridge::initPurchase() {
    std::vector<OwnedPurchase> owned;
    {
        std::lock_guard<std::mutex> lock(standInMutex);
        for (const auto& [token, p] : unconsumed) owned.push_back(p);
    }
    PlatformEvents::postToFrameLoop([] {
        PlatformEvents& events = PlatformEvents::get();
        if (events.onQueryInventoryStarted) events.onQueryInventoryStarted();
        for (std::size_t i = 0; i < std::size(kProducts); ++i) {
            // There are fewer prices than products, so the index wraps: product 6,
            // "pad_extraItem1", gets price 0, "$0.99".
            if (events.onSkuPrice) events.onSkuPrice(kProducts[i], kPrices[i % std::size(kPrices)]);
        }
        if (events.onQueryInventoryFinished) events.onQueryInventoryFinished(true);
    });
    // A store hands over again what was bought but never consumed (its answer was lost, the game ended).
    for (const OwnedPurchase& p : owned) deliverPurchase(p);
    return true;
}

// Returns true on every path, so the result does not mean that something was bought. An unknown
// product, a cancelled or failed outcome and a failed signing are only logged and raise no event.
bool DesktopBridge::purchaseItem(const std::string& productId) {
    std::string outcome;
    {
        std::lock_guard<std::mutex> lock(standInMutex);
        outcome = settings.storeOutcome;
    }
    if (!knownProduct(productId)) {
        engine::log("test store: no product %s", productId.c_str());
        return true;
    }
    if (outcome != kOutcomeOk) {
        // The store's flow ends without a purchase: nothing is delivered, nothing charged.
        engine::log("test store: purchase of %s %s", productId.c_str(),
                    outcome == kCancel ? "cancelled by the player" : "failed");
        return true;
    }
    nlohmann::ordered_json data;
    // The token appears in the JSON and is also the key in unconsumed, which is how a later
    // confirmation finds this purchase.
    const std::string token = engine::SecureRandom::hex(16);
    data["orderId"] = "DEV." + engine::SecureRandom::uuidV4();
    data["packageName"] = kPackageId;
    data["productId"] = productId;
    data["purchaseTime"] = engine::Clock::get().nowMillis();
    data["purchaseState"] = 0;
    data["purchaseToken"] = token;
    OwnedPurchase purchase;
    purchase.json = data.dump();
    // The signature covers exactly these bytes. The dumped text must travel unchanged with it, as
    // writing the JSON again with other spacing or key order would no longer match.
    purchase.signature = engine::Signature::signBase64(DEV_STORE_SIGNING_KEY, purchase.json);
    if (token.empty() || purchase.signature.empty()) {
        engine::log("test store: the purchase of %s could not be signed", productId.c_str());
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(standInMutex);
        // Recorded before delivery, so that a confirmation finds the entry and an unanswered
        // purchase can be offered again by initPurchase.
        unconsumed[token] = purchase;
    }
    engine::log("test store: %s bought", productId.c_str());
    deliverPurchase(purchase);
    return true;
}

// The token alone decides what is removed; the product id is used only in the log. Confirming the
// same token twice logs a message and still returns true.
bool DesktopBridge::confirmPurchaseOnline(const std::string& productId, const std::string& token) {
    std::lock_guard<std::mutex> lock(standInMutex);
    if (unconsumed.erase(token) == 0) engine::log("test store: no unconsumed purchase of %s to consume", productId.c_str());
    return true;
}

std::size_t DesktopBridge::getUnconsumedPurchaseCount() const {
    std::lock_guard<std::mutex> lock(standInMutex);
    return unconsumed.size();
}

bool DesktopBridge::setOfferWallUserID(const std::string&) { return true; }

bool DesktopBridge::showOffers() {
    int amount = 0;
    {
        std::lock_guard<std::mutex> lock(standInMutex);
        amount = settings.offerWallAmount;
    }
    engine::log("test offer wall: %d diamonds earned", amount);
    // The amount is captured by value, so a later setOfferWallAmount does not alter a reward
    // already posted.
    PlatformEvents::postToFrameLoop([amount] {
        PlatformEvents& events = PlatformEvents::get();
        if (events.onOfferWallReward) events.onOfferWallReward(amount);
    });
    return true;
}

bool DesktopBridge::facebookLogin() {
    // Waits for an earlier login to end, since assigning to a joinable std::thread would end the
    // program. A second call can therefore block its caller until the first is done.
    joinLogin();
    std::string user;
    IdentityLogin login;
    {
        std::lock_guard<std::mutex> lock(standInMutex);
        user = settings.facebookUser;
        // The thread works on copies of the user and the callback, so the setters may change both
        // while a login is running; the change counts from the next one.
        login = identityLogin;
    }
    loginThread = std::thread([this, user, login] {
        std::string token;
        // The callback runs without the lock, so a slow provider does not hold up facebookGetToken
        // or the setters. Cancel, fail and a missing callback all leave the token empty.
        if (user != kCancel && user != kFail && login) token = login(user);
        {
            std::lock_guard<std::mutex> lock(standInMutex);
            // Stored before the event is posted, so a success handler can already fetch it. A
            // login that fails replaces an earlier token with an empty one.
            facebookToken = token;
        }
        if (token.empty()) {
            engine::log("desktop Facebook login: %s", user == kCancel ? "cancelled"
                                                      : user == kFail ? "failed"
                                                                      : "the identity provider refused the user");
        }
        // Captures only the result and not this, so it can still run after the bridge is gone.
        PlatformEvents::postToFrameLoop([ok = !token.empty()] {
            PlatformEvents& events = PlatformEvents::get();
            auto& report = ok ? events.onFacebookLoginSuccess : events.onFacebookLoginFailed;
            if (report) report();
        });
    });
    return true;
}

// The closed event is posted even when there was no token to clear.
bool DesktopBridge::facebookLogout() {
    {
        std::lock_guard<std::mutex> lock(standInMutex);
        facebookToken.clear();
    }
    PlatformEvents::postToFrameLoop([] {
        PlatformEvents& events = PlatformEvents::get();
        if (events.onFacebookSessionClosed) events.onFacebookSessionClosed();
    });
    return true;
}

std::string DesktopBridge::facebookGetToken() {
    std::lock_guard<std::mutex> lock(standInMutex);
    return facebookToken;
}

bool DesktopBridge::contactUsEmail(const std::string& text) {
    engine::log("contact us: a mail to support would open with %zu characters", text.size());
    return true;
}

void DesktopBridge::setIdentityLogin(IdentityLogin login) {
    std::lock_guard<std::mutex> lock(standInMutex);
    identityLogin = std::move(login);
}

void DesktopBridge::setFacebookUser(const std::string& user) {
    std::lock_guard<std::mutex> lock(standInMutex);
    settings.facebookUser = user;
}

// "ok" lets purchases through. Any other text stops them, and only "cancel" is logged as the
// player's own choice.
void DesktopBridge::setStoreOutcome(const std::string& outcome) {
    std::lock_guard<std::mutex> lock(standInMutex);
    settings.storeOutcome = outcome;
}

void DesktopBridge::setOfferWallAmount(int amount) {
    std::lock_guard<std::mutex> lock(standInMutex);
    settings.offerWallAmount = amount;
}

// Must not be called with standInMutex held: the login thread needs that lock to store its token,
// and both sides would wait for ever. Without a running or unjoined thread it does nothing.
void DesktopBridge::joinLogin() {
    if (loginThread.joinable()) loginThread.join();
}
