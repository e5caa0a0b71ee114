#pragma once

#include <string>
#include <type_traits>

#include "engine/base/Geometry.h"
#include "framework/Layer/UILayer.h"

namespace engine {
class ClippingNode;
class LabelBMFont;
class LayerColor;
class Node;
class Scene;
}  // namespace engine
class GameLayer;
class ScaleMenuItemSprite;

// A guide: the screen darkened around a highlighted hole, a hint text in a box and a mascot. Its only control
// is the hole; pressing it completes the guide (the callback runs on the target) and removes the layer.
class GuideBaseLayer : public UILayer {
public:
    using LayerCallback = void (Layer::*)();
    using SceneCallback = void (engine::Scene::*)();

    static constexpr int HOLE_CIRCLE = 0;
    static constexpr int HOLE_RECT = 1;
    static constexpr int DIM_OPACITY = 150;
    static constexpr float HINT_SCALE = 0.85f;

    static GuideBaseLayer* create();
    static GuideBaseLayer* create(GameLayer* round);
    virtual bool init(GameLayer* round);
    void onEnter() override;
    // The back key is consumed and ignored while a guide shows.
    bool onKeyBackClicked() override { return true; }

    void setParameters(Layer* target, LayerCallback callback, std::string text, int shape);
    void setParameters(engine::Scene* target, SceneCallback callback, std::string text, int shape);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Layer, T> && !std::is_same_v<Layer, T>>>
    void setParameters(T* target, void (T::*callback)(), std::string text, int shape) {
        setParameters(static_cast<Layer*>(target), static_cast<LayerCallback>(callback), std::move(text), shape);
    }
    // Placement rules of the hint box, the mascot and the hole (see placeByLayoutType).
    void setLayoutType(int hint, int image, int hole);
    // Where the hint box, the mascot and the hole go (x, y, width, height); also records the hole size.
    void setLayout(const engine::Rect& hint, const engine::Rect& image, const engine::Rect& hole);
    void setImages(const char* picture);

    // The hole button: completes a menu guide.
    void okBtnCallback(engine::Ref* sender);
    void removeThis();

    // Puts the node by layout type (0 ... 28) with the rect's origin as the offset from its parent.
    static void placeByLayoutType(engine::Node* node, int type, const engine::Rect& rect);
    // The hole in window coordinates (after the layer was laid out).
    engine::Rect getHoleWorldRect() const;
    bool isInHole(engine::Point worldPoint) const;

    Layer* getTargetLayer() const { return targetLayer; }
    GameLayer* getRound() const { return round; }
    const std::string& getText() const { return text; }
    int getHoleShape() const { return holeShape; }
    engine::Size getHoleSize() const { return holeSize; }
    ScaleMenuItemSprite* getHoleButton() const { return holeButton; }
    engine::Node* getHintBox() const { return hintBox; }
    engine::Node* getImageHolder() const { return imageHolder; }
    bool getIsCompleted() const { return completed; }

protected:
    GuideBaseLayer() = default;
    // Runs the callback on its target once.
    void complete();

    LayerCallback callback = nullptr;
    SceneCallback sceneCallback = nullptr;
    Layer* targetLayer = nullptr;
    engine::Scene* targetScene = nullptr;
    GameLayer* round = nullptr;
    engine::ClippingNode* clippingNode = nullptr;
    engine::Node* stencil = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    engine::Node* hintBox = nullptr;
    engine::LabelBMFont* hintText = nullptr;
    ScaleMenuItemSprite* holeButton = nullptr;
    engine::Node* holeSprite = nullptr;
    engine::Node* imageHolder = nullptr;
    engine::Node* image = nullptr;
    engine::Node* holeFrame = nullptr;
    engine::Rect hintRect;
    engine::Rect imageRect;
    engine::Rect holeRect;
    engine::Size holeSize;
    std::string text;
    std::string imageName = "wee_default.png";
    int holeShape = HOLE_RECT;
    int hintLayoutType = 0;
    int imageLayoutType = 0;
    int holeLayoutType = 0;
    bool built = false;
    bool completed = false;

private:
    void buildHole();
    void loadImage();
    void layout();
};
