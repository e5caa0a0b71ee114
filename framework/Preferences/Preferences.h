#pragma once

#include <string>

// The native face of the platform's key/value store: typed getters that take a default and setters that write at
// once. No cache, no batching; the store is the truth. A platform that cannot answer yields the defaults and drops
// writes.
class Preferences {
public:
    static Preferences* sharedPreferences();

    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key, float defaultValue);
    std::string getStringForKey(const char* key, const std::string& defaultValue);
    void setBoolForKey(const char* key, bool value);
    void setIntForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    // Secrets (the account password), kept by the platform in protected form.
    std::string getSecureStringForKey(const char* key, const std::string& defaultValue);
    void setSecureStringForKey(const char* key, const std::string& value);

    // A long kept as decimal text; empty or malformed text reads as the default.
    long getLongTextForKey(const char* key, long defaultValue);
    void setLongTextForKey(const char* key, long value);

private:
    Preferences() = default;
};
