#pragma once

#include <cstdint>

// An int kept XOR-masked in memory, so that its plain value never sits there. Arithmetic wraps like 32-bit two's
// complement (no undefined overflow); division by zero is the caller's concern.
class SecureInt {
public:
    // The process-wide mask; non-zero. Only change it before any SecureInt holds a value.
    static int32_t sMagicNumber;
    static void setMagicNumber(int32_t mask);

    SecureInt() { set(0); }
    SecureInt(int v) { set(v); }  // NOLINT: implicit on purpose, values mix with plain ints

    void set(int v) { maskedValue = static_cast<int32_t>(v) ^ sMagicNumber; }
    int get() const { return maskedValue ^ sMagicNumber; }
    int operator*() const { return get(); }
    // The masked word as it sits in memory.
    int32_t getMaskedValue() const { return maskedValue; }

    SecureInt& operator+=(int o) { set(wrap(int64_t(get()) + o)); return *this; }
    SecureInt& operator-=(int o) { set(wrap(int64_t(get()) - o)); return *this; }
    SecureInt& operator*=(int o) { set(wrap(int64_t(get()) * o)); return *this; }
    SecureInt& operator/=(int o) { set(divide(get(), o)); return *this; }
    SecureInt& operator+=(const SecureInt& o) { return *this += o.get(); }
    SecureInt& operator-=(const SecureInt& o) { return *this -= o.get(); }
    SecureInt& operator*=(const SecureInt& o) { return *this *= o.get(); }
    SecureInt& operator/=(const SecureInt& o) { return *this /= o.get(); }
    SecureInt& operator++() { return *this += 1; }
    SecureInt& operator--() { return *this -= 1; }

    SecureInt operator+(int o) const { SecureInt r(*this); r += o; return r; }
    SecureInt operator-(int o) const { SecureInt r(*this); r -= o; return r; }
    SecureInt operator*(int o) const { SecureInt r(*this); r *= o; return r; }
    SecureInt operator/(int o) const { SecureInt r(*this); r /= o; return r; }
    SecureInt operator+(const SecureInt& o) const { return *this + o.get(); }
    SecureInt operator-(const SecureInt& o) const { return *this - o.get(); }
    SecureInt operator*(const SecureInt& o) const { return *this * o.get(); }
    SecureInt operator/(const SecureInt& o) const { return *this / o.get(); }

    bool operator<(int o) const { return get() < o; }
    bool operator>(int o) const { return get() > o; }
    bool operator==(int o) const { return get() == o; }
    bool operator>=(int o) const { return get() >= o; }
    bool operator<=(int o) const { return get() <= o; }
    bool operator<(const SecureInt& o) const { return get() < o.get(); }
    bool operator>(const SecureInt& o) const { return get() > o.get(); }
    bool operator==(const SecureInt& o) const { return get() == o.get(); }
    bool operator>=(const SecureInt& o) const { return get() >= o.get(); }
    bool operator<=(const SecureInt& o) const { return get() <= o.get(); }

private:
    static int wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
    // INT_MIN / -1 wraps to INT_MIN as the hardware's two's-complement result would.
    static int divide(int a, int b) { return (b == -1) ? wrap(-int64_t(a)) : a / b; }

    int32_t maskedValue;
};
