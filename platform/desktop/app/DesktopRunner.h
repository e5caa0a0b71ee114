#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/director/GLView.h"
#include "engine/platform/Application.h"
#include "platform/desktop/app/DesktopOptions.h"

// Makes the application the desktop runs, for the window it was given; null when it cannot (the factory prints
// why) and the program exits with 1.
using DesktopAppFactory = std::function<std::unique_ptr<engine::Application>(engine::GLView* view)>;

// Runs the desktop program: resource and data folders, the window (SDL, offscreen or headless), audio, the
// application and the frame loop, and the screenshot. Returns the process exit code.
int runDesktop(const DesktopOptions& options, const std::string& programPath, const DesktopAppFactory& makeApp);

// The resource tree: `requested` when given, else "Resources" beside the program or one folder up; empty when
// none holds the generated strings file.
std::string findAssetsDir(const std::string& requested, const std::string& programPath);

// The options of the running program (the server URL and seed for the game code).
const DesktopOptions& currentDesktopOptions();
