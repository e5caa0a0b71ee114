/*
 * Flattens a node tree into a list of entries and answers questions about that list. collectInto()
 * walks the tree once, working out each visible node's world box and whether it is shown; the
 * formatting and search functions then read only the entries, not the nodes. The list is therefore
 * a snapshot: later changes to the scene do not reach it. A clip rectangle travels down the
 * recursion, starting as the screen and shrinking at clipping scroll views.
 */
#include "engine/debug/NodeTreeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// The label classes are tried one by one with dynamic_cast; a label type not listed here yields
// null and is dumped without text. The pointer refers to the label's own string, so the caller
// copies it at once.
const std::string* labelText(const Node* node) {
    if (auto* l = dynamic_cast<const LabelBMFont*>(node)) return &l->getString();
    if (auto* l = dynamic_cast<const LabelTTF*>(node)) return &l->getString();
    if (auto* l = dynamic_cast<const LabelAtlas*>(node)) return &l->getString();
    return nullptr;
}

// Strict comparisons: rectangles that only share an edge do not overlap. A box spanning x 0 to 10
// misses a clip starting at x 10.
bool overlaps(const Rect& a, const Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// Disjoint spans would give a negative size, so it is clamped: x spans 0 to 10 and 20 to 30 give
// x0 = 20, x1 = 10 and width 0.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::fmax(a.origin.x, b.origin.x), y0 = std::fmax(a.origin.y, b.origin.y);
    const float x1 = std::fmin(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::fmin(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return Rect(x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0));
}

// Adds the node before its children, so a parent precedes its subtree in the list. A node found
// off-screen does not stop the walk, because its children may lie elsewhere.
void collectInto(Node* node, int depth, const Rect& clip, std::vector<NodeTreeDump::Entry>& out) {
    if (!node || !node->isVisible()) return;
    NodeTreeDump::Entry e;
    e.depth = depth;
    e.className = NodeTreeDump::classNameOf(node);
    e.name = node->getName();
    e.tag = node->getTag();
    const Size& size = node->getContentSize();
    e.box = node->nodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
    if (const std::string* t = labelText(node)) e.text = *t;
    // A node without a size (a plain container) is where its children are; only sized nodes can be off-screen.
    const bool sized = e.box.size.width > 0 && e.box.size.height > 0;
    e.shown = !sized || overlaps(e.box, clip);
    // A transparent label shows nothing; a transparent layer may still hold what the player sees.
    if (!e.text.empty() && node->getDisplayedOpacity() == 0) e.shown = false;
    if (auto* item = dynamic_cast<MenuItem*>(node)) e.disabled = !item->isEnabled();
    out.push_back(e);
    Rect childClip = clip;
    // The scroll view itself was tested against the outer clip; its view rectangle narrows only
    // what lies below it. Intersecting with the current clip makes nested scroll views add up.
    if (auto* scroll = dynamic_cast<ScrollView*>(node); scroll && scroll->isClippingToBounds())
        childClip = intersection(clip, scroll->getViewRect());
    // Children in drawing order (z-order, then arrival).
    node->sortAllChildren();
    for (Node* child : node->getChildren()) collectInto(child, depth + 1, childClip, out);
}

// Rounds to one decimal, and %g drops trailing zeros: 12.34 prints as 12.3 and 50.0 as 50.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 10.0f) / 10.0f);
    return buf;
}

}  // namespace

// typeid on the dereferenced node gives the dynamic type, so a subclass reports its own name.
std::string NodeTreeDump::classNameOf(const Node* node) {
    if (!node) return "";
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle allocates the result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw type name is used instead.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::vector<NodeTreeDump::Entry> NodeTreeDump::collect(Node* root, const Rect& screen) {
    std::vector<Entry> out;
    collectInto(root, 0, screen, out);
    return out;
}

// Prefers the view's visible rectangle, which can differ from the full design size; that size is
// the fallback when no view is set.
std::vector<NodeTreeDump::Entry> NodeTreeDump::collectRunningScene() {
    Director* d = Director::getInstance();
    Scene* scene = d->getRunningScene();
    if (!scene) return {};
    GLView* view = d->getOpenGLView();
    const Rect screen = view ? view->getVisibleRect() : Rect(Point(), d->getWinSize());
    return collect(scene, screen);
}

std::string NodeTreeDump::format(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& e : entries) {
        out.append(static_cast<size_t>(e.depth) * 2, ' ');
        out += e.className;
        if (!e.name.empty()) out += " \"" + e.name + "\"";
        // -1 is the default tag of an entry and stands for no tag, so it is not printed.
        if (e.tag != -1) out += " #" + std::to_string(e.tag);
        // Half the size is added to the corner: a box at x 100 with width 50 prints 125.
        out += " at " + number(e.box.origin.x + e.box.size.width / 2) + "," +
               number(e.box.origin.y + e.box.size.height / 2);
        out += " size " + number(e.box.size.width) + "x" + number(e.box.size.height);
        if (!e.text.empty()) out += " \"" + e.text + "\"";
        if (!e.shown) out += " [off-screen]";
        if (e.disabled) out += " [disabled]";
        out += "\n";
    }
    return out;
}

std::vector<std::string> NodeTreeDump::shownTexts(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries)
        if (e.shown && !e.text.empty()) out.push_back(e.text);
    return out;
}

bool NodeTreeDump::showsText(const std::vector<Entry>& entries, const std::string& text) {
    for (const Entry& e : entries)
        if (e.shown && !e.text.empty() && e.text.find(text) != std::string::npos) return true;
    return false;
}

// The result points into `entries`, so it is valid only while that vector lives unchanged. With
// duplicate names the first in tree order wins.
const NodeTreeDump::Entry* NodeTreeDump::findByName(const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& e : entries)
        if (e.shown && e.name == name) return &e;
    return nullptr;
}

}  // namespace engine
