/*
 * Turns a flat run of code points into display lines. Text is first cut into paragraphs at
 * newlines, then each paragraph goes whole to one of two greedy wrappers, which grow a line until
 * the caller's measure function says the next piece overflows. Both append to the same output
 * vector, so lines stay in text order.
 */
#include "engine/labels/LineBreaker.h"

namespace engine {

namespace {

using Line = LineBreaker::Line;

void wrapAnywhere(const Line& paragraph, float width, const LineBreaker::Measure& measure, std::vector<Line>& lines) {
    Line line;
    for (char32_t c : paragraph) {
        Line candidate = line;
        candidate.push_back(c);
        // The empty-line test lets a single character wider than the limit stand alone instead of
        // pushing an empty line before it.
        if (!line.empty() && measure(candidate) > width) {
            lines.push_back(line);
            line.clear();
            if (c == U' ') continue;
            line.push_back(c);
        } else {
            line = std::move(candidate);
        }
    }
    lines.push_back(line);
}

void wrapAtSpaces(const Line& paragraph, float width, const LineBreaker::Measure& measure, std::vector<Line>& lines) {
    Line line;
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t j = i;
        while (j < paragraph.size() && paragraph[j] != U' ') ++j;
        Line word(paragraph.begin() + static_cast<long>(i), paragraph.begin() + static_cast<long>(j));
        Line candidate = line;
        if (!candidate.empty()) candidate.push_back(U' ');
        candidate.insert(candidate.end(), word.begin(), word.end());
        // At 10 units a character and a width of 50, "ab cd ef" gives "ab cd" (exactly 50 still
        // fits), then "ef".
        if (!line.empty() && measure(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = std::move(candidate);
        }
        i = j < paragraph.size() ? j + 1 : j;
    }
    lines.push_back(line);
}

}  // namespace

std::vector<Line> LineBreaker::breakLines(const std::vector<char32_t>& text, float width, bool breakAnywhere,
                                          const Measure& measure) {
    std::vector<Line> lines;
    Line paragraph;
    auto flushParagraph = [&] {
        if (width <= 0.0f) lines.push_back(paragraph);
        else if (breakAnywhere) wrapAnywhere(paragraph, width, measure, lines);
        else wrapAtSpaces(paragraph, width, measure, lines);
        paragraph.clear();
    };
    for (char32_t c : text) {
        if (c == U'\n') flushParagraph();
        else if (c != U'\r') paragraph.push_back(c);
    }
    // The last paragraph has no newline to flush it, so empty text still yields one empty line.
    flushParagraph();
    return lines;
}

}  // namespace engine
