/*
 * Keeps a normal and a selected node as children at the same place and shows one of them according
 * to setSelected. Creation adds both nodes through their setters and takes the button's size from
 * the normal node.
 */
#include "Classes/Utils/SwitchButton.h"

SwitchButton* SwitchButton::createWithSpriteFrame(engine::Node* normal, engine::Node* selected, Handler handler) {
    auto* button = new SwitchButton();
    if (!button->initWithSpriteFrame(normal, selected, std::move(handler))) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool SwitchButton::initWithSpriteFrame(engine::Node* normal, engine::Node* selected, Handler handler) {
    if (!initWithCallback(std::move(handler))) return false;
    setNormalSpriteFrame(normal);
    setSelectedSpriteFrame(selected);
    if (normalNode) setContentSize(normalNode->getContentSize());
    return true;
}

void SwitchButton::setNormalSpriteFrame(engine::Node* node) {
    // Setting the same node again must stop here, or it would be added a second time and then
    // removed as the old one.
    if (node == normalNode) return;
    if (node) {
        addChild(node, 0);
        node->setAnchorPoint(engine::Point(0, 0));
        node->setVisible(true);
    }
    if (normalNode) removeChild(normalNode, true);
    normalNode = node;
}

void SwitchButton::setSelectedSpriteFrame(engine::Node* node) {
    if (node == selectedNode) return;
    if (node) {
        addChild(node, 0);
        node->setAnchorPoint(engine::Point(0, 0));
        node->setVisible(false);
    }
    if (selectedNode) removeChild(selectedNode, true);
    selectedNode = node;
}

// The state is recorded even if the matching node is missing; in that case visibility is left
// alone, so selecting without a selected node keeps the normal one showing.
void SwitchButton::setSelected(bool on) {
    selectedState = on;
    if (on && selectedNode) {
        if (normalNode) normalNode->setVisible(false);
        selectedNode->setVisible(true);
    } else if (!on && normalNode) {
        normalNode->setVisible(true);
        if (selectedNode) selectedNode->setVisible(false);
    }
}
