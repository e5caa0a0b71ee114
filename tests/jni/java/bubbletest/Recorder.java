package bubbletest;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

// Records every call the native side makes into the stand-in Java classes and hands out canned answers.
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> failing = new HashSet<>();

    private Recorder() {}

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        failing.clear();
    }

    // The answer of a method; a null value makes the method return null.
    public static synchronized void answer(String method, String value) { answers.put(method, value); }

    // Makes a method throw.
    public static synchronized void fail(String method) { failing.add(method); }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (Object a : args) line.append('|').append(a);
        calls.add(line.toString());
        if (failing.contains(method)) throw new IllegalStateException("canned failure of " + method);
    }

    static synchronized boolean hasAnswer(String method) { return answers.containsKey(method); }

    static synchronized String answerOf(String method) { return answers.get(method); }

    static String call(String method, Object... args) {
        record(method, args);
        return answerOf(method);
    }
}
