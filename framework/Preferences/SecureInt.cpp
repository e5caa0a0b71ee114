#include "framework/Preferences/SecureInt.h"

#include "engine/platform/Log.h"

// Any non-zero word serves; it only keeps plain values out of memory.
int32_t SecureInt::sMagicNumber = 0x5A3C96E1;

void SecureInt::setMagicNumber(int32_t mask) {
    if (mask == 0) {
        engine::log("SecureInt::setMagicNumber: a zero mask is refused");
        return;
    }
    sMagicNumber = mask;
}
