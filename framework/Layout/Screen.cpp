/*
 * Turns a frame size and a design size into one uniform scale and a design area shaped like the
 * frame, and keeps the result as the current screen in a file-local pointer. initForView chooses
 * which frame to feed to init, then hands the resulting area to the view with the policy that
 * suits it. Each init deletes the previous Screen, so a pointer kept by a caller dangles after the
 * next init or after destroyCurrentScreen.
 */
#include "framework/Layout/Screen.h"

#include "engine/director/GLView.h"

bool Screen::IS_LANDSCAPE = false;
float Screen::MIN_ASPECT_RATIO = 0.6666667f;

namespace {
Screen* currentScreen = nullptr;
}

Screen::Screen(float width, float height, int designWidth, int designHeight) : screenWidth(width), screenHeight(height) {
    const float dw = static_cast<float>(designWidth);
    const float dh = static_cast<float>(designHeight);
    const float sx = width / dw;
    const float sy = height / dh;
    // The smaller ratio wins, so both design sides fit. A 1080x1920 frame with a 640x960 design
    // gives ratios 1.6875 and 2, hence scale 1.6875 and an area of 640 by about 1137.8.
    finalScale = sx < sy ? sx : sy;
    scaledDesignedWidth = width / finalScale;
    scaledDesignedHeight = height / finalScale;
    fitScreenScaleX = scaledDesignedWidth / dw;
    fitScreenScaleY = scaledDesignedHeight / dh;
}

Screen* Screen::init(float width, float height, int designWidth, int designHeight) {
    if (designWidth > designHeight) IS_LANDSCAPE = true;
    MIN_ASPECT_RATIO = IS_LANDSCAPE ? 1.5f : 0.6666667f;
    delete currentScreen;
    currentScreen = new Screen(width, height, designWidth, designHeight);
    return currentScreen;
}

Screen* Screen::initForView(engine::GLView* view, int designWidth, int designHeight) {
    const engine::Size frame = view->getFrameSize();
    const bool sideways = frame.width > frame.height && designWidth < designHeight;
    if (!sideways) {
        Screen* screen = init(frame.width, frame.height, designWidth, designHeight);
        view->setDesignResolutionSize(screen->getScaledDesignedWidth(), screen->getScaledDesignedHeight(),
                                      engine::ResolutionPolicy::NO_BORDER);
        return screen;
    }
    // The game sees a portrait frame of the window's height with the design's own shape.
    Screen* screen = init(frame.height * static_cast<float>(designWidth) / static_cast<float>(designHeight),
                          frame.height, designWidth, designHeight);
    // A 1920x1080 frame with a 640x960 design reaches init as 720x1080, so the area comes out as
    // 640x960, the design itself.
    view->setDesignResolutionSize(screen->getScaledDesignedWidth(), screen->getScaledDesignedHeight(),
                                  engine::ResolutionPolicy::SHOW_ALL);
    return screen;
}

Screen* Screen::getCurrentScreen() { return currentScreen; }

void Screen::destroyCurrentScreen() {
    delete currentScreen;
    currentScreen = nullptr;
}
