#include "Classes/Net/AnswerValue.h"

#include <cstring>

namespace {
template <class Word>
Word load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether a member has this name, comparing the first and last bytes a word at a time without reading past
// either text.
bool named(const AnswerNode& n, std::string_view key) {
    const std::size_t length = key.size();
    if (n.keyLength != length) return false;
    const char* a = n.keyData;
    const char* b = key.data();
    if (length >= 8) {
        if (load<uint64_t>(a) != load<uint64_t>(b) || load<uint64_t>(a + length - 8) != load<uint64_t>(b + length - 8)) {
            return false;
        }
        return length <= 16 || std::memcmp(a + 8, b + 8, length - 16) == 0;
    }
    if (length >= 4) return load<uint32_t>(a) == load<uint32_t>(b) && load<uint32_t>(a + length - 4) == load<uint32_t>(b + length - 4);
    if (length >= 2) return load<uint16_t>(a) == load<uint16_t>(b) && load<uint16_t>(a + length - 2) == load<uint16_t>(b + length - 2);
    return length == 0 || a[0] == b[0];
}
}  // namespace

AnswerValue AnswerValue::find(std::string_view key) const {
    if (!nodes || at().type != Type::Object) return {};
    const uint32_t first = index + 1;
    const uint32_t end = at().end;
    // With a repeated name the first one wins, so the search then always starts at the first member.
    const uint32_t start = at().distinctKeys && hint > index && hint < end ? hint : first;
    for (uint32_t i = start; i != end; i = nodes[i].end) {
        if (named(nodes[i], key)) {
            hint = nodes[i].end;
            return AnswerValue(nodes, i);
        }
    }
    for (uint32_t i = first; i != start; i = nodes[i].end) {
        if (named(nodes[i], key)) {
            hint = nodes[i].end;
            return AnswerValue(nodes, i);
        }
    }
    return {};
}
