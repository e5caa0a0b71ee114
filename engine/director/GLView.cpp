/*
 * Fits a design area into a window and turns raw pointer input into tracked touches. Changing the
 * window size or the design resolution recomputes the scales and the viewport, and both coordinate
 * conversions read those results. Touch input of every phase passes through one routine, which
 * converts positions, matches platform ids to retained touch objects and forwards the batch to the
 * TouchDispatcher. Key input goes straight to the KeypadDispatcher.
 */
#include "engine/director/GLView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/events/KeypadDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/platform/Log.h"

namespace engine {

// The design size starts equal to the frame and both scales at 1, so one window pixel is one
// design unit until a design resolution is set.
GLView::GLView(const Size& frame) : frameSize(frame), requestedDesignSize(frame), designSize(frame) {
    viewPort = Rect(0, 0, frame.width, frame.height);
}

GLView* GLView::create(const Size& frameSize) {
    auto* v = new GLView(frameSize);
    v->autorelease();
    return v;
}

GLView::~GLView() {
    for (auto& [id, touch] : activeTouches) touch->release();
}

void GLView::setFrameSize(float width, float height) {
    frameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy p) {
    // A rejected size leaves the previous size and policy in force; a zero side would become a
    // divisor in updateDesignResolution.
    if (width <= 0.0f || height <= 0.0f) {
        log("GLView: invalid design resolution %.0fx%.0f ignored", width, height);
        return;
    }
    requestedDesignSize = Size(width, height);
    policy = p;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // An empty frame keeps the last scales and viewport, because a scale of 0 would make
    // convertToDesign divide by zero.
    if (frameSize.width <= 0.0f || frameSize.height <= 0.0f) return;
    // Restart from the requested size: the FIXED policies overwrite one side of designSize, and a
    // later refit must not build on that result.
    designSize = requestedDesignSize;
    scaleX = frameSize.width / designSize.width;
    scaleY = frameSize.height / designSize.height;
    // Example: 960x640 in a 1920x1080 frame gives raw scales 2 and 1.6875. NO_BORDER uses 2 and
    // SHOW_ALL 1.6875; FIXED_HEIGHT widens the design to ceil(1137.8) = 1138, and FIXED_WIDTH sets
    // its height to 540.
    switch (policy) {
        case ResolutionPolicy::NO_BORDER:
            scaleX = scaleY = std::max(scaleX, scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX = scaleY = std::min(scaleX, scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX = scaleY;
            designSize.width = std::ceil(frameSize.width / scaleX);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY = scaleX;
            designSize.height = std::ceil(frameSize.height / scaleY);
            break;
        case ResolutionPolicy::EXACT_FIT:
            break;
    }
    // Centres the scaled area. In the same example SHOW_ALL is 1620 wide with 150 pixels left over
    // on each side, while NO_BORDER is 1280 high with its origin at y = -100.
    const float w = designSize.width * scaleX;
    const float h = designSize.height * scaleY;
    viewPort = Rect((frameSize.width - w) / 2.0f, (frameSize.height - h) / 2.0f, w, h);
}

Size GLView::getVisibleSize() const {
    if (policy == ResolutionPolicy::NO_BORDER)
        return Size(frameSize.width / scaleX, frameSize.height / scaleY);
    return designSize;
}

Point GLView::getVisibleOrigin() const {
    if (policy == ResolutionPolicy::NO_BORDER) {
        const Size v = getVisibleSize();
        // In that NO_BORDER example 540 of the 640 design units are visible in height, so the
        // origin is (0, 50).
        return Point((designSize.width - v.width) / 2.0f, (designSize.height - v.height) / 2.0f);
    }
    return Point();
}

Point GLView::convertToDesign(const Point& px) const {
    // Window y grows downwards from the top; the viewport is measured from the bottom.
    const float fromBottom = frameSize.height - px.y;
    return Point((px.x - viewPort.origin.x) / scaleX, (fromBottom - viewPort.origin.y) / scaleY);
}

Point GLView::convertToWindow(const Point& d) const {
    const float x = d.x * scaleX + viewPort.origin.x;
    const float fromBottom = d.y * scaleY + viewPort.origin.y;
    return Point(x, frameSize.height - fromBottom);
}

void GLView::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Began, count, ids, xs, ys);
}
void GLView::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Moved, count, ids, xs, ys);
}
void GLView::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Ended, count, ids, xs, ys);
}
void GLView::handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Cancelled, count, ids, xs, ys);
}

void GLView::handleTouches(Phase phase, int count, const intptr_t ids[], const float xs[], const float ys[]) {
    if (count <= 0 || !ids || !xs || !ys) return;
    std::vector<Touch*> touches;
    std::vector<Touch*> finished;
    for (int i = 0; i < count; ++i) {
        const Point view(xs[i], ys[i]);
        const Point design = convertToDesign(view);
        auto it = activeTouches.find(ids[i]);
        if (phase == Phase::Began) {
            if (it != activeTouches.end()) continue;  // already down: a duplicate begin
            if (static_cast<int>(activeTouches.size()) >= kMaxTouches) {
                log("GLView: more than %d touches, ignored", kMaxTouches);
                continue;
            }
            // The search ends below kMaxTouches: each tracked touch holds one bit, and the check
            // above left at least one free.
            int engineId = 0;
            while (usedTouchIds & (1u << engineId)) ++engineId;
            usedTouchIds |= 1u << engineId;
            Touch* t = Touch::create(engineId, design, view);
            // The map needs a reference of its own, since create returns an autoreleased touch.
            t->retain();
            activeTouches.emplace(ids[i], t);
            touches.push_back(t);
            continue;
        }
        if (it == activeTouches.end()) continue;  // never began (or already ended)
        Touch* t = it->second;
        t->setTouchInfo(t->getId(), design, view);
        touches.push_back(t);
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            // The id is free again before delegates are called, but the map's reference is given
            // up only after the dispatch, through finished.
            activeTouches.erase(it);
            usedTouchIds &= ~(1u << t->getId());
            finished.push_back(t);
        }
    }
    if (touches.empty()) return;
    TouchDispatcher* d = TouchDispatcher::getInstance();
    switch (phase) {
        case Phase::Began: d->touchesBegan(touches); break;
        case Phase::Moved: d->touchesMoved(touches); break;
        case Phase::Ended: d->touchesEnded(touches); break;
        case Phase::Cancelled: d->touchesCancelled(touches); break;
    }
    for (Touch* t : finished) t->release();
}

void GLView::cancelAllTouches() {
    if (activeTouches.empty()) return;
    std::vector<Touch*> touches;
    for (auto& [id, t] : activeTouches) touches.push_back(t);
    // Emptied before the dispatch, so a nested call from a delegate returns at once; the local
    // list now carries the references.
    activeTouches.clear();
    usedTouchIds = 0;
    TouchDispatcher::getInstance()->touchesCancelled(touches);
    for (Touch* t : touches) t->release();
}

bool GLView::handleKeyBack() { return KeypadDispatcher::getInstance()->dispatchKey(KeypadDispatcher::kTypeBackClicked); }

bool GLView::handleKeyMenu() { return KeypadDispatcher::getInstance()->dispatchKey(KeypadDispatcher::kTypeMenuClicked); }

}  // namespace engine
