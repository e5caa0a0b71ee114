/*
 * Checks how Screen turns a device size and a design size into a scale, a visible design area and
 * two stretch factors, and how it sets up a view for a window. The current screen, the landscape
 * flag and the minimum aspect ratio are static, so they carry over from one init to the next.
 * Tests that change them have to put them back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/director/GLView.h"
#include "framework/Layout/Screen.h"

namespace {

struct DeviceCase {
    float width, height;
    float finalScale, designW, designH, fitX, fitY;
    const char* why;
};

TEST(ScreenTest, DesignAreaForDevices) {
    // The scale is the smaller of the two ratios, so the design rectangle fits in both directions.
    // For 720 x 1280 these are 720 / 614 = 1.172638 and 1280 / 1024 = 1.25; the first wins, the
    // height becomes 1280 / 1.172638 = 1091.556, and fitY is 1091.556 / 1024 = 1.065972.
    const DeviceCase cases[] = {
        {614, 1024, 1.0f, 614, 1024, 1, 1, "design size"},
        {1228, 2048, 2.0f, 614, 1024, 1, 1, "design aspect at double density"},
        {720, 1280, 1.172638f, 614, 1091.556f, 1, 1.065972f, "9:16 phone is taller"},
        {1080, 1920, 1.758958f, 614, 1091.556f, 1, 1.065972f, "9:16 at another density"},
        {768, 1024, 1.0f, 768, 1024, 1.250814f, 1, "3:4 tablet is wider"},
        {480, 800, 0.78125f, 614.4f, 1024, 1.000651f, 1, "slightly wider than design"},
        {800, 1280, 1.25f, 640, 1024, 1.042345f, 1, "10:16 tablet"},
        {600, 1024, 0.977199f, 614, 1047.893f, 1, 1.023333f, "narrower than design"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Screen* s = Screen::init(c.width, c.height, 614, 1024);
        ASSERT_EQ(s, Screen::getCurrentScreen());
        EXPECT_FLOAT_EQ(c.width, s->getScreenWidth());
        EXPECT_FLOAT_EQ(c.height, s->getScreenHeight());
        EXPECT_NEAR(c.finalScale, s->getFinalScale(), 1e-5);
        EXPECT_NEAR(c.designW, s->getScaledDesignedWidth(), 1e-3);
        EXPECT_NEAR(c.designH, s->getScaledDesignedHeight(), 1e-3);
        EXPECT_NEAR(c.fitX, s->getFitScreenScaleX(), 1e-6);
        EXPECT_NEAR(c.fitY, s->getFitScreenScaleY(), 1e-6);
        // The visible design area always holds the whole design rectangle.
        EXPECT_GE(s->getScaledDesignedWidth(), 614.0f - 1e-3f);
        EXPECT_GE(s->getScaledDesignedHeight(), 1024.0f - 1e-3f);
    }
    EXPECT_FALSE(Screen::IS_LANDSCAPE);
    uint32_t bits = 0;
    // The bits are compared instead of the value, because a float comparison with tolerance would
    // also accept the neighbours of 2/3.
    std::memcpy(&bits, &Screen::MIN_ASPECT_RATIO, sizeof bits);
    EXPECT_EQ(0x3F2AAAABu, bits);
}

TEST(ScreenTest, SecondInitReplacesTheFirst) {
    Screen* first = Screen::init(614, 1024, 614, 1024);
    Screen* second = Screen::init(768, 1024, 614, 1024);
    // The first pointer is compared with null and nothing else; it is not read through once
    // another screen has taken its place.
    EXPECT_NE(nullptr, first);
    EXPECT_EQ(second, Screen::getCurrentScreen());
    EXPECT_FLOAT_EQ(768.0f, Screen::getCurrentScreen()->getScaledDesignedWidth());
}

TEST(ScreenTest, LandscapeDesignSticks) {
    Screen::init(1024, 614, 1024, 614);
    EXPECT_TRUE(Screen::IS_LANDSCAPE);
    EXPECT_FLOAT_EQ(1.5f, Screen::MIN_ASPECT_RATIO);
    // The ratio follows the sticky flag and not the new sizes, so a portrait init after a
    // landscape one still gives 1.5.
    Screen::init(614, 1024, 614, 1024);
    EXPECT_TRUE(Screen::IS_LANDSCAPE) << "never set back to false";
    EXPECT_FLOAT_EQ(1.5f, Screen::MIN_ASPECT_RATIO);
    // Clearing the flag by hand and running init again is what brings the ratio back to 2/3.
    // Without this step other tests in the same process would see landscape values.
    Screen::IS_LANDSCAPE = false;
    Screen::init(614, 1024, 614, 1024);
    EXPECT_FLOAT_EQ(0.6666667f, Screen::MIN_ASPECT_RATIO);
}

TEST(ScreenTest, ViewsShowTheWholePortraitGameOnEveryFrameShape) {
    struct Case { float width, height; engine::ResolutionPolicy policy; float viewX, viewWidth; const char* why; };
    // A letterboxed view is scaled by height and centred. For 1280 x 720 the scale is 720 / 1024 =
    // 0.703125, the width 614 * 0.703125 = 431.71875, and the left edge (1280 - 431.71875) / 2 =
    // 424.140625.
    const Case cases[] = {
        {720, 1280, engine::ResolutionPolicy::NO_BORDER, 0, 720, "portrait phone fills the frame"},
        {1080, 2340, engine::ResolutionPolicy::NO_BORDER, 0, 1080, "tall phone fills the frame"},
        {1280, 720, engine::ResolutionPolicy::SHOW_ALL, 424.140625f, 431.71875f, "landscape window: letterboxed"},
        {768, 1024, engine::ResolutionPolicy::NO_BORDER, 0, 768, "3:4 tablet: a wider design area, nothing cut"},
        {2048, 1024, engine::ResolutionPolicy::SHOW_ALL, 717, 614, "2:1 window: letterboxed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::GLView* view = engine::GLView::create(engine::Size(c.width, c.height));
        Screen* screen = Screen::initForView(view, 614, 1024);
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        EXPECT_NEAR(view->getViewPortRect().origin.x, c.viewX, 0.01f);
        EXPECT_NEAR(view->getViewPortRect().size.width, c.viewWidth, 0.01f);
        // The game's design area always holds the whole design rectangle.
        EXPECT_GE(screen->getScaledDesignedWidth(), 614.0f - 1e-3f);
        EXPECT_GE(screen->getScaledDesignedHeight(), 1024.0f - 1e-3f);
        // A touch in the middle of the window is the middle of the design area.
        const engine::Point centre = view->convertToDesign(engine::Point(c.width / 2, c.height / 2));
        EXPECT_NEAR(centre.x, view->getDesignResolutionSize().width / 2, 0.5f);
        view->release();
    }
    // The last screen was made for a view that has been released by now, so it is not left behind
    // as the current one.
    Screen::destroyCurrentScreen();
}

}  // namespace
