#pragma once

// Hands the social screens to the parts that show them without knowing them: the friend-passed announcement and
// the Facebook reminder in the result screens' celebration chain.
class SocialScreens {
public:
    // Idempotent; called once at start-up.
    static void install();
};
