package bubbletest;

// Public entry to the recorder for the stand-in classes of other packages.
public final class Calls {
    private Calls() {}

    public static String call(String method, Object... args) { return Recorder.call(method, args); }

    public static void record(String method, Object... args) { Recorder.record(method, args); }

    public static boolean hasAnswer(String method) { return Recorder.hasAnswer(method); }

    public static String answerOf(String method) { return Recorder.answerOf(method); }
}
