/*
 * Gives the profile code one place for the text under which each value is saved. The text is part
 * of the saved data: change one and the old entry is no longer found, so the getter falls back to
 * its default. No two entries may share a text, or one value would overwrite the other. Being
 * inline constexpr, the constants can be included in several source files without duplicate
 * definitions.
 */
#pragma once

// The key/value store keys of the player profile.
namespace PlayerKeys {
inline constexpr const char* USER_ID = "prefs_key_user_id";
inline constexpr const char* PASSWORD = "prefs_key_password";
inline constexpr const char* USER_NAME = "prefs_key_user_name";
inline constexpr const char* REGISTER_TYPE = "prefs_key_register_type";
inline constexpr const char* MONEY = "prefs_key_money";
inline constexpr const char* CRYSTAL = "prefs_key_crystal";
inline constexpr const char* LEVEL = "prefs_key_level";
inline constexpr const char* EXPERIENCE = "prefs_key_experience";
inline constexpr const char* HONEY = "prefs_key_honey";
inline constexpr const char* PET_SELECTED = "prefs_key_pet_selected";
inline constexpr const char* PET_ID_PREFIX = "prefs_key_pet_id_";
inline constexpr const char* RECOVERY_TIME = "prefs_key_recovery_time";
inline constexpr const char* LAST_LOGIN_TIME = "prefs_key_last_login_time";
inline constexpr const char* LAST_PLAY_TIME = "prefs_key_last_play_time";
inline constexpr const char* LAST_SCORE = "prefs_key_last_score";
inline constexpr const char* HIGHEST_SCORE = "prefs_key_highest_score";
inline constexpr const char* WEEKLY_HIGHEST_SCORE = "prefs_key_weekly_highest_score";
inline constexpr const char* GAME_ATTEMPT = "prefs_key_game_attempt";
inline constexpr const char* DAILY_LAST_REWARD_TIME = "prefs_key_daily_last_reward_time";
// The store can hold 7 here after the seventh claim; Player::getConsecutiveCount turns that into
// 0.
inline constexpr const char* CONSECUTIVE_COUNT = "prefs_key_consecutive_count";
// Holds a time in seconds, not a flag: the last quest reset or progress write, compared by local
// calendar day.
inline constexpr const char* DAILY_QUEST_DAY = "prefs_key_flag_daily_quest_time";
// Incomplete on its own; the decimal quest id is appended.
inline constexpr const char* DAILY_QUEST_ID_PREFIX = "prefs_key_daily_quest_id_";
inline constexpr const char* GOLD_TRIGGER_TIME = "prefs_key_gold_trigger_time";
// Saved through the long-text calls, so read it with those and not with the int getter.
inline constexpr const char* CURRENT_STAMINA_TIME = "prefs_key_current_stamina_time";
inline constexpr const char* NOTIFICATION_MESSAGE_SELECTED = "prefs_key_notification_message_selected";
inline constexpr const char* SFX_ENABLE = "prefs_key_sfx_enable";
inline constexpr const char* BGM_ENABLE = "prefs_key_bgm_enable";
inline constexpr const char* TOOL_REVIVE = "prefs_key_tool_revive";
inline constexpr const char* TOOL_RANDOM = "prefs_key_tool_random";
inline constexpr const char* TOOL_MAGIC = "prefs_key_tool_magic";
inline constexpr const char* TOOL_SALLY = "prefs_key_tool_sally";
inline constexpr const char* TOOL_POWER = "prefs_key_tool_power";
inline constexpr const char* TOOL_LONG_AIMLINE = "prefs_key_tool_long_aimline";
inline constexpr const char* TOOL_TIMESLOW = "prefs_key_tool_timeslow";
inline constexpr const char* TOOL_VACUUM = "prefs_key_tool_vacuum";
inline constexpr const char* TOOL_THUNDER = "prefs_key_tool_thunder";
inline constexpr const char* IS_REBIND_FB = "prefs_key_flag_is_rebind_fb";
inline constexpr const char* GUIDE_MARK = "prefs_key_guide_mark";
// An int in which 0 allows the dialog and any other value holds it back.
inline constexpr const char* IS_SHOW_FB_DIALOG = "prefs_key_is_show_fb_dialog";
// Written by the Java side, read by the game.
inline constexpr const char* REFERRER = "ref";
inline constexpr const char* OFFER_WALL_USER_ID = "User_ID";
}  // namespace PlayerKeys
