/*
 * Registers the single application and drives its start: run launches first and enters the
 * installed loop only if that succeeded.
 */
#include "engine/platform/Application.h"

#include <utility>

#include "engine/platform/Log.h"

namespace engine {

Application* Application::instance = nullptr;

namespace {
std::function<int(Application&)>& runLoop() {
    // Built on first use, so setRunLoop works even from another file's static initialiser.
    static std::function<int(Application&)> loop;
    return loop;
}
}  // namespace

Application::Application() {
    ENGINE_ASSERT(instance == nullptr, "only one Application at a time");
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

void Application::setRunLoop(std::function<int(Application&)> loop) { runLoop() = std::move(loop); }

int Application::run() {
    if (!applicationDidFinishLaunching()) {
        log("Application: launching failed");
        return 1;
    }
    // Calling an empty std::function would throw, so 0 is returned when no loop is installed.
    return runLoop() ? runLoop()(*this) : 0;
}

}  // namespace engine
