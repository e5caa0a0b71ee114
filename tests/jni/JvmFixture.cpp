#include "JvmFixture.h"

#include <cstdlib>

#include "Classes/Player/Player.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/PlatformEvents.h"
#include "platform/android/AndroidNatives.h"
#include "platform/android/JavaClassNames.h"
#include "platform/android/JniHelper.h"

// Under AddressSanitizer the JVM must own SIGSEGV (it raises it on purpose) and its process-lifetime allocations are
// not leaks; CTest sets the same through ASAN_OPTIONS.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {
JavaVM* g_vm = nullptr;
jint g_onLoad = 0;

void startVm() {
    if (g_vm) return;
    // The option below keeps a pointer into this string, so it must live until JNI_CreateJavaVM
    // has returned.
    std::string classPath = std::string("-Djava.class.path=") + BUBBLE_JNI_TEST_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    // An option the VM does not recognise makes the start fail instead of being silently dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    jint rc = JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        // With the pointer back at null, SetUp reports the failure and a later call tries the
        // start again.
        g_vm = nullptr;
        return;
    }
    g_onLoad = JNI_OnLoad(g_vm, nullptr);
}

// The ASSERT macros need a function returning void, and they leave only this helper; the caller
// carries on after the failure is recorded.
void callStaticVoid(const char* cls, const char* name, const char* sig, const jvalue* args) {
    JNIEnv* e = JvmFixture::env();
    jclass c = e->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID m = e->GetStaticMethodID(c, name, sig);
    ASSERT_NE(m, nullptr) << name;
    e->CallStaticVoidMethodA(c, m, args);
    ASSERT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(c);
}
}  // namespace

JavaVM* JvmFixture::vm() {
    startVm();
    return g_vm;
}

jint JvmFixture::onLoadResult() {
    startVm();
    return g_onLoad;
}

// GetEnv does not attach a thread, so this gives null on one the VM does not know. The thread that
// created the VM is already attached.
JNIEnv* JvmFixture::env() {
    JNIEnv* e = nullptr;
    if (!vm() || vm()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return e;
}

void JvmFixture::SetUp() {
    ASSERT_NE(vm(), nullptr) << "the Java VM did not start";
    JavaClassNames::current() = JavaClassNames();
    PlatformEvents::reset();
    Player::s_isAdLoaded = false;
    callStaticVoid("bubbletest/Recorder", "reset", "()V", nullptr);
    callStaticVoid("com/ember/framework/PreferencesHelper", "clear", "()V", nullptr);
    engine::setLogToStderr(false);
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void JvmFixture::TearDown() {
    // The sink holds this fixture's pointer, so it has to go before the fixture is destroyed.
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    JavaClassNames::current() = JavaClassNames();
    PlatformEvents::reset();
}

void JvmFixture::answer(const std::string& method, const char* value) {
    JNIEnv* e = env();
    jvalue args[2];
    args[0].l = jstr(method);
    // A C++ null is passed on as a Java null, which makes the method return null rather than empty
    // text.
    args[1].l = value ? jstr(value) : nullptr;
    callStaticVoid("bubbletest/Recorder", "answer", "(Ljava/lang/String;Ljava/lang/String;)V", args);
    // The test thread does not return to Java between calls, so local references would stay alive
    // until deleted by hand.
    e->DeleteLocalRef(args[0].l);
    if (args[1].l) e->DeleteLocalRef(args[1].l);
}

void JvmFixture::fail(const std::string& method) {
    jvalue args[1];
    args[0].l = jstr(method);
    callStaticVoid("bubbletest/Recorder", "fail", "(Ljava/lang/String;)V", args);
    env()->DeleteLocalRef(args[0].l);
}

std::vector<std::string> JvmFixture::takeCalls() {
    JNIEnv* e = env();
    std::vector<std::string> out;
    jclass c = e->FindClass("bubbletest/Recorder");
    jmethodID m = e->GetStaticMethodID(c, "takeCalls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(e->CallStaticObjectMethod(c, m));
    // Few JNI calls are allowed while an exception is pending, so it is printed and cleared before
    // the array is touched.
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "Recorder.takeCalls threw";
    }
    // A null array gives an empty list.
    jsize n = array ? e->GetArrayLength(array) : 0;
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        out.push_back(JniHelper::jstring2string(e, s));
        e->DeleteLocalRef(s);
    }
    if (array) e->DeleteLocalRef(array);
    e->DeleteLocalRef(c);
    return out;
}

bool JvmFixture::exceptionPending() { return env()->ExceptionCheck() == JNI_TRUE; }

jstring JvmFixture::jstr(const std::string& utf8) { return JniHelper::newJString(env(), utf8); }

jclass JvmFixture::findClass(const char* name) { return env()->FindClass(name); }

bool JvmFixture::logged(const std::string& text) const {
    for (const auto& l : logLines) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}
