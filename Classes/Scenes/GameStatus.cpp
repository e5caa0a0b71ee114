/*
 * Holds the starting values of the shared scene switches and maps a menu status to the screen
 * opened first.
 */
#include "Classes/Scenes/GameStatus.h"

bool GameStatus::s_ShowCover = true;
float GameStatus::s_fitScreenScaleX = 1.0f;
float GameStatus::s_fitScreenScaleY = 1.0f;

int GameStatus::firstMenuScreenFor(int gameStatus) {
    switch (gameStatus) {
        case STATUS_NEW_GAME: return SCREEN_GAME_PROPS;
        case STATUS_ROUND_RESULT: return SCREEN_SHOW_SCORE;
        default: return SCREEN_FRIENDS_RANK;
    }
}
