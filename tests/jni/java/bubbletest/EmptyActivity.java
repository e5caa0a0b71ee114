package bubbletest;

// A class without any of the expected methods.
public final class EmptyActivity {
    private EmptyActivity() {}
}
