/*
 * Declares the functions that the Java VM looks up by exported name when Java code calls a native
 * method. C linkage keeps the names unmangled, and each one spells out package, class and method,
 * so renaming either side alone breaks the binding. The declarations must match the definitions in
 * their parameter types.
 */
#pragma once

#include <jni.h>

// The native entry points the Java side calls: the load hook, the renderer's native init, and the natives of the
// activity and of the social-login helper. All run on the frame-loop (renderer) thread.
extern "C" {
// The VM calls this by itself when the library is loaded, before Java can call the other natives
// in it. The return value is the JNI version the library needs.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// Defined with the application in the shared library only (entry/RendererNatives.cpp).
JNIEXPORT void JNICALL Java_com_ember_framework_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz, jint width,
                                                                          jint height);

// A jclass as second parameter means the Java method is static; an instance method passes a
// jobject, as nativeInit does.
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeQueryInventoryStarted(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeQueryInventoryFinished(JNIEnv* env, jclass cls,
                                                                                     jboolean ok);
// The result is a local reference handed to Java, or null when the array cannot be created.
JNIEXPORT jobjectArray JNICALL Java_com_lumo_bubble_GameActivity_nativeGetSkuList(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeSetSkuPrice(JNIEnv* env, jclass cls, jstring sku,
                                                                          jstring price);
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeBuyItemFinished(JNIEnv* env, jclass cls, jstring json,
                                                                              jstring signature);
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeOnBuy(JNIEnv* env, jclass cls, jstring text);
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_setShowAd(JNIEnv* env, jclass cls, jboolean loaded);
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_addTapjoyReward(JNIEnv* env, jclass cls, jint amount);
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeInitTapjoyFailed(JNIEnv* env, jclass cls,
                                                                               jboolean failed);
JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeOnWindowFocusChanged(JNIEnv* env, jclass cls,
                                                                                   jboolean hasFocus);

// The package part of the name differs here because these natives belong to another Java class.
JNIEXPORT void JNICALL Java_com_lumo_facebook_FacebookJNIHelper_nativeOnLoginSuccess(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_lumo_facebook_FacebookJNIHelper_nativeOnLoginFailed(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_lumo_facebook_FacebookJNIHelper_nativeOnSessionClosed(JNIEnv* env, jclass cls);
}
