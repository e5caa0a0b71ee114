#include "Classes/Scenes/Updater.h"

#include <algorithm>

#include "Classes/Net/NetworkUpdater.h"
#include "engine/director/Director.h"
#include "framework/Bridge/PlatformEvents.h"

Updater* Updater::getInstance() {
    static Updater instance;
    return &instance;
}

void Updater::onEveryFrame(float dt) {
    // Platform reports made on other threads reach the game here, on the frame loop.
    PlatformEvents::runQueued();
    NetworkUpdater::getInstance()->update();
    // A callback may add or remove callbacks; run the ones registered when the frame began and still present.
    const std::vector<Entry> snapshot = callbacks;
    for (const Entry& e : snapshot) {
        const bool present = std::any_of(callbacks.begin(), callbacks.end(),
                                         [&](const Entry& c) { return c.handle == e.handle; });
        if (present && e.callback) e.callback(dt);
    }
}

int Updater::addFrameCallback(FrameCallback callback) {
    const int handle = nextHandle++;
    callbacks.push_back({handle, std::move(callback)});
    return handle;
}

void Updater::removeFrameCallback(int handle) {
    callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(),
                                   [handle](const Entry& e) { return e.handle == handle; }),
                    callbacks.end());
}

void Updater::registerWithFrameLoop() {
    engine::Director::getInstance()->setFrameUpdater(static_cast<engine::FrameUpdater*>(this));
}
