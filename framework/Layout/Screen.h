#pragma once

// Maps the device frame onto a design area with the device's aspect ratio that always contains the full design
// rectangle, so the view can scale it uniformly without borders. One instance is current at a time.
namespace engine {
class GLView;
}

class Screen {
public:
    // Replaces the current screen (the previous one is deleted) and returns the new one.
    static Screen* init(float width, float height, int designWidth, int designHeight);
    // The start-up step for a view: init from the view's frame and the view's design resolution with the no-border
    // policy. A frame wider than tall for a portrait design (a desktop window) instead gets the portrait design
    // area shown whole and centred, letterboxed, since the portrait game laid out sideways would be cut.
    static Screen* initForView(engine::GLView* view, int designWidth, int designHeight);
    // Null before the first init.
    static Screen* getCurrentScreen();
    // Deletes the current screen (application shutdown); getCurrentScreen() is null afterwards.
    static void destroyCurrentScreen();

    float getScreenWidth() const { return screenWidth; }
    float getScreenHeight() const { return screenHeight; }
    float getScaledDesignedWidth() const { return scaledDesignedWidth; }
    float getScaledDesignedHeight() const { return scaledDesignedHeight; }
    float getFitScreenScaleX() const { return fitScreenScaleX; }
    float getFitScreenScaleY() const { return fitScreenScaleY; }
    float getFinalScale() const { return finalScale; }

    static bool IS_LANDSCAPE;
    static float MIN_ASPECT_RATIO;

    Screen(float width, float height, int designWidth, int designHeight);

private:
    float screenWidth;
    float screenHeight;
    float scaledDesignedWidth;
    float scaledDesignedHeight;
    float fitScreenScaleX;
    float fitScreenScaleY;
    float finalScale;
};
