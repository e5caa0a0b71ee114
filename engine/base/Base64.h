#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 ("=" padded), for names carried in answers and images embedded in plists.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
    // Appends the decoded bytes to out. Whitespace is skipped and "=" ends the data; a character outside the
    // alphabet stops decoding and gives false, keeping the bytes completed before it. Never reads past the input.
    static bool decode(std::string_view text, std::string& out);
    static bool decode(std::string_view text, std::vector<uint8_t>& out);
};

}  // namespace engine
