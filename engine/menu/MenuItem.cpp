/*
 * Holds the callback, enabled flag and selected flag that the other menu item kinds build on.
 */
#include "engine/menu/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Handler handler) {
    auto* m = new MenuItem();
    m->initWithCallback(std::move(handler));
    m->autorelease();
    return m;
}

bool MenuItem::initWithCallback(Handler h) {
    setAnchorPoint(Point(0.5f, 0.5f));
    handler = std::move(h);
    enabled = true;
    isItemSelected = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled || !handler) return;
    // The handler may remove this item: keep it alive for the call.
    RefPtr<MenuItem> keep(this);
    // A copy is called because the handler may replace itself through setCallback while it is
    // still running.
    auto h = handler;
    h(this);
}

void MenuItem::selected() { isItemSelected = true; }
void MenuItem::unselected() { isItemSelected = false; }

// Position (100, 50), size 40 x 20 and anchor (0.5, 0.5) give a rect at (80, 40).
Rect MenuItem::rect() const {
    const Point& p = getPosition();
    const Size& s = getContentSize();
    const Point& a = getAnchorPoint();
    return Rect(p.x - s.width * a.x, p.y - s.height * a.y, s.width, s.height);
}

}  // namespace engine
