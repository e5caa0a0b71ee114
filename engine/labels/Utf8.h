#pragma once

#include <string>
#include <vector>

namespace engine {

// UTF-8 to code points; malformed bytes decode as U+FFFD one byte at a time (never read past the end).
class Utf8 {
public:
    static std::vector<char32_t> decode(const std::string& text);
};

}  // namespace engine
