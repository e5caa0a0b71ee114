#pragma once

#include <string>

// Texts of the menu screens by key, from the strings file.
class MenuTexts {
public:
    // The text of the key; the key itself (logged once per call) when the strings file lacks it.
    static std::string get(const std::string& key);
    // The text of the key used as a printf format with one integer.
    static std::string formatInt(const std::string& key, int value);
};
