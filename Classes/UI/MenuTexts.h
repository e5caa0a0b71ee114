#pragma once

#include <string>
#include <vector>

// Texts of the menu screens by key, from the strings file, and the filling of their placeholders.
class MenuTexts {
public:
    // The text of the key; the key itself (logged) when the strings file lacks it.
    static std::string get(const std::string& key);
    // The text of the key with its "%d" filled.
    static std::string formatInt(const std::string& key, int value);
    // Fills the placeholders of a text ("%d" and "%s" alike) with the values in order; "%%" gives "%". The text
    // is data, not a printf format: missing values leave their placeholders empty, extra ones are ignored.
    static std::string fill(const std::string& text, const std::vector<std::string>& values);
};
