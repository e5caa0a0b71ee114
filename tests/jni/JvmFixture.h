#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

// One Java VM per process (a JVM cannot be created twice), started on first use with the stand-in classes on its
// class path and -Xcheck:jni. The library's load hook is run on it the way the application's System.loadLibrary
// would. Each test starts with empty recorders, the application's class names and no event receivers.
class JvmFixture : public ::testing::Test {
public:
    static JavaVM* vm();
    static jint onLoadResult();
    static JNIEnv* env();

protected:
    void SetUp() override;
    void TearDown() override;

    // Recorder control (bubbletest.Recorder).
    static void answer(const std::string& method, const char* value);  // null: the method returns null
    static void fail(const std::string& method);
    static std::vector<std::string> takeCalls();
    // Whether a Java exception is pending (it must never be after a call of the library).
    static bool exceptionPending();

    static jstring jstr(const std::string& utf8);
    static jclass findClass(const char* name);

    bool logged(const std::string& text) const;
    std::vector<std::string> logLines;
};
