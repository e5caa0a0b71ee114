// The player's switches and marks, each read from and written to the store at once.
#include "Classes/Player/Player.h"
#include "Classes/Player/PlayerKeys.h"
#include "Classes/Player/PlayerStore.h"

using PlayerStore::prefs;

// Defines a getter and setter pair that goes straight to the store, with no member copy to keep in
// step. The default is returned until the setter has first been called. Both bodies are complete,
// so a use needs no semicolon.
#define PLAYER_BOOL_SWITCH(Getter, Setter, Key, Default)                        \
    bool Player::Getter() { return prefs()->getBoolForKey(Key, Default); }      \
    void Player::Setter(bool v) { prefs()->setBoolForKey(Key, v); }

PLAYER_BOOL_SWITCH(getIsNotificationMessageSelected, setIsNotificationMessageSelected,
                   PlayerKeys::NOTIFICATION_MESSAGE_SELECTED, false)
PLAYER_BOOL_SWITCH(getSoundEnabled, setSoundEnabled, PlayerKeys::SFX_ENABLE, true)
PLAYER_BOOL_SWITCH(getMusicEnabled, setMusicEnabled, PlayerKeys::BGM_ENABLE, true)
PLAYER_BOOL_SWITCH(getToolReviveEnabled, setToolReviveEnabled, PlayerKeys::TOOL_REVIVE, false)
PLAYER_BOOL_SWITCH(getToolRandomEnabled, setToolRandomEnabled, PlayerKeys::TOOL_RANDOM, false)
PLAYER_BOOL_SWITCH(getToolMagicPopEnabled, setToolMagicPopEnabled, PlayerKeys::TOOL_MAGIC, false)
PLAYER_BOOL_SWITCH(getToolSallyEnabled, setToolSallyEnabled, PlayerKeys::TOOL_SALLY, false)
PLAYER_BOOL_SWITCH(getToolPowerPopEnabled, setToolPowerPopEnabled, PlayerKeys::TOOL_POWER, false)
PLAYER_BOOL_SWITCH(getToolLongAimLineEnabled, setToolLongAimLineEnabled, PlayerKeys::TOOL_LONG_AIMLINE, false)
PLAYER_BOOL_SWITCH(getToolTimeSlowEnabled, setToolTimeSlowEnabled, PlayerKeys::TOOL_TIMESLOW, false)
PLAYER_BOOL_SWITCH(getToolVacuumPopEnabled, setToolVacuumPopEnabled, PlayerKeys::TOOL_VACUUM, false)
PLAYER_BOOL_SWITCH(getToolThunderPopEnabled, setToolThunderPopEnabled, PlayerKeys::TOOL_THUNDER, false)
PLAYER_BOOL_SWITCH(getIsReBindFacebook, setIsRebindFacebook, PlayerKeys::IS_REBIND_FB, false)

#undef PLAYER_BOOL_SWITCH

int Player::getShouldShowGuideMark() { return prefs()->getIntForKey(PlayerKeys::GUIDE_MARK, 0); }

void Player::setShouldShowGuideMark(int mark) { prefs()->setIntForKey(PlayerKeys::GUIDE_MARK, mark); }

// Reading can also write: for a Facebook account, or at any level other than 9999, the flag ends
// up as 0 and the answer is false.
bool Player::getIsNeedShowFbDialog() {
    // Compares text with the regType member rather than reading the store, so the answer depends
    // on what was last loaded or set there.
    if (regType == REGISTER_TYPE_FACEBOOK) {
        prefs()->setIntForKey(PlayerKeys::IS_SHOW_FB_DIALOG, 0);
        return false;
    }
    int flag = prefs()->getIntForKey(PlayerKeys::IS_SHOW_FB_DIALOG, 0);
    // This case returns before the clearing below, so a nonzero flag survives here and keeps the
    // dialog hidden on later calls too.
    if (getRecLevel() == 9999) return flag == 0;
    if (flag != 0) prefs()->setIntForKey(PlayerKeys::IS_SHOW_FB_DIALOG, 0);
    return false;
}

// The sense is the reverse of the name: 0 lets the dialog show, any other value suppresses it.
void Player::setIsNeedShowFbDialog(int flag) { prefs()->setIntForKey(PlayerKeys::IS_SHOW_FB_DIALOG, flag); }
