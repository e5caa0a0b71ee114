#pragma once

#include <map>
#include <string>

// Maps text keys to the texts of the strings file: a sequence of top-level elements, each named by its key and
// holding its text. The first text of a repeated key wins; an element without text gives "".
class LocalizationManager {
public:
    static LocalizationManager* getInstance();

    // The text for key, or null when the key is absent (or the file could not be loaded). Loads the file on first
    // use and retries a failed load on each call.
    const char* getLocalizedString(const std::string& key);
    // 2 Chinese, 1 Korean, 0 any other device language.
    int getLocalizationType() const { return localizationType; }
    // Sets the type from the device language code ("zh", "ko", ... or a locale such as "zh_CN").
    void setDeviceLanguage(const std::string& language);
    void loadLocalizationMap();
    // Replaces the texts with those of a strings document; false (texts unchanged, one log line naming `source`)
    // when it is not well-formed XML.
    bool loadFromText(const std::string& content, const std::string& source);
    bool isLoaded() const { return loaded; }
    // Forgets the loaded texts (the next lookup reads the file again).
    void reset();

    static const char* const LOCALE_DIRS[3];

private:
    LocalizationManager() = default;

    int localizationType = 0;
    bool loaded = false;
    std::map<std::string, std::string> texts;
};
