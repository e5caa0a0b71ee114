#pragma once

namespace engine {

// Horizontal and vertical placement of text lines inside a label's area.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace engine
