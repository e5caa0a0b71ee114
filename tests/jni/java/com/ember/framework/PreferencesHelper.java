package com.ember.framework;

import bubbletest.Calls;
import java.util.HashMap;
import java.util.Map;

// Stand-in for the preferences helper: a real map behind the recorded calls. A canned answer for a getter
// (including null) replaces the stored value.
public final class PreferencesHelper {
    private static final Map<String, Object> values = new HashMap<>();
    private static final Map<String, String> secure = new HashMap<>();

    private PreferencesHelper() {}

    public static synchronized void clear() {
        values.clear();
        secure.clear();
    }

    // What the secure store holds in its protected form (here: reversed), for the test to inspect.
    public static synchronized String protectedFormOf(String key) { return secure.get(key); }

    private static Object stored(String method, String key, Object def) {
        Calls.record("PreferencesHelper." + method, key, def);
        if (Calls.hasAnswer("PreferencesHelper." + method)) return Calls.answerOf("PreferencesHelper." + method);
        return values.containsKey(key) ? values.get(key) : def;
    }

    public static synchronized boolean getBoolForKey(String key, boolean def) {
        Object v = stored("getBoolForKey", key, def);
        return v instanceof String ? Boolean.parseBoolean((String) v) : (Boolean) v;
    }
    public static synchronized int getIntForKey(String key, int def) {
        Object v = stored("getIntForKey", key, def);
        return v instanceof String ? Integer.parseInt((String) v) : (Integer) v;
    }
    public static synchronized float getFloatForKey(String key, float def) {
        Object v = stored("getFloatForKey", key, def);
        return v instanceof String ? Float.parseFloat((String) v) : (Float) v;
    }
    public static synchronized String getStringForKey(String key, String def) {
        return (String) stored("getStringForKey", key, def);
    }
    public static synchronized void setBoolForKey(String key, boolean v) {
        Calls.record("PreferencesHelper.setBoolForKey", key, v);
        values.put(key, v);
    }
    public static synchronized void setIntForKey(String key, int v) {
        Calls.record("PreferencesHelper.setIntForKey", key, v);
        values.put(key, v);
    }
    public static synchronized void setFloatForKey(String key, float v) {
        Calls.record("PreferencesHelper.setFloatForKey", key, v);
        values.put(key, v);
    }
    public static synchronized void setStringForKey(String key, String v) {
        Calls.record("PreferencesHelper.setStringForKey", key, v);
        values.put(key, v);
    }
    public static synchronized String getSecureStringForKey(String key, String def) {
        Calls.record("PreferencesHelper.getSecureStringForKey", key, def);
        if (Calls.hasAnswer("PreferencesHelper.getSecureStringForKey")) {
            return Calls.answerOf("PreferencesHelper.getSecureStringForKey");
        }
        String p = secure.get(key);
        return p == null ? def : new StringBuilder(p).reverse().toString();
    }
    public static synchronized void setSecureStringForKey(String key, String v) {
        Calls.record("PreferencesHelper.setSecureStringForKey", key, "<secret>");
        secure.put(key, new StringBuilder(v).reverse().toString());
    }
}
