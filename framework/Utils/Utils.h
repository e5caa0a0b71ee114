#pragma once

#include <string>
#include <string_view>

// String and Base64 conversions.
class Utils {
public:
    static std::string itoa(int value);
    static std::string ltoa(long value);
    // Standard Base64 ("=" padded) of the bytes of a text.
    static std::string Utf8ToBase64(const std::string& text);
    // The bytes encoded by a Base64 text. Whitespace is skipped; decoding stops at the first character outside the
    // alphabet or at padding, keeping the bytes completed before it, and never reads past the input.
    static std::string base64ToUtf8(std::string_view text);
    // Parses a whole decimal integer (optional sign, surrounding spaces allowed); false for empty, junk or overflow.
    static bool parseLong(const std::string& text, long long& out);
};
