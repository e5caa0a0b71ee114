#pragma once

#include <string>
#include <string_view>

// gzip framing (RFC 1952) over zlib, for answers sent with "Content-Encoding: gzip".
class Gzip {
public:
    // Compresses `data`; false (and `out` empty) when zlib fails.
    static bool compress(std::string_view data, std::string& out);
    // Decompresses a gzip stream; false on a corrupt or truncated stream.
    static bool decompress(std::string_view data, std::string& out);
};
