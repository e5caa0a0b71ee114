#pragma once

#include <cstdint>
#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/ResolutionPolicy.h"

namespace engine {

class Touch;

// The window: its frame size in pixels, the design resolution and how it is fitted (scale, viewport), and the
// entry points through which the platform feeds touches (window pixels, origin top-left) and keys. This class is
// the headless window; backends derive from it.
class GLView : public Ref {
public:
    // Most simultaneous touches tracked.
    static constexpr int kMaxTouches = 10;

    static GLView* create(const Size& frameSize);
    ~GLView() override;

    virtual bool isOpenGLReady() const { return true; }
    virtual void end() { ended = true; }
    bool isEnded() const { return ended; }
    virtual void swapBuffers() {}
    // Delivers pending platform events (the headless view has none).
    virtual void pollEvents() {}

    const Size& getFrameSize() const { return frameSize; }
    // Changes the window size and refits the design resolution.
    virtual void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (FIXED_WIDTH / FIXED_HEIGHT adjust one side).
    const Size& getDesignResolutionSize() const { return designSize; }
    ResolutionPolicy getResolutionPolicy() const { return policy; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    // The design area in window pixels (origin bottom-left; may extend past the window under NO_BORDER).
    const Rect& getViewPortRect() const { return viewPort; }
    // The part of the design area that is visible in the window, in design coordinates.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

    // Window pixels (origin top-left) to design coordinates (origin bottom-left) and back.
    Point convertToDesign(const Point& windowPixel) const;
    Point convertToWindow(const Point& designPoint) const;

    // Platform input; ids are the platform's pointer ids. Each new touch gets the lowest free engine id
    // (0 ... kMaxTouches - 1), freed again when it ends, so the first finger down is always id 0.
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // The back (true) or menu key; returns whether a delegate got it.
    bool handleKeyBack();
    bool handleKeyMenu();
    // Cancels every touch that is down (the view goes away or the app is paused).
    void cancelAllTouches();
    int getActiveTouchCount() const { return static_cast<int>(activeTouches.size()); }

protected:
    explicit GLView(const Size& frame);
    void updateDesignResolution();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void handleTouches(Phase phase, int count, const intptr_t ids[], const float xs[], const float ys[]);

    Size frameSize;
    Size requestedDesignSize;
    Size designSize;
    ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Rect viewPort;
    bool ended = false;
    std::map<intptr_t, Touch*> activeTouches;  // platform id -> retained touch
    uint32_t usedTouchIds = 0;                 // bit i set = engine touch id i is down
};

}  // namespace engine
