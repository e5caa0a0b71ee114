package com.lumo.facebook;

import bubbletest.Calls;

// Stand-in for the social-login helper.
public final class FacebookJNIHelper {
    private FacebookJNIHelper() {}

    public static void login() { Calls.call("FacebookJNIHelper.login"); }
    public static void logout() { Calls.call("FacebookJNIHelper.logout"); }
    public static String getToken() { return Calls.call("FacebookJNIHelper.getToken"); }

    public static native void nativeOnLoginSuccess();
    public static native void nativeOnLoginFailed();
    public static native void nativeOnSessionClosed();
}
