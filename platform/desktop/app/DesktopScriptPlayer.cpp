#include "platform/desktop/app/DesktopScriptPlayer.h"

#include <cstdint>
#include <utility>

#include "engine/debug/NodeTreeDump.h"
#include "engine/director/GLView.h"

using engine::NodeTreeDump;
using Kind = DesktopScript::Op::Kind;

namespace {
// Scripts play one finger.
constexpr intptr_t kScriptFinger = 0;
}  // namespace

DesktopScriptPlayer::DesktopScriptPlayer(const DesktopScript& s, engine::GLView* v, Capture c, std::ostream& o,
                                         std::ostream& e)
    : script(s), view(v), capture(std::move(c)), out(o), err(e) {}

int DesktopScriptPlayer::getCurrentLine() const {
    return next < script.getOps().size() ? script.getOps()[next].line : 0;
}

void DesktopScriptPlayer::fail(const DesktopScript::Op& op, const std::string& why) {
    err << "bubble: " << script.getName() << ":" << op.line << ": " << why << "\n";
    err.flush();
    exitCode = 1;
    finished = true;
}

void DesktopScriptPlayer::touch(const DesktopScript::Op& op) {
    const engine::Point px = view->convertToWindow(op.point);
    const intptr_t ids[1] = {kScriptFinger};
    const float xs[1] = {px.x};
    const float ys[1] = {px.y};
    if (op.kind == Kind::TouchDown) view->handleTouchesBegin(1, ids, xs, ys);
    else if (op.kind == Kind::TouchMove) view->handleTouchesMove(1, ids, xs, ys);
    else view->handleTouchesEnd(1, ids, xs, ys);
}

bool DesktopScriptPlayer::beforeFrame() {
    const auto& ops = script.getOps();
    while (!finished && next < ops.size()) {
        const DesktopScript::Op& op = ops[next];
        switch (op.kind) {
            case Kind::Frames:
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
            case Kind::Expect: {
                const auto entries = NodeTreeDump::collectRunningScene();
                if (!NodeTreeDump::showsText(entries, op.text)) {
                    std::string shown;
                    for (const std::string& t : NodeTreeDump::shownTexts(entries))
                        shown += (shown.empty() ? "\"" : ", \"") + t + "\"";
                    fail(op, "expect \"" + op.text + "\": no visible label shows it (visible texts: " +
                                 (shown.empty() ? "none" : shown) + ")");
                    return false;
                }
                break;
            }
            case Kind::Quit: finished = true; return false;
        }
        ++next;
    }
    return false;
}
