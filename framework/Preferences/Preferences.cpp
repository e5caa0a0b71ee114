/*
 * Forwards typed reads and writes to the platform bridge and holds no values itself. The null
 * check on the key happens here, before the bridge is touched: a getter then returns its default
 * and a setter does nothing. Long values have no bridge call of their own and travel through the
 * string methods as text.
 */
#include "framework/Preferences/Preferences.h"

#include "framework/Bridge/PlatformBridge.h"
#include "framework/Utils/Utils.h"

Preferences* Preferences::sharedPreferences() {
    static Preferences instance;
    return &instance;
}

bool Preferences::getBoolForKey(const char* key, bool defaultValue) {
    return key ? PlatformBridge::get().getBoolForKey(key, defaultValue) : defaultValue;
}

int Preferences::getIntForKey(const char* key, int defaultValue) {
    return key ? PlatformBridge::get().getIntForKey(key, defaultValue) : defaultValue;
}

float Preferences::getFloatForKey(const char* key, float defaultValue) {
    return key ? PlatformBridge::get().getFloatForKey(key, defaultValue) : defaultValue;
}

std::string Preferences::getStringForKey(const char* key, const std::string& defaultValue) {
    return key ? PlatformBridge::get().getStringForKey(key, defaultValue) : defaultValue;
}

void Preferences::setBoolForKey(const char* key, bool value) {
    if (key) PlatformBridge::get().setBoolForKey(key, value);
}

void Preferences::setIntForKey(const char* key, int value) {
    if (key) PlatformBridge::get().setIntForKey(key, value);
}

void Preferences::setFloatForKey(const char* key, float value) {
    if (key) PlatformBridge::get().setFloatForKey(key, value);
}

void Preferences::setStringForKey(const char* key, const std::string& value) {
    if (key) PlatformBridge::get().setStringForKey(key, value);
}

std::string Preferences::getSecureStringForKey(const char* key, const std::string& defaultValue) {
    // Goes through a separate pair of bridge calls, so a secure value has to be read and written
    // with the secure methods, not with the plain string ones.
    return key ? PlatformBridge::get().getSecureStringForKey(key, defaultValue) : defaultValue;
}

void Preferences::setSecureStringForKey(const char* key, const std::string& value) {
    if (key) PlatformBridge::get().setSecureStringForKey(key, value);
}

long Preferences::getLongTextForKey(const char* key, long defaultValue) {
    long long parsed = 0;
    // A missing or null key yields the empty default text, which fails to parse and so ends in
    // defaultValue like malformed text does.
    if (!Utils::parseLong(getStringForKey(key, ""), parsed)) return defaultValue;
    return static_cast<long>(parsed);
}

// Shares the key space of the string methods: setStringForKey on the same key replaces the number.
void Preferences::setLongTextForKey(const char* key, long value) { setStringForKey(key, Utils::ltoa(value)); }
