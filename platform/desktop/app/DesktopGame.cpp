/*
 * Turns the desktop's options into a ready application or into a check of the game server. prepare
 * opens the profile, applies the developer options and sets the server; the real game, the board
 * development scene and the net check go through it, while the showcases skip it. It takes the
 * data directory from FileUtils, so the writable path must be set before. Its failures come back
 * as text in error, which the callers print.
 */
#include "platform/desktop/app/DesktopGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Classes/AppDelegate.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetDevCheck.h"
#include "Classes/Net/NetSettings.h"
#include "Classes/Platform/DevIdentityLogin.h"
#include "Classes/Player/Player.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "platform/desktop/app/BoardDevApplication.h"
#include "platform/desktop/app/DemoApplication.h"
#include "platform/desktop/app/ListShowcaseScene.h"
#include "platform/desktop/app/SocialShowcaseScene.h"
#include "platform/desktop/bridge/DesktopBridge.h"

// The application of the game's own launch sequence on the desktop.
using DesktopApplication = AppDelegate;

// Splits the URL into scheme, host, port and path and joins them again, with the default port and
// path filled in where they are missing. An empty result means that the URL cannot be used.
std::string DesktopGame::endpointForServerUrl(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return "";
    const std::string scheme = url.substr(0, schemeEnd);
    const std::string rest = url.substr(schemeEnd + 3);
    // Without a path, query or fragment this is npos, and substr(0, npos) below then takes the
    // whole rest as the authority.
    const size_t pathStart = rest.find_first_of("/?#");
    const std::string authority = rest.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "" : rest.substr(pathStart);
    // A user part before '@' is refused; it would otherwise end up in the host.
    if (authority.empty() || authority.find('@') != std::string::npos) return "";
    // The port follows the last ':' outside an IPv6 literal ("[::1]:8080").
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // In [::1] the last ':' is at 2 and the ']' at 4, so there is no port. In [::1]:8080 the ':'
    // at 5 comes after the ']', so 8080 is the port.
    const bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    std::string host = hasPort ? authority.substr(0, colon) : authority;
    // An authority such as ":8080" leaves an empty host.
    if (host.empty() || host == "[]") return "";
    std::string port = hasPort ? authority.substr(colon + 1) : std::to_string(NetSettings::SERVER_PORT);
    // A ':' with nothing behind it is an error, not a request for the default port.
    if (port.empty()) return "";
    for (char c : port)
        if (c < '0' || c > '9') return "";
    // Any other path, query or fragment is kept as given.
    if (path.empty() || path == "/") path = NetSettings::SERVER_PATH;
    return scheme + "://" + host + ":" + port + path;
}

// Steps done before a failure stay done: an unusable --server is found last, when the profile is
// already open and the guide mark may have been set.
bool DesktopGame::prepare(const DesktopOptions& options, std::string& error) {
    const std::string dir = engine::FileUtils::getInstance()->getWritablePath();
    if (!DesktopBridge::installForDataDir(dir)) {
        error = "cannot open the player's data in " + dir +
                " (the reason is logged above). Nothing was deleted: a damaged preferences.sqlite stays as it is; "
                "move it away to start with a new profile, or pass another --data-dir.";
        return false;
    }
    // These settings exist only on DesktopBridge, so they are skipped when the current bridge is
    // of another type.
    if (auto bridge = std::dynamic_pointer_cast<DesktopBridge>(PlatformBridge::current())) {
        // The stand-ins of the Java side's store, offer wall and Facebook login.
        bridge->setIdentityLogin(&DevIdentityLogin::login);
        if (!options.facebookUser.empty()) bridge->setFacebookUser(options.facebookUser);
        if (!options.storeOutcome.empty()) bridge->setStoreOutcome(options.storeOutcome);
        // 0 is passed on as an amount; a negative value leaves the bridge's own setting alone.
        if (options.offerWallAmount >= 0) bridge->setOfferWallAmount(options.offerWallAmount);
    }
    // A profile at a chosen step of the new player's guides (the first round's lessons, the menu's guides).
    if (options.guideMark != DesktopOptions::KEEP_GUIDE_MARK) Player::getInstance()->setShouldShowGuideMark(options.guideMark);
    // Crash reports are not required: a failure is logged and the start goes on.
    if (!engine::CrashReporter::initExceptionHandler(dir))
        engine::log("bubble: crash reports are not written (cannot use %s)", dir.c_str());
    if (options.hasSeed) {
        const long long seed = static_cast<long long>(options.seed);
        // The same number seeds all three random streams, so one option value fixes the start of
        // each.
        RandomManager::initRandomWithSeeds(seed, seed, seed);
        engine::log("bubble: random streams seeded with %u", options.seed);
    }
    if (!options.server.empty()) {
        const std::string endpoint = endpointForServerUrl(options.server);
        if (endpoint.empty()) {
            error = "--server: '" + options.server + "' names no host";
            return false;
        }
        CmdSender::setServerEndpoint(endpoint);
        engine::log("bubble: game server %s", endpoint.c_str());
    }
    return true;
}

std::unique_ptr<engine::Application> DesktopGame::makeApplication(const DesktopOptions& options, engine::GLView* view) {
    // The showcases return before prepare, so they open no profile and set no server.
    if (options.showcase) return std::make_unique<DemoApplication>(view);
    if (!options.socialShowcase.empty()) {
        // A copy, because the scene is made later, at launch, when options may no longer exist.
        const std::string name = options.socialShowcase;
        return std::make_unique<DemoApplication>(view, [name] { return SocialShowcaseScene::create(name); });
    }
    if (options.listShowcase)
        return std::make_unique<DemoApplication>(view, [] { return ListShowcaseScene::create(); });
    std::string error;
    if (!prepare(options, error)) {
        std::fprintf(stderr, "bubble: %s\n", error.c_str());
        // The reason is already printed; null tells the caller that there is nothing to run.
        return nullptr;
    }
    if (options.boardDev) return std::make_unique<BoardDevApplication>(view, options.shots);
    return std::make_unique<DesktopApplication>(view);
}

int DesktopGame::runNetCheck(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    const std::string dataDir = options.dataDir.empty()
                                    ? defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                    : options.dataDir;
    std::error_code ec;
    // An existing directory is no error; one that cannot be made ends the check with 1.
    fs::create_directories(dataDir, ec);
    if (ec) {
        err << "bubble: cannot create the data directory " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    // Must come before prepare, which reads this path to find the profile.
    engine::FileUtils::getInstance()->setWritablePath(fs::absolute(dataDir, ec).string() + "/");
    std::string error;
    if (!prepare(options, error)) {
        err << "bubble: " << error << "\n";
        return 1;
    }
    // prepare has already refused an unusable URL, so an empty endpoint here means that no
    // --server was given.
    const std::string endpoint = options.server.empty() ? "" : endpointForServerUrl(options.server);
    const int code = NetDevCheck::run(endpoint, out);
    // Pushes the report out before the error text, so that the two keep their order when both go
    // to one terminal.
    out.flush();
    if (code != 0) {
        err << "bubble: --net-check failed: the game server at " << CmdSender::USED_SERVER_URL.get()
            << " did not register or log in this profile (error " << code
            << "). Is bubble-server running there? Pass --server URL to check another one.\n";
        return 1;
    }
    out << "net check passed\n";
    return 0;
}
