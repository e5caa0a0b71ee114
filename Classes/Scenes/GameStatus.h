#pragma once

// Process-wide switches of the scene flow and the last stretch factors applied to full-screen layers.
class GameStatus {
public:
    // When true the first scene is the loading scene; when false a round starts directly.
    static bool s_ShowCover;
    // The last factors written by the stretch helpers (nothing reads them).
    static float s_fitScreenScaleX;
    static float s_fitScreenScaleY;

    // The menu game status: what the menu scene opens on when it is entered.
    static constexpr int STATUS_NONE = -1;
    static constexpr int STATUS_LEFT_ROUND = 1;
    static constexpr int STATUS_NEW_GAME = 2;
    static constexpr int STATUS_ROUND_RESULT = 3;
    static constexpr int STATUS_GOLD_LOTTERY = 4;
    static constexpr int STATUS_RARE_BOOSTER_OFFER = 5;

    // Menu screen ids opened first for a game status.
    static constexpr int SCREEN_FRIENDS_RANK = 0;
    static constexpr int SCREEN_GAME_PROPS = 1;
    static constexpr int SCREEN_SHOW_SCORE = 15;

    // The menu screen the menu root opens first for a game status; unknown values open the main screen.
    static int firstMenuScreenFor(int gameStatus);
};
