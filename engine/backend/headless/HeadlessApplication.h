#pragma once

#include <cstdint>
#include <memory>

#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/base/Geometry.h"
#include "engine/director/ResolutionPolicy.h"

namespace engine {

class GLView;

// Sets up the director headless — a GL view of a frame size with a design resolution and the recording renderer —
// and steps frames. Destroying it resets the director.
class HeadlessApplication {
public:
    HeadlessApplication(const Size& frameSize = Size(614, 1024), const Size& designSize = Size(614, 1024),
                        ResolutionPolicy policy = ResolutionPolicy::NO_BORDER);
    ~HeadlessApplication();
    HeadlessApplication(const HeadlessApplication&) = delete;
    HeadlessApplication& operator=(const HeadlessApplication&) = delete;

    // Runs frames mainLoop(dt) times.
    void run(int frames, float dt = 1.0f / 60.0f);
    HeadlessRenderer& getRenderer() { return renderer; }
    GLView* getView() const { return view; }

private:
    HeadlessRenderer renderer;
    GLView* view = nullptr;
};

}  // namespace engine
