#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/renderer/DrawCommand.h"
#include "engine/renderer/Renderer.h"

namespace engine {

// The renderer of tests, benchmarks and automation: draws nothing, records the commands of the last frame (when
// recording is on) and counts them.
class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer() = default;
    ~HeadlessRenderer() override;

    void beginFrame(const Size& designSize, const Color4B& clear) override;
    void endFrame() override;
    void drawQuad(const Texture2D* tex, const Rect& texRect, bool rotated, const Point corners[4],
                  const Color4B& color, const BlendFunc& blend) override;
    void drawTriangles(const Texture2D* tex, const Vertex* vertices, std::size_t count,
                       const BlendFunc& blend) override;
    void drawLine(const Point& from, const Point& to, float width, const Color4B& color) override;
    void pushClip(const ClipRegion& region) override;
    void popClip() override;
    void beginRenderTarget(Texture2D& target, bool clear, const Color4B& clearColor) override;
    void endRenderTarget() override;

    void setRecording(bool r) { recording = r; }
    bool isRecording() const { return recording; }
    // The commands since the last beginFrame (the whole last frame once it ended).
    const std::vector<DrawCommand>& getCommands() const { return commands; }
    // Quads whose texture key equals key.
    std::vector<const DrawCommand*> quadsWithTexture(const std::string& key) const;
    std::size_t getFrameCount() const { return frames; }
    // Commands issued in the last frame (counted even when not recording).
    std::size_t getLastFrameCommandCount() const { return lastCount; }
    int getClipDepth() const { return clipDepth; }
    int getTargetDepth() const { return targetDepth; }

private:
    DrawCommand& add(DrawCommand::Kind kind);

    std::vector<DrawCommand> commands;
    bool recording = true;
    std::size_t frames = 0;
    std::size_t count = 0;
    std::size_t lastCount = 0;
    int clipDepth = 0;
    int targetDepth = 0;
};

}  // namespace engine
