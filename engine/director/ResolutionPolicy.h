#pragma once

namespace engine {

// How the design resolution is fitted into the window.
enum class ResolutionPolicy {
    EXACT_FIT,     // stretch: x and y scale separately, the whole design area fills the window
    NO_BORDER,     // uniform scale that fills the window; parts of the design area may be cut off
    SHOW_ALL,      // uniform scale that shows the whole design area; borders may remain
    FIXED_HEIGHT,  // the design height fills the window; the design width follows the window's aspect
    FIXED_WIDTH,   // the design width fills the window; the design height follows the window's aspect
};

}  // namespace engine
