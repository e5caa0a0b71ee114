#pragma once

#include "Classes/Board/BoardEvents.h"

// The round's whole event vocabulary on the "gameevent" channel: the board's names plus those of the round, the
// pet and the application. Observers compare names by content.
struct GameEvents : BoardEvents {
    static constexpr const char* GAME_ENTER_BACKGROUND = "gameenterbackground";
    static constexpr const char* PET_INFO_DONE = "petinfodone";
    static constexpr const char* WILL_GAME_OVER = "willgameover";
};
