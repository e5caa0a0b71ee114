/*
 * Calls static Java methods from C++ and converts strings in both directions. A call obtains the
 * thread's environment, resolves class and method, runs, clears any Java exception and releases
 * the class reference. Failures come back as empty optionals or false instead of leaving an
 * exception pending. setJavaVM has to run first; the VM pointer is shared by all threads, while
 * the detach key holds a value per thread.
 */
#include "platform/android/JniHelper.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "engine/labels/Utf8.h"
#include "engine/platform/Log.h"

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
pthread_key_t g_detachKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// pthread runs this at thread exit only where the key holds a non-null value, which getEnv sets
// just for threads it attached itself. Threads that belong to Java are left attached.
void detachThread(void*) {
    if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}

void makeKey() { pthread_key_create(&g_detachKey, detachThread); }

// Decodes one UTF-8 sequence at s[i]; malformed input yields U+FFFD and consumes one byte.
uint32_t decodeUtf8(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // Bytes 0x80 to 0xC1 get length 0: they are continuation bytes, or leads that could only begin
    // an overlong two-byte form.
    int len = (b0 >= 0xF0 && b0 <= 0xF4) ? 4 : (b0 >= 0xE0) ? 3 : (b0 >= 0xC2 && b0 < 0xE0) ? 2 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits from the lead. E2 82 AC starts as 2, becomes 0x82 and then
    // 0x20AC.
    uint32_t cp = b0 & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Skipping just the lead lets the byte that broke the sequence be decoded afresh, so a
            // valid character after it is not lost.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // An overlong form spells a small value in too many bytes, as E0 80 AF would for 0x2F.
    // Two-byte cases were already excluded by the lead byte check.
    bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

// An empty result means that the method was not resolved or that it threw; a value returned along
// with an exception is meaningless and is discarded.
template <typename T, typename Call>
std::optional<T> callChecked(const char* cls, const char* name, const char* sig, Call call) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, cls, name, sig)) return std::nullopt;
    T value = call(info);
    bool threw = JniHelper::clearException(info.env, cls, name);
    info.env->DeleteLocalRef(info.classID);
    if (threw) return std::nullopt;
    return value;
}
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    // The key is created before the VM pointer is published, so a thread that sees the pointer can
    // already use the key.
    pthread_once(&g_keyOnce, makeKey);
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // A thread that is already attached returns here and gets no detach entry.
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        engine::log("JniHelper: GetEnv failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        engine::log("JniHelper: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // The stored value matters only for being non-null, which makes the destructor run. The VM
    // requires an attached native thread to detach before it exits.
    pthread_setspecific(g_detachKey, env);  // detach when the thread ends
    return env;
}

bool JniHelper::clearException(JNIEnv* env, const char* className, const char* methodName) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::log("JniHelper: Java exception in %s.%s cleared", className, methodName);
    return true;
}

// On success the caller owns info.classID, a local reference, and must delete it. On failure info
// stays in its reset state and no reference is left behind.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        // Most JNI functions must not be called while an exception is pending, so it is cleared
        // before anything else is done.
        clearException(env, className, methodName);
        engine::log("JniHelper: class %s not found", className);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        clearException(env, className, methodName);
        env->DeleteLocalRef(cls);
        engine::log("JniHelper: static method %s.%s %s not found", className, methodName, signature);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::callStaticVoid(const char* cls, const char* name, const char* sig, const jvalue* args) {
    return callChecked<bool>(cls, name, sig, [&](JniMethodInfo& i) {
               i.env->CallStaticVoidMethodA(i.classID, i.methodID, args);
               // A void method has no result, so the lambda returns true merely to make a
               // completed call differ from an empty optional.
               return true;
           }).has_value();
}

// An empty optional means the call failed; a contained false is Java's own answer.
std::optional<bool> JniHelper::callStaticBoolean(const char* cls, const char* name, const char* sig,
                                                 const jvalue* args) {
    return callChecked<bool>(cls, name, sig, [&](JniMethodInfo& i) {
        return i.env->CallStaticBooleanMethodA(i.classID, i.methodID, args) != JNI_FALSE;
    });
}

std::optional<int> JniHelper::callStaticInt(const char* cls, const char* name, const char* sig, const jvalue* args) {
    return callChecked<int>(cls, name, sig, [&](JniMethodInfo& i) {
        return static_cast<int>(i.env->CallStaticIntMethodA(i.classID, i.methodID, args));
    });
}

std::optional<float> JniHelper::callStaticFloat(const char* cls, const char* name, const char* sig,
                                                 const jvalue* args) {
    return callChecked<float>(cls, name, sig, [&](JniMethodInfo& i) {
        return static_cast<float>(i.env->CallStaticFloatMethodA(i.classID, i.methodID, args));
    });
}

// The returned object is a local reference that needs releasing too, so this follows the steps of
// callChecked by hand. A null from Java gives an empty optional, whereas an empty Java string
// gives "".
std::optional<std::string> JniHelper::callStaticString(const char* cls, const char* name, const char* sig,
                                                       const jvalue* args) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, cls, name, sig)) return std::nullopt;
    jobject result = info.env->CallStaticObjectMethodA(info.classID, info.methodID, args);
    bool threw = clearException(info.env, cls, name);
    info.env->DeleteLocalRef(info.classID);
    if (threw) {
        if (result) info.env->DeleteLocalRef(result);
        return std::nullopt;
    }
    if (!result) return std::nullopt;
    std::string text = jstring2string(info.env, static_cast<jstring>(result));
    info.env->DeleteLocalRef(result);
    return text;
}

// Reads UTF-16 units and encodes them as standard UTF-8. GetStringUTFChars would deliver modified
// UTF-8, which writes characters above U+FFFF as two three-byte surrogates.
std::string JniHelper::jstring2string(JNIEnv* env, jstring str) {
    if (!env || !str) return "";
    jsize len = env->GetStringLength(str);
    const jchar* chars = env->GetStringChars(str, nullptr);
    if (!chars) {
        clearException(env, "java/lang/String", "GetStringChars");
        return "";
    }
    std::string out;
    out.reserve(static_cast<size_t>(len));
    for (jsize i = 0; i < len; ++i) {
        uint32_t c = chars[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < len && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        engine::Utf8::append(out, c);
    }
    // Every successful GetStringChars needs this release, as the VM may have pinned or copied the
    // characters.
    env->ReleaseStringChars(str, chars);
    return out;
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8. The caller owns the returned
// local reference, which is null on failure.
jstring JniHelper::newJString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string units;
    // The byte count is an upper bound on the units: one byte gives at most one unit, and four
    // bytes give two.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = decodeUtf8(text, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D
            // and lower ten bits 0x200 give DE00.
            units += static_cast<char16_t>(0xD800 + (cp >> 10));
            units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    // The length is passed explicitly, so a zero character inside the text does not end the
    // string.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s) clearException(env, "java/lang/String", "NewString");
    return s;
}
