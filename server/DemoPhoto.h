#pragma once

#include <cstdint>
#include <string>

// Generated profile pictures for the demo accounts: a coloured badge with a face, different per seed, as JPEG.
class DemoPhoto {
public:
    static constexpr int SIZE = 128;

    // The JPEG bytes of the picture for `seed`; "" when encoding failed.
    static std::string make(std::uint32_t seed);
};
