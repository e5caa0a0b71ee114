#pragma once

#include <string>

#include "framework/Layer/UILayer.h"

class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
class Ref;
}  // namespace engine

// The reward dialog of last week's place: the cup or the number, and what the place earned ("popup27").
class RankRewardLayer : public UILayer {
public:
    using Action = void (Layer::*)();

    static RankRewardLayer* create();
    bool init() override;
    bool onKeyBackClicked() override;

    void setRewardDiolog(int place, const char* type, int amount);
    // The OK and close actions, run on `target` before the dialog goes.
    void setParameters(Layer* target, Action ok, Action close);
    template <class T>
    void setParameters(T* target, void (T::*ok)(), void (T::*close)()) {
        setParameters(static_cast<Layer*>(target), static_cast<Action>(ok), static_cast<Action>(close));
    }
    void okCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);

    // "popup27" filled with the place, the amount and the item word ("coins" for "money", else the type).
    static std::string rewardText(int place, const std::string& type, int amount);
    engine::LabelBMFont* getRewardLabel() const { return rewardLabel; }
    engine::Node* getPlaceMark() const { return placeMark; }

protected:
    RankRewardLayer() = default;

private:
    void finish(Action action);

    Layer* target = nullptr;
    Action okAction = nullptr;
    Action closeAction = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* placeHolder = nullptr;
    engine::Node* placeMark = nullptr;
    engine::LabelBMFont* rewardLabel = nullptr;
    bool finished = false;
};
