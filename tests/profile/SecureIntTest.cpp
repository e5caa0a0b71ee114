// Masked integers: round trips, the masked word, wrapping arithmetic and comparisons.
#include <gtest/gtest.h>

#include <climits>

#include "framework/Preferences/SecureInt.h"

// Checks that a masked integer behaves like a plain 32-bit int while the word it holds differs
// from the value. Operators take a plain int or another SecureInt, and arithmetic results are
// compared after get or the dereference operator has unmasked them.
TEST(SecureIntTest, RoundTripsAndNeverHoldsThePlainValue) {
    for (int v : {0, 1, -1, 42, 5000, INT_MAX, INT_MIN, SecureInt::sMagicNumber, ~SecureInt::sMagicNumber}) {
        SecureInt s(v);
        EXPECT_EQ(s.get(), v);
        EXPECT_EQ(*s, v);
        EXPECT_NE(s.getMaskedValue(), v) << v;
        s.set(v ^ 0x55);
        EXPECT_EQ(s.get(), v ^ 0x55);
    }
    EXPECT_EQ(SecureInt().get(), 0);
    EXPECT_NE(SecureInt::sMagicNumber, 0);
}

TEST(SecureIntTest, ArithmeticWrapsLike32BitTwosComplement) {
    // The first rows leave the int range, where plain signed arithmetic is undefined: INT_MAX * 2
    // is 4294967294, which wraps to -2. INT_MIN / -1 can even trap on some processors, yet here it
    // must return INT_MIN.
    struct Case {
        const char* what;
        int result;
        int expected;
    } cases[] = {
        {"max + 1", (SecureInt(INT_MAX) + 1).get(), INT_MIN},
        {"min - 1", (SecureInt(INT_MIN) - 1).get(), INT_MAX},
        {"max * 2", (SecureInt(INT_MAX) * 2).get(), -2},
        {"min / -1", (SecureInt(INT_MIN) / -1).get(), INT_MIN},
        {"7 / 2", (SecureInt(7) / 2).get(), 3},
        {"-7 / 2", (SecureInt(-7) / 2).get(), -3},
        {"3 + s(4)", (SecureInt(3) + SecureInt(4)).get(), 7},
        {"3 - s(4)", (SecureInt(3) - SecureInt(4)).get(), -1},
        {"3 * s(4)", (SecureInt(3) * SecureInt(4)).get(), 12},
        {"12 / s(4)", (SecureInt(12) / SecureInt(4)).get(), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(SecureIntTest, CompoundAssignmentAndIncrements) {
    SecureInt s(10);
    s += 5;
    EXPECT_EQ(*s, 15);
    s -= SecureInt(20);
    EXPECT_EQ(*s, -5);
    s *= -3;
    EXPECT_EQ(*s, 15);
    // Division truncates toward zero, so 15 / 4 leaves 3 for the increment below.
    s /= SecureInt(4);
    EXPECT_EQ(*s, 3);
    ++s;
    EXPECT_EQ(*s, 4);
    --s;
    --s;
    EXPECT_EQ(*s, 2);
    SecureInt top(INT_MAX);
    ++top;
    EXPECT_EQ(*top, INT_MIN);
}

TEST(SecureIntTest, ComparesPlainValues) {
    SecureInt a(3), b(5);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a <= 3);
    EXPECT_TRUE(a >= 3);
    EXPECT_TRUE(a == 3);
    EXPECT_FALSE(a == b);
    // A comparison of unsigned or masked words could put -1 above 0.
    EXPECT_TRUE(SecureInt(-1) < 0);
    EXPECT_TRUE(SecureInt(5) == SecureInt(5));
}
