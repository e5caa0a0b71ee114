#pragma once

namespace engine {

// The axes a scroll view moves along.
enum class ScrollViewDirection { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

}  // namespace engine
