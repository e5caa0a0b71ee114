#pragma once

#include <string>
#include <string_view>

// Standard Base64 (with padding): player names travel as Base64 of their UTF-8 text in answers.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
};
