#pragma once

// The menus' global sprite sheets (buttons, panels, icons). The login screen loads them; screens that can be
// reached without it (the prize wheel and the guides after a round started directly) load them on first use.
class MenuSheets {
public:
    MenuSheets() = delete;
    static constexpr int SHEET_COUNT = 4;
    static const char* const SHEETS[SHEET_COUNT];
    // Loads every sheet not yet loaded, as global.
    static void load();
};
