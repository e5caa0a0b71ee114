#pragma once

#include <functional>
#include <vector>

namespace engine {

// Splits label text into lines: at '\n' ('\r' is dropped) and, when a width is given, before a word (or, with
// breakAnywhere, a character) that would make the line wider than that width. Both label kinds share it; each
// measures a line its own way.
class LineBreaker {
public:
    using Line = std::vector<char32_t>;
    // Width of a candidate line, in the label's units.
    using Measure = std::function<float(const Line&)>;

    // width <= 0: no wrapping. A word wider than the width stands alone on its line.
    static std::vector<Line> breakLines(const std::vector<char32_t>& text, float width, bool breakAnywhere,
                                        const Measure& measure);
};

}  // namespace engine
