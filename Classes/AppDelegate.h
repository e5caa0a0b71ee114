#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"

// The application: the launch sequence, the background and foreground paths, and the renderer's native start-up
// that either starts the game once or restores a re-created graphics context.
class AppDelegate : public engine::Application {
public:
    // view: the window the director is given at launch (null: a headless window of the design size).
    explicit AppDelegate(engine::GLView* view = nullptr);
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    bool getWasPausedInBackground() const { return wasPausedInBackground; }

    // The renderer's native start-up with the surface size in pixels. The first call sets up the crash reporter,
    // creates the window and the delegate and runs the application (returning its exit code); a later call means
    // the graphics context was re-created: state, shaders and textures are restored, nothing is relaunched.
    static int nativeInit(int width, int height);
    // Makes the platform's window for the first start (default: the headless window).
    static void setViewFactory(std::function<engine::GLView*(int width, int height)> factory);
    // The delegate created by nativeInit, or null.
    static AppDelegate* getInstance();
    // Destroys the delegate created by nativeInit (process end).
    static void shutdown();

    static constexpr int DESIGN_WIDTH = 614;
    static constexpr int DESIGN_HEIGHT = 1024;
    static const char* const STATISTICS_URL;

private:
    static void restoreGraphicsContext();

    engine::RefPtr<engine::GLView> glView;
    bool wasPausedInBackground = false;
};
