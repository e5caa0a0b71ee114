/*
 * Draws the dashed aiming guide by rebuilding it from scratch each frame. The round supplies the
 * held finger, computePath decides from the board's state whether a shot is possible and leaves
 * the geometry to AimLinePath, and draw puts the resulting segments and circles on a child canvas.
 * The shooter bubble's position is used beside coordinates of this node, so both must share one
 * coordinate space.
 */
#include "Classes/Board/AimLine.h"

#include "Classes/Board/BoardPet.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "engine/nodes/DrawNode.h"
#include "framework/Utils/DebugUtils.h"

using engine::Point;

AimLine* AimLine::create() {
    auto* line = new AimLine();
    if (line->init()) {
        line->autorelease();
        return line;
    }
    delete line;
    return nullptr;
}

bool AimLine::init() {
    if (!Node::init()) return false;
    canvas = engine::DrawNode::create();
    addChild(canvas);
    return true;
}

bool AimLine::computePath(AimLinePath& out) const {
    out.segments.clear();
    out.circles.clear();
    PopMatrix* m = PopMatrix::getInstance();
    // The output was cleared above, so a refusal here or below leaves an empty path and nothing
    // from the previous frame.
    if (!m || !m->throwPop || !touchHeld) return false;
    if (m->getPet() && !m->getPet()->getIsReadyForThrow()) return false;
    if (!m->getFetchComplete() || !m->getIsActionComplete()) return false;
    Point f = convertToNodeSpace(touchLocation);
    Point s = m->throwPop->getPosition();
    // The finger must be more than one POP_SIZE above the shooter's centre; exactly that height is
    // refused too. This also keeps the finger apart from the start point, which gives the guide a
    // direction.
    if (!(f.y > s.y + static_cast<float>(BoardGeometry::POP_SIZE))) return false;
    AimLinePath::compute(s, f, length, m->throwPop->getContentSize().width, out);
    return true;
}

void AimLine::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    Node::draw(renderer, transform);
    canvas->clear();
    if (!computePath(path)) return;
    PopMatrix* m = PopMatrix::getInstance();
    bubbleSize = m->throwPop->getContentSize();
    leftLimit = bubbleSize.width / 2;
    rightLimit = BoardGeometry::DESIGN_WIDTH - leftLimit;
    target = convertToNodeSpace(touchLocation);
    // After a reflection, start and end describe the last stretch, so start is then the last wall
    // point and not the shooter.
    start = path.segments.back().from;
    end = path.segments.back().to;
    for (const auto& seg : path.segments) DebugUtils::drawDashedLine(canvas, seg.from, seg.to);
    for (const Point& c : path.circles) DebugUtils::drawCircle(canvas, c, bubbleSize.width / 2);
}
