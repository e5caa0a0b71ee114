#pragma once

#include <functional>

#include "Classes/UI/MenuButtonList.h"

class UILayer;

// The diamond shop's six packs: picture, count (with the activity's bonus count), shown price and buy button.
class BuyDiamondsListView : public MenuButtonList {
public:
    using Selector = void (UILayer::*)(engine::Ref*);
    static constexpr int ROW_COUNT = 6;

    static BuyDiamondsListView* create();
    void initParams() override;
    void createButtons() override;

    template <class T>
    void setSelectors(T* layer, void* data, void (T::*bg)(engine::Ref*), void* bgData, void (T::*buy)(engine::Ref*),
                      void* buyData) {
        setSelectorsFor(layer, data, static_cast<Selector>(bg), bgData, static_cast<Selector>(buy), buyData);
    }
    void setSelectorsFor(UILayer* layer, void* data, Selector bg, void* bgData, Selector buy, void* buyData);

    // The buy button of a row (its tag is the pack index).
    engine::MenuItem* getBuyButton(int row) const;

protected:
    BuyDiamondsListView() = default;

private:
    void createCell(int index);
    // The button handler that runs the selector on the screen.
    std::function<void(engine::Ref*)> handlerFor(Selector selector);

    UILayer* screen = nullptr;  // the shop, which owns the list
    void* screenData = nullptr;
    Selector bgCallback = nullptr;
    void* bgCallbackData = nullptr;
    Selector buyCallback = nullptr;
    void* buyCallbackData = nullptr;
    engine::MenuItem* buyButtons[ROW_COUNT] = {};
};
