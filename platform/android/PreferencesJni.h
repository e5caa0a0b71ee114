#pragma once

#include <string>

// The key/value store calls into the Java preferences helper, exported with unmangled names. A missing Java side
// (no VM, class or method), a thrown exception or a null string gives the default; a set then does nothing.
extern "C" {
bool getBoolForKeyJNI(const char* key, bool defaultValue);
int getIntForKeyJNI(const char* key, int defaultValue);
float getFloatForKeyJNI(const char* key, float defaultValue);
std::string getStringForKeyJNI(const char* key, const char* defaultValue);
void setBoolForKeyJNI(const char* key, bool value);
void setIntForKeyJNI(const char* key, int value);
void setFloatForKeyJNI(const char* key, float value);
void setStringForKeyJNI(const char* key, const char* value);
std::string getSecureStringForKeyJNI(const char* key, const char* defaultValue);
void setSecureStringForKeyJNI(const char* key, const char* value);
}
