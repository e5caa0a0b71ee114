#pragma once

#include <functional>
#include <vector>

#include "Classes/UI/MenuButtonList.h"

class UILayer;

// What the diamond and the heart lists share: the screen's two selectors (the row background and the buy button)
// and the buy buttons by row (each tagged with its pack index).
class ShopPackListView : public MenuButtonList {
public:
    using Selector = void (UILayer::*)(engine::Ref*);

    template <class T>
    void setSelectors(T* layer, void* data, void (T::*bg)(engine::Ref*), void* bgData, void (T::*buy)(engine::Ref*),
                      void* buyData) {
        setSelectorsFor(layer, data, static_cast<Selector>(bg), bgData, static_cast<Selector>(buy), buyData);
    }
    void setSelectorsFor(UILayer* layer, void* data, Selector bg, void* bgData, Selector buy, void* buyData);
    // The buy button of a row, or null.
    engine::MenuItem* getBuyButton(int row) const;

protected:
    ShopPackListView() = default;
    void releaseButtons() override;
    // The row background's and the buy button's handlers: they run the selector on the screen.
    std::function<void(engine::Ref*)> backgroundHandler() const { return handlerFor(bgCallback); }
    std::function<void(engine::Ref*)> buyHandler() const { return handlerFor(buyCallback); }
    void addBuyButton(engine::MenuItem* button) { buyButtons.push_back(button); }

private:
    std::function<void(engine::Ref*)> handlerFor(Selector selector) const;

    UILayer* screen = nullptr;  // the screen that owns the list
    void* screenData = nullptr;
    Selector bgCallback = nullptr;
    void* bgCallbackData = nullptr;
    Selector buyCallback = nullptr;
    void* buyCallbackData = nullptr;
    std::vector<engine::MenuItem*> buyButtons;  // held by their rows
};
