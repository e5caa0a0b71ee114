#pragma once

#include <string>
#include <vector>

namespace engine {

// UTF-8 to code points and back.
class Utf8 {
public:
    // Malformed bytes decode as U+FFFD one byte at a time (never read past the end).
    static std::vector<char32_t> decode(const std::string& text);
    // Appends the UTF-8 bytes of one code point.
    static void append(std::string& out, char32_t cp);
};

}  // namespace engine
