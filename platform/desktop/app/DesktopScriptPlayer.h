#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "platform/desktop/app/DesktopScript.h"

namespace engine {
class GLView;
}

// Plays a script against the running program: the runner calls beforeFrame() ahead of every frame, and the player
// delivers the touches and keys due, prints dumps, checks expected texts and says whether to draw another frame.
class DesktopScriptPlayer {
public:
    // How the player gets pictures: ask that the next frame be kept, and write the kept frame.
    struct Capture {
        std::function<void()> request;
        std::function<bool(const std::string& file, std::string& error)> write;
    };

    DesktopScriptPlayer(const DesktopScript& script, engine::GLView* view, Capture capture, std::ostream& out,
                        std::ostream& err);

    // Runs the steps due before the next frame; false when the script is over (its end, quit, or a failed step).
    bool beforeFrame();
    // The run's exit code so far: 0, or 1 after a failed expect or shot.
    int getExitCode() const { return exitCode; }
    bool getIsFinished() const { return next >= script.getOps().size() || finished; }
    // The line of the step that would run next (0 at the end).
    int getCurrentLine() const;

private:
    void touch(const DesktopScript::Op& op);
    void fail(const DesktopScript::Op& op, const std::string& why);
    // The failure message of an expected text that no visible label shows.
    static std::string visibleTexts();
    // Puts the autoplay player into a running round that has none yet.
    static void attachAutoplay();

    const DesktopScript& script;
    engine::GLView* view;
    Capture capture;
    std::ostream& out;
    std::ostream& err;
    std::size_t next = 0;
    int framesLeft = -1;  // of the current Frames op; -1 before it starts
    bool finished = false;
    bool autoplay = false;  // the autoplay player plays the rounds
    int exitCode = 0;
};
