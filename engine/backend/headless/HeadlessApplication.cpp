/*
 * Wires a view and the recording renderer into the shared Director, then steps it by hand.
 */
#include "engine/backend/headless/HeadlessApplication.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"

namespace engine {

HeadlessApplication::HeadlessApplication(const Size& frameSize, const Size& designSize, ResolutionPolicy policy) {
    Director* d = Director::getInstance();
    // Clears what an earlier user left in the singleton before the new setup goes in.
    d->reset();
    view = GLView::create(frameSize);
    view->setDesignResolutionSize(designSize.width, designSize.height, policy);
    d->setOpenGLView(view);
    d->setRenderer(&renderer);
    d->setProjection(Director::Projection::k2D);
    d->setAnimationInterval(1.0 / 60.0);
}

// The body runs before the renderer member is destroyed, so the director is reset while its
// renderer still exists.
HeadlessApplication::~HeadlessApplication() { Director::getInstance()->reset(); }

void HeadlessApplication::run(int frames, float dt) {
    Director* d = Director::getInstance();
    // An end request stops the loop before the next frame; zero or negative frames run nothing.
    for (int i = 0; i < frames && !d->isEndRequested(); ++i) d->mainLoop(dt);
}

}  // namespace engine
