/*
 * Takes menu texts from MenuWidgets::text and fills their placeholders by a plain scan, so the
 * text is never used as a printf format here.
 */
#include "Classes/UI/MenuTexts.h"

#include "Classes/UI/MenuWidgets.h"

std::string MenuTexts::get(const std::string& key) { return MenuWidgets::text(key); }

std::string MenuTexts::formatInt(const std::string& key, int value) {
    return fill(get(key), {std::to_string(value)});
}

std::string MenuTexts::fill(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            const char kind = text[i + 1];
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (kind == 'd' || kind == 's') {
                if (next < values.size()) out += values[next];
                ++next;
                ++i;
                continue;
            }
        }
        // A '%' that ends the text or stands before another character is kept: "5% off" comes out
        // unchanged.
        out += text[i];
    }
    return out;
}
