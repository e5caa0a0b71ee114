#pragma once

#include <string>
#include <vector>

#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

// Finds what a screen shows: the texts of its labels and the frames of its sprites, depth first.
namespace nodesearch {

inline void collectTexts(const engine::Node* node, std::vector<std::string>& out, bool visibleOnly) {
    if (!node || (visibleOnly && !node->isVisible())) return;
    if (auto* l = dynamic_cast<const engine::LabelBMFont*>(node)) out.push_back(l->getString());
    for (const engine::Node* c : node->getChildren()) collectTexts(c, out, visibleOnly);
}

// The texts of the visible labels under the node.
inline std::vector<std::string> texts(const engine::Node* node, bool visibleOnly = true) {
    std::vector<std::string> out;
    collectTexts(node, out, visibleOnly);
    return out;
}

inline bool showsText(const engine::Node* node, const std::string& text) {
    for (const std::string& t : texts(node))
        if (t == text) return true;
    return false;
}

template <class T>
void collect(engine::Node* node, std::vector<T*>& out) {
    if (!node) return;
    if (auto* t = dynamic_cast<T*>(node)) out.push_back(t);
    for (engine::Node* c : node->getChildren()) collect(c, out);
}

// Every node of the type under the node (the node included).
template <class T>
std::vector<T*> all(engine::Node* node) {
    std::vector<T*> out;
    collect(node, out);
    return out;
}

}  // namespace nodesearch
