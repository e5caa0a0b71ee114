#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/Net/Records/PlayerRankInfo.h"

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}  // namespace engine
class Layer;
class ScaleMenuItemSprite;
namespace engine {
class Ref;
}

// Pieces shared by the social screens: rank marks, scores, pet badges and the friend photo frame with its cached
// photo (or the awaited id when the photo has not arrived yet).
namespace SocialWidgets {
inline constexpr const char* NO_SCORE_TEXT = "No Score";
inline constexpr const char* PHOTO_FILE_FORMAT = "%s%s.jpg";
inline constexpr float PHOTO_FRAME_SIZE = 85.0f;
inline constexpr int PHOTO_AVAILABLE = -1;  // a row's photo state when the server holds a photo
inline constexpr int RANK_CUP_ROWS = 3;

// "game_cup_gold.png", "game_cup_silver.png", "game_cup_copper.png" for rows 0 ... 2, "" for the others.
std::string cupFrame(int row);
// The coin of a cup row ("" for the others).
std::string coinFrame(int row);
// The cup of the row, or its number (row + 1) for rows from 3 on.
engine::Node* rankMark(int row);
// The week score, or "No Score" when it is 0.
std::string scoreText(int score);
// The score text in the number font, left-anchored and tinted so it reads on the light panels.
engine::LabelBMFont* scoreLabel(int score, float scale);
// The badge of a pet's class: star for pets 1001-1004, moon 1005-1008, sun 1009-1012, "" otherwise.
std::string petBadgeFrame(int petId);
// The pet's icon with its badge.
engine::Node* petIcon(int petId);

// The row made up for the player when a ranking has no rows: own id, the highest score as week and highest score,
// own name, selected pet and level, no photo.
PlayerRankInfo selfRow();
// The cached photo file of a user, or "" when the id may not name a file.
std::string photoPath(const std::string& userId);
// True when the user's photo is in the cache.
bool hasPhoto(const std::string& userId);
// The default frame ("game_friend_pic_default.png" 85 x 85 under "game_friend_pic.png") of a user. When the
// photo state says the server has one and it is cached, it is shown (scaled to `photoHeight`); otherwise, when
// `awaited` is given, the id joins it (logging "FriendsRankListView-->no-pic-id-->%s").
engine::Node* photoFrame(const std::string& userId, int pic, float photoHeight, std::vector<std::string>* awaited);
// Puts the cached photo into a frame made by photoFrame; false when it is not cached.
bool showPhoto(engine::Node* frame, const std::string& userId, float photoHeight);
// For each awaited id whose photo is now cached: shows it in frames[i] and drops it; logs the others
// ("FriendsRankListView--->photo-download-again-id-%s").
void refreshPhotos(std::vector<std::string>& awaited, std::vector<engine::Node*>& frames, float photoHeight);
// The frame of a social pop-up on `layer`: the panel "game_main_bg_2.png" of the pop-up width and `height`, centred,
// holding the inner panel "game_pop_bg.png", and the close button ("game_popup_close.png", named `closeName`) at
// its top-right corner. Returns the outer panel; the close button goes to `closeOut` when given.
engine::Node* popupFrame(Layer* layer, float height, const std::string& closeName, std::function<void(engine::Ref*)> onClose,
                         ScaleMenuItemSprite** closeOut = nullptr);
// Pop-ups opened by the menu root close through it (it hands the touches back to the screen below); others,
// shown on their own, leave their parent.
void closePopup(Layer* popup);
// Adds the dimming cover a pop-up shown on its own needs; inside the menu root the root adds it.
void addOwnCover(Layer* popup);
// The dimming cover of a pop-up the menu root does not open (details, reward dialog).
void addCover(Layer* popup);
// Whether a batch is in flight or its answer still waits for the frame loop. The channel then refuses a new batch,
// and the final callback (one for the whole channel) still belongs to that batch: a screen must not replace it.
bool isChannelBusy();
// Asks for the photos of the awaited ids (nothing for an empty list).
void requestPhotos(const std::vector<std::string>& awaited);
}  // namespace SocialWidgets
