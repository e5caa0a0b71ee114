/*
 * Runs the operations of a parsed script against the live program, a batch ahead of each frame.
 * beforeFrame() works through them from next onwards until one has to wait for a frame, then
 * returns true; false ends the run. Touches and keys go into the view, while dumps and text checks
 * read the node tree of the running scene. A failed operation goes through fail(), which stops the
 * run with exit code 1. The position and the frames left are kept between calls.
 */
#include "platform/desktop/app/DesktopScriptPlayer.h"

#include <cstdint>
#include <utility>

#include "Classes/Round/Autoplay.h"
#include "Classes/Round/GameScene.h"
#include "engine/debug/NodeTreeDump.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/ui/EditBox.h"

using engine::NodeTreeDump;
using Kind = DesktopScript::Op::Kind;

namespace {
// Scripts play one finger.
constexpr intptr_t kScriptFinger = 0;
}  // namespace

// The script and both streams are held by reference and the view by plain pointer, so they must
// outlive the player.
DesktopScriptPlayer::DesktopScriptPlayer(const DesktopScript& s, engine::GLView* v, Capture c, std::ostream& o,
                                         std::ostream& e)
    : script(s), view(v), capture(std::move(c)), out(o), err(e) {}

int DesktopScriptPlayer::getCurrentLine() const {
    return next < script.getOps().size() ? script.getOps()[next].line : 0;
}

// next is not advanced, so getCurrentLine() goes on giving the line that failed.
void DesktopScriptPlayer::fail(const DesktopScript::Op& op, const std::string& why) {
    err << "bubble: " << script.getName() << ":" << op.line << ": " << why << "\n";
    err.flush();
    exitCode = 1;
    finished = true;
}

// Script points are in design pixels, so they are converted before they go to the view's touch
// handlers.
void DesktopScriptPlayer::touch(const DesktopScript::Op& op) {
    const engine::Point px = view->convertToWindow(op.point);
    const intptr_t ids[1] = {kScriptFinger};
    const float xs[1] = {px.x};
    const float ys[1] = {px.y};
    if (op.kind == Kind::TouchDown) view->handleTouchesBegin(1, ids, xs, ys);
    else if (op.kind == Kind::TouchMove) view->handleTouchesMove(1, ids, xs, ys);
    else view->handleTouchesEnd(1, ids, xs, ys);
}

std::string DesktopScriptPlayer::visibleTexts() {
    std::string shown;
    for (const std::string& t : NodeTreeDump::shownTexts(NodeTreeDump::collectRunningScene()))
        shown += (shown.empty() ? "\"" : ", \"") + t + "\"";
    return shown.empty() ? "none" : shown;
}

// Called ahead of every frame while autoplay is on, because the running scene can change. Scenes
// other than a round are left alone, and the search through the children keeps a second player out
// of the same round.
void DesktopScriptPlayer::attachAutoplay() {
    auto* round = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (!round) return;
    for (engine::Node* child : round->getChildren())
        if (dynamic_cast<Autoplay*>(child)) return;
    if (Autoplay* player = Autoplay::create()) round->addChild(player);
}

bool DesktopScriptPlayer::beforeFrame() {
    const auto& ops = script.getOps();
    if (autoplay) attachAutoplay();
    while (!finished && next < ops.size()) {
        const DesktopScript::Op& op = ops[next];
        switch (op.kind) {
            case Kind::Frames:
                // -1 marks a count not yet begun. With frames 2, two calls return true (2 to 1,
                // then 1 to 0) without moving next; the third resets the counter and goes on to
                // the next operation.
                if (framesLeft < 0) framesLeft = op.frames;
                if (framesLeft > 0) {
                    --framesLeft;
                    return true;
                }
                framesLeft = -1;
                break;
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp: touch(op); break;
            case Kind::KeyBack: view->handleKeyBack(); break;
            case Kind::KeyMenu: view->handleKeyMenu(); break;
            case Kind::RequestShot:
                if (capture.request) capture.request();
                break;
            case Kind::WriteShot: {
                std::string why;
                // With no write callback the shot fails and why stays empty, which gives the "no
                // picture to write" message.
                if (!capture.write || !capture.write(op.text, why)) {
                    fail(op, "shot " + op.text + ": " + (why.empty() ? "no picture to write" : why));
                    return false;
                }
                out << "bubble: wrote " << op.text << "\n";
                break;
            }
            case Kind::Dump:
                out << "--- dump (line " << op.line << ") ---\n"
                    << NodeTreeDump::format(NodeTreeDump::collectRunningScene()) << "--- end of dump ---\n";
                out.flush();
                break;
            case Kind::Expect:
                if (!NodeTreeDump::showsText(NodeTreeDump::collectRunningScene(), op.text)) {
                    fail(op, "expect \"" + op.text + "\": no visible label shows it (visible texts: " + visibleTexts() +
                                 ")");
                    return false;
                }
                break;
            case Kind::WaitUntil:
                // The text is looked for before the count is tested, so there is one more look
                // after the last frame allowed. The reset lets the next counting operation start
                // afresh.
                if (NodeTreeDump::showsText(NodeTreeDump::collectRunningScene(), op.text)) {
                    framesLeft = -1;
                    break;
                }
                if (framesLeft < 0) framesLeft = op.frames;
                if (framesLeft > 0) {
                    --framesLeft;
                    return true;
                }
                framesLeft = -1;
                fail(op, "wait until \"" + op.text + "\": no visible label showed it in time (visible texts: " +
                             visibleTexts() + ")");
                return false;
            case Kind::Type:
                if (engine::EditBox* box = engine::EditBox::getFocused()) {
                    box->insertText(op.text);
                } else {
                    fail(op, "type: no text box has the focus (tap one first)");
                    return false;
                }
                break;
            case Kind::Autoplay:
                autoplay = true;
                // The check at the top of this call has already gone by, so without this the
                // autoplay player would join a frame later.
                attachAutoplay();
                break;
            case Kind::Quit: finished = true; return false;
        }
        ++next;
    }
    return false;
}
