#pragma once

#include <functional>

#include "Classes/UI/MenuButtonList.h"

class UILayer;

// The heart shop's four packs: hearts (with the activity's bonus hearts), price in diamonds and buy button.
class BuyHeartsListView : public MenuButtonList {
public:
    using Selector = void (UILayer::*)(engine::Ref*);
    static constexpr int ROW_COUNT = 4;

    static BuyHeartsListView* create();
    void initParams() override;
    void createButtons() override;

    template <class T>
    void setSelectors(T* layer, void* data, void (T::*bg)(engine::Ref*), void* bgData, void (T::*buy)(engine::Ref*),
                      void* buyData) {
        setSelectorsFor(layer, data, static_cast<Selector>(bg), bgData, static_cast<Selector>(buy), buyData);
    }
    void setSelectorsFor(UILayer* layer, void* data, Selector bg, void* bgData, Selector buy, void* buyData);
    engine::MenuItem* getBuyButton(int row) const;

protected:
    BuyHeartsListView() = default;

private:
    void createCell(int index);
    // The button handler that runs the selector on the screen.
    std::function<void(engine::Ref*)> handlerFor(Selector selector);

    UILayer* screen = nullptr;
    void* screenData = nullptr;
    Selector bgCallback = nullptr;
    void* bgCallbackData = nullptr;
    Selector buyCallback = nullptr;
    void* buyCallbackData = nullptr;
    engine::MenuItem* buyButtons[ROW_COUNT] = {};
};
