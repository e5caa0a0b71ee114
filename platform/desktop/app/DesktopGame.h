#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/director/GLView.h"
#include "engine/platform/Application.h"
#include "platform/desktop/app/DesktopOptions.h"

// The game side of the desktop program: what the Android native start-up does before the application exists (the
// Java-side stand-in over the player's data directory, the crash reporter), the options that reach the game code
// (the seed of the random streams, the game server), and the application the options ask for.
class DesktopGame {
public:
    // Runs once the runner has set the writable path (the data directory): installs the desktop bridge over the
    // data directory and the crash reporter writing into it, seeds the random streams when a seed was given and
    // points the command channel at --server. False with a message for the user when the player's data cannot be
    // opened (a damaged store file is left as it is).
    static bool prepare(const DesktopOptions& options, std::string& error);

    // The application of the options: the showcase (--showcase), the board development scene (--board-dev) or the
    // game's launch sequence. Null (after printing the reason) when prepare() fails; the runner then exits with 1.
    static std::unique_ptr<engine::Application> makeApplication(const DesktopOptions& options, engine::GLView* view);

    // --net-check: the data directory and the start-up steps of prepare(), then the server check (NetDevCheck:
    // register a guest when the profile has none, log in, print the profile) on `out`. The exit code: 0 when the
    // check passed, 1 otherwise, with the reason on `err`.
    static int runNetCheck(const DesktopOptions& options, std::ostream& out, std::ostream& err);

    // The command channel's endpoint for a --server URL: "http://host:port/path"; a missing port is the game
    // server's port, a missing (or "/") path the game server's path. Empty when the URL has no host.
    static std::string endpointForServerUrl(const std::string& url);
};
