#include "platform/desktop/app/DesktopRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Classes/Net/CmdSender.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/debug/NodeTreeDump.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"
#include "platform/desktop/app/DesktopScript.h"
#include "platform/desktop/app/DesktopScriptPlayer.h"
#include "platform/desktop/app/SdlModule.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

DesktopOptions g_options;

// The system clock with a fixed seed for the random streams.
class SeededClock : public SystemClock {
public:
    explicit SeededClock(uint32_t s) : fixed(s) {}
    uint32_t seed() const override { return fixed; }

private:
    uint32_t fixed;
};

bool hasResources(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "Resources.en" / "strings.xml", ec);
}

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

const DesktopOptions& currentDesktopOptions() { return g_options; }

std::string findAssetsDir(const std::string& requested, const std::string& programPath) {
    std::error_code ec;
    if (!requested.empty()) return hasResources(requested) ? fs::absolute(requested, ec).string() : "";
    fs::path program = fs::absolute(programPath, ec);
    fs::path dir = program.parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (hasResources(dir / "Resources")) return (dir / "Resources").string();
        dir = dir.parent_path();
    }
    return "";
}

int runDesktop(const DesktopOptions& options, const std::string& programPath, const DesktopAppFactory& makeApp) {
    const auto start = std::chrono::steady_clock::now();
    g_options = options;

    DesktopScript script;
    const bool scripted = !options.script.empty();
    if (scripted) {
        std::string why;
        if (!script.load(options.script, why)) {
            std::fprintf(stderr, "bubble: %s\n", why.c_str());
            return 2;
        }
    }

    const std::string assets = findAssetsDir(options.assets, programPath);
    if (assets.empty()) {
        std::fprintf(stderr, "bubble: no generated resources found%s%s; build the `assets` target first\n",
                     options.assets.empty() ? "" : " in ", options.assets.c_str());
        return 1;
    }
    std::string dataDir = options.dataDir.empty() ? defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                                  : options.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "bubble: cannot create the data directory %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    FileUtils::getInstance()->setSearchPaths({assets});
    FileUtils::getInstance()->setWritablePath(fs::absolute(dataDir, ec).string() + "/");
    if (options.hasSeed) Clock::install(std::make_shared<SeededClock>(options.seed));

    const bool screenshot = !options.screenshot.empty();
    // A headless script that takes pictures renders offscreen instead: the pictures need pixels.
    const bool offscreen = screenshot || (options.headless && script.getHasShots());
    const bool headless = options.headless && !offscreen;
    // A script ends the run itself.
    const int frames = scripted             ? -1
                       : options.frames > 0 ? options.frames
                       : screenshot         ? 60
                       : headless           ? DesktopOptions::kDefaultHeadlessFrames
                                            : -1;
    Director* director = Director::getInstance();
    // Textures are loaded from their files' headers; the SDL renderer decodes a texture when it first uploads it
    // (and frees the memory copy), so pictures that are loaded but never drawn hold no pixels.
    TextureCache::setDecodesPixels(false);
    // However the run ends, later runs in this process (tests) find textures decoding again.
    struct DecodingRestored {
        ~DecodingRestored() { TextureCache::setDecodesPixels(true); }
    } decodingRestored;
    RefPtr<GLView> view;
    // The SDL backend, loaded only for a window or offscreen pictures; null headless.
    SdlBackend* sdl = nullptr;
    std::unique_ptr<HeadlessRenderer> headlessRenderer;
    if (headless) {
        view = RefPtr<GLView>(GLView::create(Size(static_cast<float>(options.width), static_cast<float>(options.height))));
        headlessRenderer = std::make_unique<HeadlessRenderer>();
        headlessRenderer->setRecording(false);
        director->setRenderer(headlessRenderer.get());
        // Nothing is seen headless: textures stay their sizes, particles and poses are not computed.
        director->setSkipsDrawingWork(true);
    } else {
        std::string why;
        sdl = SdlModule::load(why);
        if (!sdl) {
            std::fprintf(stderr, "bubble: %s\n", why.c_str());
            return 1;
        }
        SdlWindowOptions o;
        o.width = options.width;
        o.height = options.height;
        o.offscreen = offscreen;
        o.software = offscreen || options.software;
        // A device frame larger than the display is shrunk to fit, keeping its aspect ratio (which is what decides
        // the design area); offscreen frames keep their exact size.
        o.fitToDisplay = !offscreen;
        view = RefPtr<GLView>(sdl->createView(o));
        if (!view) {
            std::fprintf(stderr, "bubble: cannot open a window (no display? try --headless or --screenshot)\n");
            return 1;
        }
        director->setRenderer(sdl->getRenderer(view.get()));
        if (!offscreen) {
            // Without its sound module the game still plays, silently.
            std::unique_ptr<AudioEngine> audio = SdlModule::openAudio(why);
            if (audio) AudioEngine::install(std::move(audio));
            else std::fprintf(stderr, "bubble: no sound: %s\n", why.c_str());
        }
    }
    director->setOpenGLView(view.get());
    log("bubble: window ready %.1f ms after start", millisSince(start));

    int exitCode = 0;
    int framesRun = 0;
    {
        std::unique_ptr<Application> app = makeApp(view.get());
        if (!app) {
            // The factory has said why (the player's data cannot be opened, say).
            director->reset();
            AudioEngine::install(nullptr);
            return 1;
        }
        DesktopScriptPlayer::Capture capture;
        GLView* window = sdl ? view.get() : nullptr;
        if (sdl) {
            capture.request = [sdl, window] { sdl->requestCapture(window); };
            capture.write = [sdl, window](const std::string& file, std::string& why) {
                int width = 0, height = 0;
                return sdl->writeCapture(window, file, width, height, why);
            };
        }
        std::unique_ptr<DesktopScriptPlayer> player;
        if (scripted) player = std::make_unique<DesktopScriptPlayer>(script, view.get(), capture, std::cout, std::cerr);
        Application::setRunLoop([&](Application&) {
            const float interval = 1.0f / 60.0f;
            for (int frame = 0; frames < 0 || frame < frames; ++frame) {
                view->pollEvents();
                if (view->isEnded() || director->isEndRequested()) break;
                if (player && !player->beforeFrame()) {
                    // --screenshot of a script: the frame after its last step.
                    if (screenshot && player->getExitCode() == 0) {
                        sdl->requestCapture(window);
                        director->mainLoop(interval);
                        ++framesRun;
                    }
                    break;
                }
                const bool last = frames > 0 && frame == frames - 1;
                if (screenshot && last) sdl->requestCapture(window);
                // Offscreen, headless and scripted runs are deterministic: every frame advances exactly 1/60 s (a
                // scripted window still waits for the display, so a person or xdotool can follow it).
                float dt = interval;
                // In these runs the server answers between two frames: a batch sent in one frame is handled in
                // the next, whatever the network's speed, so a script sees the same screens every time.
                if (scripted || offscreen || !sdl) CmdSender::getInstance()->joinWorkers();
                if (sdl && !offscreen) {
                    const float measured = sdl->waitNextFrame(window, interval);
                    if (!scripted) dt = measured;
                }
                director->mainLoop(dt);
                ++framesRun;
                if (frame == 0)
                    log("bubble: first frame drawn %.1f ms after start (%s)", millisSince(start),
                        sdl ? sdl->getRendererName(window).c_str() : "headless");
            }
            return 0;
        });
        exitCode = app->run();
        Application::setRunLoop(nullptr);
        if (player) {
            if (!player->getIsFinished())
                std::printf("bubble: the program ended before line %d of %s\n", player->getCurrentLine(),
                            options.script.c_str());
            if (exitCode == 0) exitCode = player->getExitCode();
        }
        if (exitCode == 0 && screenshot) {
            int width = 0, height = 0;
            std::string why;
            if (!sdl->writeCapture(window, options.screenshot, width, height, why)) {
                std::fprintf(stderr, "bubble: cannot write the screenshot %s\n", options.screenshot.c_str());
                exitCode = 1;
            } else {
                std::printf("bubble: wrote %s (%d x %d)\n", options.screenshot.c_str(), width, height);
            }
        }
        if (headless) std::printf("bubble: ran %d frames headless\n", framesRun);
        if (options.dump) std::fputs(NodeTreeDump::format(NodeTreeDump::collectRunningScene()).c_str(), stdout);
        std::fflush(stdout);
        // The application goes first (it may stop sounds and release caches), then the scenes and the window.
        app.reset();
    }
    director->reset();
    director->setSkipsDrawingWork(false);
    AudioEngine::install(nullptr);
    return exitCode;
}
