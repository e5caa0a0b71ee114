#pragma once

#include <string>

#include "framework/Preferences/Preferences.h"
#include "framework/Preferences/SecureInt.h"

// How the player profile talks to the key/value store: the store holds the truth, and each read or write keeps
// the member copy of the value in step with it.
namespace PlayerStore {
inline Preferences* prefs() { return Preferences::sharedPreferences(); }

inline int load(int& member, const char* key, int def) {
    member = prefs()->getIntForKey(key, def);
    return member;
}
inline int load(SecureInt& member, const char* key, int def) {
    member.set(prefs()->getIntForKey(key, def));
    return member.get();
}
inline std::string load(std::string& member, const char* key, const std::string& def) {
    member = prefs()->getStringForKey(key, def);
    return member;
}

inline void store(int& member, const char* key, int value) {
    member = value;
    prefs()->setIntForKey(key, value);
}
inline void store(SecureInt& member, const char* key, int value) {
    member.set(value);
    prefs()->setIntForKey(key, value);
}
inline void store(std::string& member, const char* key, const std::string& value) {
    member = value;
    prefs()->setStringForKey(key, value);
}
}  // namespace PlayerStore
