// The renderer's native init, part of the shared library the application loads (it pulls in the whole game).
#include "Classes/AppDelegate.h"
#include "platform/android/AndroidNatives.h"

extern "C" JNIEXPORT void JNICALL Java_com_ember_framework_EngineRenderer_nativeInit(JNIEnv* /*env*/, jobject /*thiz*/,
                                                                                     jint width, jint height) {
    AppDelegate::nativeInit(width, height);
}
