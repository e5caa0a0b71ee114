package com.lumo.bubble;

// Package-local route to the recorder (its recording methods are package-private to bubbletest).
final class RecorderAccess {
    private RecorderAccess() {}

    static String call(String method, Object... args) { return bubbletest.Calls.call(method, args); }
}
