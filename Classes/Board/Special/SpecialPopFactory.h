#pragma once

// Plugs the special bubble classes (bombs, magic, power, thunder, clear-all) into the board's bubble factory.
class SpecialPopFactory {
public:
    static void install();
};
