#pragma once

#include "engine/menu/MenuItem.h"

namespace engine {

// A menu item shown by a label node; while selected it zooms to 1.2 times its scale, and greys out when disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x0c0c5002;

    static MenuItemLabel* create(Node* label, Handler handler = nullptr);
    bool initWithLabel(Node* label, Handler handler);

    Node* getLabel() const { return label; }
    void setLabel(Node* l);
    void setDisabledColor(const Color3B& c) { disabledColor = c; }
    const Color3B& getDisabledColor() const { return disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;

protected:
    MenuItemLabel() = default;

private:
    Node* label = nullptr;  // child
    float originalScale = 1.0f;
    Color3B colorBackup;
    Color3B disabledColor{126, 126, 126};
};

}  // namespace engine
