#pragma once

#include <functional>

namespace engine {

// The application delegate of a platform: the launch sequence and the background/foreground path. One instance
// exists at a time (the constructor registers it); the platform's entry point creates it and calls run().
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Sets up the director and runs the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised or the app left the screen: stop animation and sounds.
    virtual void applicationDidEnterBackground() = 0;
    // The app comes back.
    virtual void applicationWillEnterForeground() = 0;

    // The registered instance, or null.
    static Application* getInstance();

    // Launches (applicationDidFinishLaunching) and then runs the platform's frame loop, if one is installed, until it
    // returns; the result is the process exit code (1 when launching failed).
    int run();

    // The platform's frame loop (the desktop installs its SDL or headless loop). Empty = return after launching.
    static void setRunLoop(std::function<int(Application&)> loop);

private:
    static Application* instance;
};

}  // namespace engine
