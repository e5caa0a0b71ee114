/*
 * Names the font files by resource path, as compile-time pointers to string literals that nobody
 * has to free. The .fnt and .ttf entries are different formats, so each suits only the matching
 * kind of label.
 */
#pragma once

// The game's fonts: bitmap fonts for the menus and the round, and the TrueType faces for free text.
class FontConstant {
public:
    static constexpr const char* BMFONT_COMIC_SANS_MS_SHADOW = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";
    static constexpr const char* BMFONT_COMIC_SANS_MS_SHADOW_NUMBER =
        "Images/game/fonts/Comic_Sans_MS_Shadow_Number.fnt";
    static constexpr const char* BMFONT_COMIC_SANS_MS_BOLD = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";
    static constexpr const char* BMFONT_COMIC_SANS_MS = "Images/game/fonts/Comic_Sans_MS.fnt";
    static constexpr const char* BMFONT_EBRIMA_RED = "Images/game/fonts/Ebrima_Red.fnt";
    static constexpr const char* BMFONT_EBRIMA_GREEN = "Images/game/fonts/Ebrima_Green.fnt";
    static constexpr const char* BMFONT_FUTURA_48 = "Images/game/fonts/futura-48.fnt";
    // Differs from the bitmap font of the same base name only in its extension.
    static constexpr const char* TTF_COMIC_SANS_MS_BOLD = "Images/game/fonts/Comic_Sans_MS_Bold.ttf";
    static constexpr const char* TTF_COMIC_SANS_MS = "Images/game/fonts/Comic_Sans_MS.ttf";
};
