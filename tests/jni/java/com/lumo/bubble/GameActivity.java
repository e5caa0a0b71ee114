package com.lumo.bubble;

// Stand-in for the application's activity: records calls, answers what the test set.
public final class GameActivity {
    private GameActivity() {}

    private static String text(String m) { return RecorderAccess.call("GameActivity." + m); }

    public static String getAppVersionCode() { return text("getAppVersionCode"); }
    public static String getDeviceType() { return text("getDeviceType"); }
    public static String getOsVersion() { return text("getOsVersion"); }
    public static String getLocale() { return text("getLocale"); }
    public static String getDeviceModel() { return text("getDeviceModel"); }
    public static String getIMEI() { return text("getIMEI"); }
    public static String getAndroidID() { return text("getAndroidID"); }
    public static String getCountry() { return text("getCountry"); }
    public static String getDeviceID() { return text("getDeviceID"); }
    public static String getNewGUID() { return text("getNewGUID"); }
    public static String getScreenDensity() { return text("getScreenDensity"); }
    public static String hasNetwork() { return text("hasNetwork"); }

    public static void setAdViewVisibility(int visibility, int positionType) {
        RecorderAccess.call("GameActivity.setAdViewVisibility", visibility, positionType);
    }
    public static void showInterstitial() { RecorderAccess.call("GameActivity.showInterstitial"); }
    public static void showFeaturedDlg() { RecorderAccess.call("GameActivity.showFeaturedDlg"); }
    public static void showFeaturedDlg4Pause() { RecorderAccess.call("GameActivity.showFeaturedDlg4Pause"); }
    public static boolean isFeaturedDataReady() { return "true".equals(text("isFeaturedDataReady")); }
    public static int getVersionCode() { return number(text("getVersionCode")); }
    public static int getSDKInt() { return number(text("getSDKInt")); }
    public static void contactUsEmail(String body) { RecorderAccess.call("GameActivity.contactUsEmail", body); }

    private static int number(String s) { return s == null ? 0 : Integer.parseInt(s); }

    public static native void nativeQueryInventoryStarted();
    public static native void nativeQueryInventoryFinished(boolean ok);
    public static native String[] nativeGetSkuList();
    public static native void nativeSetSkuPrice(String sku, String price);
    public static native void nativeBuyItemFinished(String json, String signature);
    public static native void nativeOnBuy(String text);
    public static native void setShowAd(boolean loaded);
    public static native void addTapjoyReward(int amount);
    public static native void nativeInitTapjoyFailed(boolean failed);
    public static native void nativeOnWindowFocusChanged(boolean hasFocus);

    // Loads the real native library the way the application does and calls every native once.
    public static String loadAndCallNatives(String libraryPath) {
        System.load(libraryPath);
        nativeQueryInventoryStarted();
        nativeQueryInventoryFinished(true);
        String[] skus = nativeGetSkuList();
        nativeSetSkuPrice("diamond20", "$0.99");
        nativeBuyItemFinished("{}", "sig");
        nativeOnBuy("x");
        setShowAd(true);
        addTapjoyReward(5);
        nativeInitTapjoyFailed(false);
        nativeOnWindowFocusChanged(true);
        com.lumo.facebook.FacebookJNIHelper.nativeOnLoginSuccess();
        com.lumo.facebook.FacebookJNIHelper.nativeOnLoginFailed();
        com.lumo.facebook.FacebookJNIHelper.nativeOnSessionClosed();
        return "natives ok, skus " + (skus == null ? "null" : String.valueOf(skus.length));
    }
}
