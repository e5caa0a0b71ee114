#pragma once

#include "engine/menu/MenuItem.h"

namespace engine {

// A menu item shown by one of three nodes: normal, selected (falls back to normal) and disabled (falls back to
// normal). The item takes the normal node's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Handler handler = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Handler handler = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Handler handler);

    Node* getNormalImage() const { return normalImage; }
    Node* getSelectedImage() const { return selectedImage; }
    Node* getDisabledImage() const { return disabledImage; }
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);

    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;

protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* n, int tag);

    Node* normalImage = nullptr;  // children
    Node* selectedImage = nullptr;
    Node* disabledImage = nullptr;
};

}  // namespace engine
