#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// What a player sees of a scene, as text: the visible nodes with their class, name or tag, where they are on the
// screen and the texts of the labels. Scripts print it (`dump`) and check texts with it (`expect`); tests use it
// to look at a screen the way a player would.
class NodeTreeDump {
public:
    struct Entry {
        int depth = 0;
        std::string className;  // without the engine namespace
        std::string name;       // the node's name, "" when none
        int tag = -1;
        Rect box;               // the node's rectangle in world design pixels
        std::string text;       // a label's string, "" otherwise
        bool shown = true;      // on the screen and inside every clipping scroll view (a label: not transparent)
        bool disabled = false;  // a menu item that does not react
    };

    // The visible nodes under root (invisible nodes and their subtrees are left out), depth first in drawing order.
    // `screen` is the visible part of the design area.
    static std::vector<Entry> collect(Node* root, const Rect& screen);
    // The running scene of the director (empty when none).
    static std::vector<Entry> collectRunningScene();

    // One line a node, indented two spaces a level:
    //   ClassName "name" #tag at X,Y size WxH "text" [off-screen] [disabled]
    // X,Y is the centre of the node's rectangle (where a tap hits it).
    static std::string format(const std::vector<Entry>& entries);
    // The texts of the labels that are shown, in tree order.
    static std::vector<std::string> shownTexts(const std::vector<Entry>& entries);
    // Whether a shown label's text contains `text`.
    static bool showsText(const std::vector<Entry>& entries, const std::string& text);
    // The first shown node whose name is `name`, or null.
    static const Entry* findByName(const std::vector<Entry>& entries, const std::string& name);

    // The class name of a node without namespaces ("Sprite", "UIBackgroundLayer").
    static std::string classNameOf(const Node* node);
};

}  // namespace engine
