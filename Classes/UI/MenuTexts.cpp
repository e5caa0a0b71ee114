#include "Classes/UI/MenuTexts.h"

#include "engine/platform/Log.h"
#include "framework/Localization/LocalizationManager.h"

std::string MenuTexts::get(const std::string& key) {
    const char* text = LocalizationManager::getInstance()->getLocalizedString(key);
    if (text) return text;
    engine::log("MenuTexts: no text for key %s", key.c_str());
    return key;
}

std::string MenuTexts::formatInt(const std::string& key, int value) {
    // The text is data, not code: only its first "%d" is filled and "%%" gives "%"; anything else stays as written.
    const std::string format = get(key);
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 'd' && !filled) {
                out += std::to_string(value);
                filled = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
