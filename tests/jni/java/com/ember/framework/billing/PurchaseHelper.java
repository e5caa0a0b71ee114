package com.ember.framework.billing;

import bubbletest.Calls;

// Stand-in for the billing helper.
public final class PurchaseHelper {
    private PurchaseHelper() {}

    public static void initPurchase() { Calls.call("PurchaseHelper.initPurchase"); }
    public static void purchaseItem(String sku) { Calls.call("PurchaseHelper.purchaseItem", sku); }
    public static void confirmPurchaseOnline(String sku, String token) {
        Calls.call("PurchaseHelper.confirmPurchaseOnline", sku, token);
    }
}
