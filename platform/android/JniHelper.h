#pragma once

#include <jni.h>

#include <optional>
#include <string>

// One static Java method, looked up for one call. The class reference is a local reference owned by the caller
// (JniHelper's call helpers release it).
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The process's Java VM and the lookups and conversions every Java call needs. Every lookup and call clears a
// pending Java exception (with a log line naming the class and method, never the arguments) so that the caller can
// return its fallback and the next JNI call is legal.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed (detached again when it ends); null without
    // a VM.
    static JNIEnv* getEnv();

    // Finds a static method; false (nothing pending, nothing to release) when there is no VM, class or method.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    // Clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env, const char* className, const char* methodName);

    // Calls with arguments given as a jvalue array; nullopt / false when the method is missing or threw (and for a
    // null string result).
    static bool callStaticVoid(const char* cls, const char* name, const char* sig, const jvalue* args = nullptr);
    static std::optional<bool> callStaticBoolean(const char* cls, const char* name, const char* sig,
                                                 const jvalue* args = nullptr);
    static std::optional<int> callStaticInt(const char* cls, const char* name, const char* sig,
                                            const jvalue* args = nullptr);
    static std::optional<float> callStaticFloat(const char* cls, const char* name, const char* sig,
                                                const jvalue* args = nullptr);
    static std::optional<std::string> callStaticString(const char* cls, const char* name, const char* sig,
                                                       const jvalue* args = nullptr);

    // Java string -> UTF-8 ("" for null). Characters outside the BMP come out as proper 4-byte sequences.
    static std::string jstring2string(JNIEnv* env, jstring str);
    // UTF-8 -> new local Java string; invalid bytes become U+FFFD (never passed to the VM as malformed text).
    static jstring newJString(JNIEnv* env, const std::string& text);
};
