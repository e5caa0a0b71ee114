#include "platform/desktop/bridge/DesktopBridge.h"

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/SecureRandom.h"
#include "engine/base/Sha256.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Utils/Utils.h"
#include "platform/desktop/bridge/SqliteKeyValueStore.h"

namespace {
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
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return false;
    return true;
}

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
        engine::log("DesktopBridge: cannot create the data directory %s", settings.dataDir.c_str());
        return nullptr;
    }
    std::string dir = settings.dataDir;
    if (dir.back() != '/') dir += '/';
    auto store = SqliteKeyValueStore::open(dir + settings.storeFileName);
    if (!store) return nullptr;
    return std::shared_ptr<DesktopBridge>(new DesktopBridge(settings, std::move(store)));
}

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

DesktopBridge::~DesktopBridge() = default;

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

std::string DesktopBridge::getCountry() {
    std::string locale = localeFromEnvironment();
    size_t sep = locale.find('_');
    return sep == std::string::npos ? "" : locale.substr(sep + 1);
}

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

bool DesktopBridge::getBoolForKey(const std::string& key, bool def) {
    char type = 0;
    auto v = store->read(key, &type);
    if (!v || type == kSecret) return def;
    if (*v == "1" || *v == "true") return true;
    if (*v == "0" || *v == "false") return false;
    return def;
}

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
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    return store->write(key, kFloat, buf);
}

bool DesktopBridge::setStringForKey(const std::string& key, const std::string& value) {
    return store->write(key, kString, value);
}

std::string DesktopBridge::getSecureStringForKey(const std::string& key, const std::string& def) {
    char type = 0;
    auto v = store->read(key, &type);
    if (!v || type != kSecret) return def;
    return *v;
}

bool DesktopBridge::setSecureStringForKey(const std::string& key, const std::string& value) {
    return store->write(key, kSecret, value);
}
