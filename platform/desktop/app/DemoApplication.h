#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"

// The desktop's application until the game's launch sequence is wired in: fits the 614 x 1024 design area to the
// window (uniform scale, no borders, the design area keeps the window's aspect ratio) and shows the showcase round,
// or the scene that makeScene gives.
namespace engine {
class Scene;
}

class DemoApplication : public engine::Application {
public:
    explicit DemoApplication(engine::GLView* view, std::function<engine::Scene*()> makeScene = nullptr);
    ~DemoApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    engine::RefPtr<engine::GLView> view;
    std::function<engine::Scene*()> makeScene;
};
