#pragma once

// The bubble kind. Kinds 1..8 are the colours; 10 and 11 are creation requests resolved when a bubble is made.
using Pop_type = int;

constexpr Pop_type POP_NONE = 0;
constexpr Pop_type POP_COLOR_1 = 1;
constexpr Pop_type POP_COLOR_2 = 2;
constexpr Pop_type POP_COLOR_3 = 3;
constexpr Pop_type POP_COLOR_4 = 4;
constexpr Pop_type POP_COLOR_5 = 5;
constexpr Pop_type POP_COLOR_6 = 6;
constexpr Pop_type POP_COLOR_7 = 7;
constexpr Pop_type POP_COLOR_8 = 8;
constexpr Pop_type POP_EGG = 9;
constexpr Pop_type POP_RANDOM_LINE = 10;
constexpr Pop_type POP_RANDOM_THROW = 11;
constexpr Pop_type POP_BOMB = 12;
constexpr Pop_type POP_MAGIC = 13;
constexpr Pop_type POP_POWER = 14;
constexpr Pop_type POP_THUNDER = 15;
constexpr Pop_type POP_BOMB_SMALL = 16;
constexpr Pop_type POP_BOMB_LARGE = 17;
constexpr Pop_type POP_CLEAR_ALL = 18;
constexpr Pop_type POP_GOLD = 21;
constexpr Pop_type POP_SPELL = 22;

// Plain kinds (0..8) may be changed in place.
constexpr bool isPlainPopType(Pop_type t) { return t >= 0 && t <= 8; }
// Special kinds: above the egg, except the coin bubble (a letter bubble reports its colour).
constexpr bool isSpecialPopType(Pop_type t) { return t > 9 && t != POP_GOLD; }
constexpr bool isBombPopType(Pop_type t) { return t == POP_BOMB || t == POP_BOMB_SMALL || t == POP_BOMB_LARGE; }
