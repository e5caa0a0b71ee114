/*
 * Compares the device frame with a 614 by 1024 design and scales a layer on one axis to fill it,
 * keeping the factor in GameStatus.
 */
#include "Classes/Scenes/KrUtils.h"

#include <cmath>

#include "Classes/Scenes/GameStatus.h"
#include "Classes/Utils/GameUtils.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "framework/Layer/UILayer.h"

void KrUtils::stretchToFillScreen(Layer* layer) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!layer || !view) return;
    const engine::Size frame = view->getFrameSize();
    const float w = frame.width;
    const float h = frame.height;
    if (w <= 0 || h <= 0) return;
    // Cross-multiplying compares the aspect ratios: positive means a taller frame, negative a
    // wider one. A 1080 by 1920 frame gives a vertical scale of about 1.066, a 768 by 1024 frame a
    // horizontal one of about 1.251.
    const float c = h * 614.0f - w * 1024.0f;
    if (std::fabs(c) < 0.001f) return;
    if (c > 0) {
        const float s = (614.0f / w) * h * (1.0f / 1024.0f);
        GameStatus::s_fitScreenScaleY = s;
        layer->setScaleY(s);
    } else {
        const float s = (1024.0f / h) * w / 614.0f;
        GameStatus::s_fitScreenScaleX = s;
        layer->setScaleX(s);
    }
}

// GameUtils offers the same helper for screens; it lives here with the algorithm.
void GameUtils::stretchToFillScreen(UILayer* layer) { KrUtils::stretchToFillScreen(layer); }
