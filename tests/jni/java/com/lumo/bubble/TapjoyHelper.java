package com.lumo.bubble;

// Stand-in for the offer-wall helper.
public final class TapjoyHelper {
    private TapjoyHelper() {}

    public static void setUserID(String id) { RecorderAccess.call("TapjoyHelper.setUserID", id); }
    public static void showOffers() { RecorderAccess.call("TapjoyHelper.showOffers"); }
}
