/*
 * Reads and writes the key/value store behind the Java preferences helper, with one static call
 * per function. Each call builds its Java strings in a KeyArgs, fills a jvalue array in the order
 * of the signature and goes through JniHelper; the strings are released at scope end. A getter
 * sends the default to Java and also returns it itself when the strings or the call fail. The
 * plain and secure string functions share getString and setString and differ only in the Java
 * method name.
 */
#include "platform/android/PreferencesJni.h"

#include "platform/android/JavaClassNames.h"
#include "platform/android/JniHelper.h"

namespace {
// The pointer belongs to the shared names and stays valid only until the preferences name is
// changed.
const char* helperClass() { return JavaClassNames::current().preferences.c_str(); }

// The key (and a string value) as Java strings for one call; released at scope end.
struct KeyArgs {
    // Set before the constructor body runs. The destructor uses the same environment, which
    // belongs to one thread, so a KeyArgs must be made and destroyed on the same thread.
    JNIEnv* env = JniHelper::getEnv();
    jstring key = nullptr;
    jstring text = nullptr;
    bool ok = false;

    // ok stays false unless each requested string was made. A null t asks for no second string, so
    // text may be null while ok is true.
    KeyArgs(const char* k, const char* t = nullptr) {
        // A null k has to stop here: newJString takes a std::string, which must not be built from
        // a null pointer.
        if (!env || !k) return;
        key = JniHelper::newJString(env, k);
        text = t ? JniHelper::newJString(env, t) : nullptr;
        ok = key && (!t || text);
    }
    // Also releases the key when only the text failed. A KeyArgs must not be copied, since both
    // copies would release the same references.
    ~KeyArgs() {
        if (env && key) env->DeleteLocalRef(key);
        if (env && text) env->DeleteLocalRef(text);
    }
};

std::string getString(const char* method, const char* key, const char* def) {
    // A null default counts as "" both here and in the argument sent to Java.
    std::string fallback = def ? def : "";
    KeyArgs a(key, def ? def : "");
    if (!a.ok) return fallback;
    jvalue args[2];
    args[0].l = a.key;
    args[1].l = a.text;
    return JniHelper::callStaticString(helperClass(), method, "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                       args)
        .value_or(fallback);
}

void setString(const char* method, const char* key, const char* value) {
    // A null value is sent as an empty string, not as a Java null.
    KeyArgs a(key, value ? value : "");
    if (!a.ok) return;
    jvalue args[2];
    args[0].l = a.key;
    args[1].l = a.text;
    JniHelper::callStaticVoid(helperClass(), method, "(Ljava/lang/String;Ljava/lang/String;)V", args);
}
}  // namespace

extern "C" {

bool getBoolForKeyJNI(const char* key, bool defaultValue) {
    KeyArgs a(key);
    if (!a.ok) return defaultValue;
    jvalue args[2];
    args[0].l = a.key;
    args[1].z = defaultValue ? JNI_TRUE : JNI_FALSE;
    // value_or covers only a failed call: a false answered by Java comes back as an optional
    // holding false, not as the default.
    return JniHelper::callStaticBoolean(helperClass(), "getBoolForKey", "(Ljava/lang/String;Z)Z", args)
        .value_or(defaultValue);
}

int getIntForKeyJNI(const char* key, int defaultValue) {
    KeyArgs a(key);
    if (!a.ok) return defaultValue;
    jvalue args[2];
    args[0].l = a.key;
    // With key "k" and default 5 Java receives ("k", 5). 5 is also the result if the call throws,
    // while a 0 answered by Java is returned as 0.
    args[1].i = defaultValue;
    return JniHelper::callStaticInt(helperClass(), "getIntForKey", "(Ljava/lang/String;I)I", args)
        .value_or(defaultValue);
}

float getFloatForKeyJNI(const char* key, float defaultValue) {
    KeyArgs a(key);
    if (!a.ok) return defaultValue;
    jvalue args[2];
    args[0].l = a.key;
    args[1].f = defaultValue;
    return JniHelper::callStaticFloat(helperClass(), "getFloatForKey", "(Ljava/lang/String;F)F", args)
        .value_or(defaultValue);
}

std::string getStringForKeyJNI(const char* key, const char* defaultValue) {
    return getString("getStringForKey", key, defaultValue);
}

void setBoolForKeyJNI(const char* key, bool value) {
    KeyArgs a(key);
    if (!a.ok) return;
    jvalue args[2];
    args[0].l = a.key;
    args[1].z = value ? JNI_TRUE : JNI_FALSE;
    JniHelper::callStaticVoid(helperClass(), "setBoolForKey", "(Ljava/lang/String;Z)V", args);
}

void setIntForKeyJNI(const char* key, int value) {
    KeyArgs a(key);
    if (!a.ok) return;
    jvalue args[2];
    args[0].l = a.key;
    args[1].i = value;
    JniHelper::callStaticVoid(helperClass(), "setIntForKey", "(Ljava/lang/String;I)V", args);
}

void setFloatForKeyJNI(const char* key, float value) {
    KeyArgs a(key);
    if (!a.ok) return;
    jvalue args[2];
    args[0].l = a.key;
    args[1].f = value;
    JniHelper::callStaticVoid(helperClass(), "setFloatForKey", "(Ljava/lang/String;F)V", args);
}

void setStringForKeyJNI(const char* key, const char* value) { setString("setStringForKey", key, value); }

std::string getSecureStringForKeyJNI(const char* key, const char* defaultValue) {
    return getString("getSecureStringForKey", key, defaultValue);
}

void setSecureStringForKeyJNI(const char* key, const char* value) { setString("setSecureStringForKey", key, value); }

}  // extern "C"
