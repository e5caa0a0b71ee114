#pragma once

// Names of the board's pictures, character maps and fonts (assets loaded by the round).
struct BoardAssets {
    static constexpr const char* POP_OVERLAY = "Images/game/paopao/testpop3_0.png";
    static constexpr const char* DIGITS_GREEN_BIG = "Images/game/fonts/digits_green_big.png";
    static constexpr const char* DIGITS_GREEN_SMALL = "Images/game/digits_green_small.png";
    static constexpr const char* DIGITS_YELLOW_SMALL = "Images/game/digits_yellow_small.png";
    static constexpr const char* FONT_FUTURA_48 = "Images/game/fonts/futura-48.fnt";
    static constexpr const char* TWINKLE_LIGHT = "twinklelight.png";
};
