#pragma once

#include "Classes/Board/PopType.h"

namespace engine {
class Sprite;
}

// The pictures of the bubble kinds: frame names, sprites made from the loaded sheets (or files), and a drawn
// stand-in when neither exists, so a board is visible without its sheets.
struct PopPicture {
    // Entry t of the picture table: 0 the overlay file, 1..8 the colours, 9 the egg; null outside.
    static const char* pictureTable(Pop_type t);
    // The frame for kind t; reported is the kind the bubble reports (a letter bubble's colour). Null for none.
    static const char* frameNameForKind(Pop_type t, Pop_type reported, int petType);
    // A sprite of the frame (else the file, else an empty sprite); never null.
    static engine::Sprite* makeSprite(const char* name);
    static engine::Sprite* makeOverlay();
    static void setFrame(engine::Sprite* sprite, const char* name);
    static void resetOverlay(engine::Sprite* overlay);
    // Draws (or removes) the stand-in circle of the kind's colour on a sprite without a picture.
    static void drawFallback(engine::Sprite* sprite, Pop_type reported);
    // The small particle sun a falling bubble trails.
    static void addDropSparkle(engine::Sprite* sprite);
    static constexpr int FALLBACK_TAG = 990;
};
