/*
 * Gives the board's messages one channel, with the event name as the payload. Because
 * postGameEvent sends different events under the same notification name, an observer of the
 * channel has to look at the payload to tell which one arrived. The names are string literals, so
 * their pointers stay valid for the whole program.
 */
#pragma once

// Channel and event names of the round's notifications that the board posts and observes. Observers compare
// them by content.
struct BoardEvents {
    // Posts `name` on the "gameevent" channel.
    static void postGameEvent(const char* name);

    // The channel itself: postGameEvent passes it as the notification's name and the event as the
    // data.
    static constexpr const char* GAME_EVENT = "gameevent";
    static constexpr const char* POP_FORTH = "popforth";

    static constexpr const char* SHOW_POPS = "showpops";
    static constexpr const char* FETCH_NEW_POP_DONE = "fetchnewpopdone";
    static constexpr const char* REPLACE_DONE = "replacedone";
    static constexpr const char* EXCHANGE_DONE = "exchangedone";
    static constexpr const char* POP_DISPOSE_DONE = "popdisposedone";
    static constexpr const char* THROW_COMPLETE = "throwcomplete";
    // A shock reports this only when started with reportDone, so one bubble can answer for a
    // group.
    static constexpr const char* SHOCK_DONE = "shockdone";
    // BoardHost's default lightning posts this for the last strike only, which ends a strike even
    // without a show.
    static constexpr const char* LIGHTING_DONE = "lightingdone";
    // Tied to the farthest bubble because it is the one expected to arrive last.
    static constexpr const char* VACUUM_DONE = "vacuumdone";
    static constexpr const char* AUTO_USING_DONE = "autousingdone";
    static constexpr const char* BOMB_ON = "bombon";
    static constexpr const char* BOMB_OFF = "bomboff";
    static constexpr const char* MATRIX_GAME_OVER = "matrixgameover";
    static constexpr const char* GAME_OVER = "gameover";
    static constexpr const char* GAME_RESTART = "gamerestart";
    static constexpr const char* REVIVE_DONE = "revivedone";
    static constexpr const char* SHOW_REVIVE_DONE = "showrevivedone";
    static constexpr const char* END_GAME = "endgame";
    static constexpr const char* CLEAR_BONUS_DROP = "clearbonusdrop";
    static constexpr const char* CLEAR_BONUS_DONE = "clearbonusdone";
    static constexpr const char* MISSION_CLEAR = "missionclear";
    static constexpr const char* MISSION_DONE = "missiondone";
    static constexpr const char* WILL_TIME_SLOW = "willtimeslow";
    static constexpr const char* TIME_SLOW = "timeslow";
    static constexpr const char* COIN_EARNED_DONE = "coinearneddone";
    static constexpr const char* LAST_BONUS_DONE = "lastbonusdone";
    static constexpr const char* SALLY_DONE = "sallydone";
    static constexpr const char* PET_CLEAR_ALL_DONE = "petclearalldone";
    static constexpr const char* SHOW_PET_CLEAR_ALL_DONE = "showpetclearalldone";
    static constexpr const char* SHOW_PET_EVENT_DONE = "showpeteventdone";
};
