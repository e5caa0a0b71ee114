#pragma once

// Score per bubble of a burst: the combo, the group size and the pet's factor. The product stays a float and is
// truncated, so a factor of 2.1 (2.0999999 as a float) turns 90 into 188.
struct ScoreRules {
    static int popScore(int combo, int count, float bonus) {
        return static_cast<int>(static_cast<float>(30 * combo + 2 * combo * (count - 3) + 90) * bonus);
    }
};
