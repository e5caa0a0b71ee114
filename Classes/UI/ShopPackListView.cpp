#include "Classes/UI/ShopPackListView.h"

#include "framework/Layer/UILayer.h"

void ShopPackListView::setSelectorsFor(UILayer* layer, void* data, Selector bg, void* bgData, Selector buy,
                                       void* buyData) {
    screen = layer;
    screenData = data;
    bgCallback = bg;
    bgCallbackData = bgData;
    buyCallback = buy;
    buyCallbackData = buyData;
}

engine::MenuItem* ShopPackListView::getBuyButton(int row) const {
    return row >= 0 && row < static_cast<int>(buyButtons.size()) ? buyButtons[static_cast<size_t>(row)] : nullptr;
}

void ShopPackListView::releaseButtons() {
    buyButtons.clear();
    MenuButtonList::releaseButtons();
}

std::function<void(engine::Ref*)> ShopPackListView::handlerFor(Selector selector) const {
    UILayer* target = screen;
    return [target, selector](engine::Ref* sender) {
        if (target && selector) (target->*selector)(sender);
    };
}
