/*
 * Draws the picture for one manifest entry, choosing what to draw from the entry's attributes or,
 * failing that, from its file name. paint() is where the steps meet: it settles the kind of art
 * with artOf(), picks a size, makes the canvas and hands it to the painter for bubbles,
 * characters, backgrounds, game pieces or interface parts. Those painters take most measures from
 * the canvas's width and height, so one drawing serves many sizes. Lettering goes through
 * caption(), and bubble colours come from bubbleColour(), so pieces and their effects match.
 * Shapes are laid from back to front, which makes the order of the drawing calls part of the
 * picture.
 */
#include "tools/assetgen/ArtPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace assetgen {

namespace {

const float kPi = 3.14159265f;

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Cuts the folders and then the extension, so "ui/game_close.png" becomes "game_close". A name
// without a slash is kept from its first character.
std::string baseName(const std::string& name) {
    std::string b = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    return stripExtension(b);
}

// Trailing number of a name ("pet_1003" -> 1003), -1 when none.
int trailingNumber(const std::string& s) {
    // Walks back from the end while it sees digits. The cast to unsigned char is needed because
    // isdigit() is undefined for negative char values.
    size_t end = s.size();
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(s[start - 1]))) --start;
    return start == end ? -1 : std::atoi(s.substr(start, end - start).c_str());
}

// Turns a colour name or "#RRGGBB" into a colour. Names are case-sensitive, and an empty or
// unknown one returns the fallback, which is how callers supply the usual colour of each kind of
// art.
Rgba namedColour(const std::string& n, Rgba fallback) {
    if (n == "red") return Rgba::hex(0xE53935);
    if (n == "green") return Rgba::hex(0x43A047);
    if (n == "yellow") return Rgba::hex(0xFDD835);
    if (n == "orange") return Rgba::hex(0xFB8C00);
    if (n == "blue") return Rgba::hex(0x1E88E5);
    if (n == "purple") return Rgba::hex(0x8E24AA);
    if (n == "pink") return Rgba::hex(0xF06292);
    if (n == "gray" || n == "grey") return Rgba::hex(0x9E9E9E);
    if (n == "white") return Rgba::hex(0xFFFFFF);
    if (n == "black") return Rgba::hex(0x000000);
    if (n == "gold") return Rgba::hex(0xFFC107);
    if (n == "brown") return Rgba::hex(0x8D6E63);
    if (n == "cream") return Rgba::hex(0xFFF3D6);
    // Skips the '#' and reads the rest as hexadecimal. Parsing stops at the first character that
    // is no hex digit, so "#zzzzzz" reads as 0, the same value as black.
    if (n.size() == 7 && n[0] == '#') return Rgba::hex(static_cast<uint32_t>(std::strtoul(n.c_str() + 1, nullptr, 16)));
    return fallback;
}

// Overwrites w and h only when both numbers are positive, so the caller's defaults survive bad
// input: "110x80" sets both, while "110", "110x" and "0x80" change nothing.
void parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return;
    int pw = std::atoi(s.substr(0, x).c_str()), ph = std::atoi(s.substr(x + 1).c_str());
    if (pw > 0 && ph > 0) { w = pw; h = ph; }
}

// Fixed looks of a character. The ears value selects a case in paintCharacter(), so a new kind of
// ear needs a case there too.
struct PetLook {
    const char* who;
    uint32_t fur, face;
    int ears;          // 0 round, 1 pointed, 2 none, 3 horns, 4 floppy
};

PetLook petLook(const std::string& who) {
    static const PetLook looks[] = {
        {"bear", 0xA1662F, 0xE8C39E, 0}, {"cat", 0xFF9F43, 0xFFE0B2, 1}, {"sheep", 0xF5F5F5, 0xFFCCBC, 4},
        {"hamster", 0xE0A96D, 0xFFF3E0, 0}, {"owl", 0x8D6E63, 0xD7CCC8, 1}, {"cow", 0xFFFFFF, 0xF8BBD0, 3},
        {"egg", 0xFFF8E1, 0xFFF8E1, 2}, {"penguin", 0x37474F, 0xFFFFFF, 2}, {"alpaca", 0xFFE0B2, 0xFFF8E1, 4},
        {"seal", 0x90A4AE, 0xECEFF1, 2}, {"panda", 0xFFFFFF, 0xFFFFFF, 0}, {"kingkong", 0x5D4037, 0xBCAAA4, 0},
        {"lion", 0xFFB300, 0xFFE082, 0},
    };
    for (const PetLook& l : looks)
        if (who == l.who) return l;
    // An unknown character gets the first row, so the bear has to stay at the top of the table.
    return looks[0];
}

// Pet id (1000 = bear alone ... 1012) to character name.
std::string petWho(int id) {
    // The position in this list is the id: 1003 and 3 both give "hamster". A new name needs both
    // ranges below widened, and a row in petLook() to avoid looking like the bear. Other ids,
    // including the -1 of a name without a number, give "bear".
    static const char* names[] = {"bear", "cat", "sheep", "hamster", "owl", "cow", "egg",
                                  "penguin", "alpaca", "seal", "panda", "kingkong", "lion"};
    if (id >= 1000 && id <= 1012) return names[id - 1000];
    if (id >= 0 && id <= 12) return names[id];
    return "bear";
}

}  // namespace

// Colours count from 1 to 8 and are clamped before indexing, so 0 gives the first entry and 12 the
// last.
Rgba ArtPainter::bubbleColour(int colour) {
    static const uint32_t palette[8] = {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x00ACC1, 0x1E40C8, 0x8E24AA, 0xF06292};
    return Rgba::hex(palette[(std::clamp(colour, 1, 8) - 1)]);
}

// Makes a readable caption from a file name: "game_btn_play_again.png" loses its prefix and
// extension and becomes "PLAY AGAIN".
std::string ArtPainter::captionOf(const std::string& name) {
    std::string b = baseName(name);
    // Only the first matching prefix is removed, so the longer ones must come before "game_";
    // otherwise "game_title_shop" would keep "title_".
    for (const char* prefix : {"game_title_", "game_btn_", "game_", "G2_", "G_", "g_"})
        if (b.rfind(prefix, 0) == 0) { b = b.substr(std::string(prefix).size()); break; }
    // Suffixes are tried once each in this order without stopping, so "shop_btn_bg" loses both
    // endings but "shop_bg_btn" only "_btn". A name that is nothing but a suffix is left alone, so
    // it never becomes empty.
    for (const char* suffix : {"_tuko", "_bg", "_btn"})
        if (b.size() > std::string(suffix).size() && b.compare(b.size() - std::string(suffix).size(), std::string::npos, suffix) == 0)
            b = b.substr(0, b.size() - std::string(suffix).size());
    std::string out;
    for (char ch : b) out += ch == '_' || ch == '-' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// Returns the "art" attribute when there is one, otherwise guesses from the base name. The first
// match wins, so exact names and narrow prefixes stand before loose substrings; moving a test can
// change the art of existing entries.
std::string ArtPainter::artOf(const ManifestEntry& e) {
    std::string art = e.attr("art");
    if (!art.empty()) return art;
    std::string b = baseName(e.name);
    std::string ext = extensionOf(e.name);
    // Accepts exactly "pop_1" to "pop_8", the range that bubbleColour() has colours for.
    if (b.rfind("pop_", 0) == 0 && b.size() == 5 && b[4] >= '1' && b[4] <= '8') return "bubble";
    if (b == "pop_egg") return "egg";
    if (b == "bomb") return "bomb";
    if (b == "magicpop") return "magic";
    if (b == "powerpop") return "power";
    if (b == "thunderpop") return "thunder";
    // Only the exact name "coin" is the game piece; other names containing "coin" reach the later
    // test and become the interface icon.
    if (b == "coin") return "coin";
    if (b.rfind("G_apb_bubble_", 0) == 0) return "letter";
    if (b.rfind("G_apb_deck", 0) == 0) return "letterslot";
    // Must stand before the "pet_" test, which would otherwise turn "pet_shadow_1003" into a full
    // character.
    if (b.rfind("pet_shadow_", 0) == 0) return "shadow";
    if (b.rfind("pet_", 0) == 0 && trailingNumber(b) >= 1000) return "char";
    if (b.rfind("petevent_", 0) == 0) return "char";
    if (contains(b, "title") || contains(b, "tittle") || contains(b, "_tuko") || b == "G2_gameover" ||
        b == "G2_gameover_rush")
        return "title";
    if (ext == ".jpg" || contains(b, "scene_") || contains(b, "_bg_1") || contains(b, "loading_bg")) return "bg";
    // Stands before the button test, so "btn_close" becomes a close cross and not a button.
    if (contains(b, "close") || contains(b, "cross") || b == "game_popup_close") return "close";
    if (contains(b, "heart")) return "heart";
    if (contains(b, "star")) return "star";
    if (contains(b, "crystal")) return "gem";
    if (contains(b, "coin") || contains(b, "money")) return "coinicon";
    if (contains(b, "arrow")) return "arrow";
    if (contains(b, "line") || contains(b, "progress")) return "bar";
    if (contains(b, "btn") || contains(b, "button")) return "button";
    if (contains(b, "lock")) return "lock";
    if (contains(b, "mask")) return "mask";
    // "summon_bg" has to be caught here, because the next test would take its "bg" for a panel.
    if (contains(b, "glow") || contains(b, "summon_bg") || contains(b, "bling") || contains(b, "shine") ||
        contains(b, "light"))
        return "glow";
    if (contains(b, "bg") || contains(b, "board") || contains(b, "box") || contains(b, "frame")) return "panel";
    return "icon";
}

// Centres a text in the given box. The last argument grows with the text size but stays between 1
// and 2.5: size 28 gives 28 / 14 = 2, and sizes from 35 up give 2.5.
void ArtPainter::caption(Canvas& c, const std::string& s, float x, float y, float w, float h, int size,
                         const Rgba& colour, bool bold) {
    text.drawCentered(c, s, x, y, w, h, bold ? "DejaVuSans-Bold" : "DejaVuSans", size, colour,
                      Rgba(0.1f, 0.07f, 0.05f, 0.85f), std::clamp(size / 14.0f, 1.0f, 2.5f));
}

// Draws the mark that tells bubbles apart by shape as well as colour. Colour 8 has no case of its
// own and takes the ring in the default branch, as do numbers above 8, which bubbleColour() clamps
// to the same colour.
void ArtPainter::paintSymbol(Canvas& c, int colour, float cx, float cy, float r) {
    Rgba white(1, 1, 1, 0.92f), shade(0, 0, 0, 0.35f);
    // Draws each shape twice, first dark and shifted by 1.2 pixels, then white in place. The white
    // must come second so that only a thin shadow shows at the lower right.
    auto both = [&](auto draw) { draw(shade, 1.2f); draw(white, 0.0f); };
    switch (colour) {
    case 1: both([&](Rgba k, float o) { c.fillCircle(cx + o, cy + o, r * 0.55f, k); }); break;
    case 2: both([&](Rgba k, float o) {
        c.fillPolygon({cx + o, cy - r * 0.75f + o, cx + r * 0.7f + o, cy + r * 0.5f + o, cx - r * 0.7f + o, cy + r * 0.5f + o}, k);
    }); break;
    case 3: both([&](Rgba k, float o) { c.fillRect(cx - r * 0.5f + o, cy - r * 0.5f + o, r, r, k); }); break;
    case 4: both([&](Rgba k, float o) {
        c.fillPolygon({cx + o, cy - r * 0.75f + o, cx + r * 0.6f + o, cy + o, cx + o, cy + r * 0.75f + o, cx - r * 0.6f + o, cy + o}, k);
    }); break;
    case 5: both([&](Rgba k, float o) { c.fillStar(cx + o, cy + o, r * 0.8f, r * 0.35f, 5, 0, k); }); break;
    case 6: both([&](Rgba k, float o) {
        c.fillRect(cx - r * 0.18f + o, cy - r * 0.7f + o, r * 0.36f, r * 1.4f, k);
        c.fillRect(cx - r * 0.7f + o, cy - r * 0.18f + o, r * 1.4f, r * 0.36f, k);
    }); break;
    case 7: both([&](Rgba k, float o) {
        c.fillCircle(cx - r * 0.3f + o, cy - r * 0.15f + o, r * 0.33f, k);
        c.fillCircle(cx + r * 0.3f + o, cy - r * 0.15f + o, r * 0.33f, k);
        c.fillPolygon({cx - r * 0.62f + o, cy + o, cx + r * 0.62f + o, cy + o, cx + o, cy + r * 0.7f + o}, k);
    }); break;
    default: both([&](Rgba k, float o) { c.strokeCircle(cx + o, cy + o, r * 0.5f, r * 0.25f, k); }); break;
    }
}

void ArtPainter::paintBubble(Canvas& c, int colour) {
    float w = static_cast<float>(c.getWidth()), h = static_cast<float>(c.getHeight());
    // Leaves one pixel free round the ball. A 50 by 50 canvas gives r = 24 and a symbol radius of
    // 24 * 0.62, about 14.9.
    float r = std::min(w, h) / 2 - 1;
    c.fillBall(w / 2, h / 2, r, bubbleColour(colour));
    paintSymbol(c, colour, w / 2, h / 2 + r * 0.05f, r * 0.62f);
}

// Draws a character's head, or its dark outline with a question mark when shadow is set.
// Everything scales with r: on 120 by 120 the head has a radius of 40.8 and its centre at y = 66,
// a little low to leave room for ears.
void ArtPainter::paintCharacter(Canvas& c, const std::string& who, bool shadow) {
    float w = static_cast<float>(c.getWidth()), h = static_cast<float>(c.getHeight());
    float s = std::min(w, h);
    float cx = w / 2, cy = h / 2 + s * 0.05f, r = s * 0.34f;
    PetLook look = petLook(who);
    Rgba fur = shadow ? Rgba(0.15f, 0.15f, 0.2f, 0.85f) : Rgba::hex(look.fur);
    // For a shadow, face and lines take the fur colour, so the parts merge into one silhouette.
    Rgba face = shadow ? fur : Rgba::hex(look.face);
    Rgba line = shadow ? fur : Rgba(0.15f, 0.1f, 0.08f);
    // The egg has no head, ears or snout, so it is finished here and skips the steps below.
    if (who == "egg") {
        c.fillEllipse(cx, cy, r * 0.85f, r * 1.1f, shadow ? fur : Rgba::hex(0xFFF8E1));
        if (!shadow) {
            c.fillCircle(cx - r * 0.3f, cy - r * 0.4f, r * 0.16f, Rgba::hex(0x81C784));
            c.fillCircle(cx + r * 0.35f, cy + r * 0.3f, r * 0.2f, Rgba::hex(0x64B5F6));
            c.fillCircle(cx - r * 0.25f, cy + r * 0.05f, r * 0.08f, line);
            c.fillCircle(cx + r * 0.25f, cy + r * 0.05f, r * 0.08f, line);
        }
        return;
    }
    // The mane is wider than the head and goes in first, so that ears and head cover its middle.
    if (who == "lion" && !shadow) c.fillStar(cx, cy, r * 1.35f, r * 1.1f, 14, 0, Rgba::hex(0xE65100));
    // Ears come before the head so that its circle hides their inner edges. Value 2 draws none and
    // ends in the default case.
    switch (look.ears) {
    case 0:
        c.fillCircle(cx - r * 0.75f, cy - r * 0.75f, r * 0.35f, who == "panda" && !shadow ? Rgba(0.1f, 0.1f, 0.1f) : fur);
        c.fillCircle(cx + r * 0.75f, cy - r * 0.75f, r * 0.35f, who == "panda" && !shadow ? Rgba(0.1f, 0.1f, 0.1f) : fur);
        break;
    case 1:
        c.fillPolygon({cx - r * 0.9f, cy - r * 0.3f, cx - r * 0.65f, cy - r * 1.25f, cx - r * 0.2f, cy - r * 0.8f}, fur);
        c.fillPolygon({cx + r * 0.9f, cy - r * 0.3f, cx + r * 0.65f, cy - r * 1.25f, cx + r * 0.2f, cy - r * 0.8f}, fur);
        break;
    case 3:
        c.fillPolygon({cx - r * 0.6f, cy - r * 0.7f, cx - r * 0.95f, cy - r * 1.3f, cx - r * 0.3f, cy - r * 0.85f}, Rgba::hex(0xBCAAA4));
        c.fillPolygon({cx + r * 0.6f, cy - r * 0.7f, cx + r * 0.95f, cy - r * 1.3f, cx + r * 0.3f, cy - r * 0.85f}, Rgba::hex(0xBCAAA4));
        break;
    case 4:
        c.fillEllipse(cx - r * 1.0f, cy - r * 0.2f, r * 0.35f, r * 0.18f, fur.darker(0.15f));
        c.fillEllipse(cx + r * 1.0f, cy - r * 0.2f, r * 0.35f, r * 0.18f, fur.darker(0.15f));
        break;
    default: break;
    }
    c.fillCircle(cx, cy, r, fur);
    // Seven tufts run from angle pi to 2 * pi in steps of pi / 6. As y grows downwards, that half
    // circle is the top of the head.
    if (who == "sheep" && !shadow)
        for (int i = 0; i < 7; ++i)
            c.fillCircle(cx + std::cos(kPi + i * kPi / 6) * r * 0.8f, cy + std::sin(kPi + i * kPi / 6) * r * 0.8f,
                         r * 0.3f, Rgba::hex(0xFFFFFF));
    if (who == "cow" && !shadow) c.fillCircle(cx + r * 0.45f, cy - r * 0.35f, r * 0.3f, Rgba(0.15f, 0.15f, 0.15f));
    // The silhouette is complete once ears and head are drawn; the face below would give the
    // character away.
    if (shadow) {
        caption(c, "?", cx - r, cy - r, 2 * r, 2 * r, static_cast<int>(r * 1.2f), Rgba(1, 1, 1, 0.8f));
        return;
    }
    c.fillEllipse(cx, cy + r * 0.3f, r * 0.55f, r * 0.42f, face);
    // Zero alpha stands for "no patch". Only the panda has patches, and its eyes are white to show
    // up on them.
    Rgba eyePatch = who == "panda" ? Rgba(0.1f, 0.1f, 0.1f) : Rgba(0, 0, 0, 0);
    if (eyePatch.a > 0) {
        c.fillEllipse(cx - r * 0.38f, cy - r * 0.12f, r * 0.22f, r * 0.28f, eyePatch);
        c.fillEllipse(cx + r * 0.38f, cy - r * 0.12f, r * 0.22f, r * 0.28f, eyePatch);
    }
    float eyeR = who == "owl" ? r * 0.22f : r * 0.12f;
    if (who == "owl") {
        c.fillCircle(cx - r * 0.38f, cy - r * 0.12f, eyeR * 1.4f, Rgba(1, 1, 1));
        c.fillCircle(cx + r * 0.38f, cy - r * 0.12f, eyeR * 1.4f, Rgba(1, 1, 1));
    }
    Rgba eye = who == "panda" ? Rgba(1, 1, 1) : line;
    c.fillCircle(cx - r * 0.38f, cy - r * 0.1f, eyeR, eye);
    c.fillCircle(cx + r * 0.38f, cy - r * 0.1f, eyeR, eye);
    // The small highlights sit slightly up and to the right of each eye's centre. The panda's eyes
    // are already white, so its highlights get zero alpha.
    c.fillCircle(cx - r * 0.34f, cy - r * 0.15f, eyeR * 0.35f, Rgba(1, 1, 1, who == "panda" ? 0 : 1));
    c.fillCircle(cx + r * 0.42f, cy - r * 0.15f, eyeR * 0.35f, Rgba(1, 1, 1, who == "panda" ? 0 : 1));
    if (who == "owl" || who == "penguin")
        c.fillPolygon({cx - r * 0.15f, cy + r * 0.15f, cx + r * 0.15f, cy + r * 0.15f, cx, cy + r * 0.45f}, Rgba::hex(0xFFA000));
    else
        c.fillEllipse(cx, cy + r * 0.18f, r * 0.14f, r * 0.1f, line);
    c.drawLine(cx - r * 0.15f, cy + r * 0.4f, cx, cy + r * 0.48f, r * 0.06f, line);
    c.drawLine(cx + r * 0.15f, cy + r * 0.4f, cx, cy + r * 0.48f, r * 0.06f, line);
    c.fillCircle(cx - r * 0.62f, cy + r * 0.25f, r * 0.12f, Rgba(1, 0.4f, 0.5f, 0.45f));
    c.fillCircle(cx + r * 0.62f, cy + r * 0.25f, r * 0.12f, Rgba(1, 0.4f, 0.5f, 0.45f));
}

// Paints sky, rays, clouds and hills in that order, so the hills cover what reaches below the
// horizon. A theme without a branch, such as the default "meadow", keeps the colours set first.
void ArtPainter::paintBackground(Canvas& c, const std::string& theme) {
    float w = static_cast<float>(c.getWidth()), h = static_cast<float>(c.getHeight());
    Rgba top = Rgba::hex(0x7EC8F2), bottom = Rgba::hex(0xCFEFD2), hill = Rgba::hex(0x7CB342);
    if (theme == "ice") { top = Rgba::hex(0x6FA8DC); bottom = Rgba::hex(0xE3F2FD); hill = Rgba::hex(0xFFFFFF); }
    else if (theme == "desert") { top = Rgba::hex(0xF6B26B); bottom = Rgba::hex(0xFFE9B0); hill = Rgba::hex(0xE0A050); }
    else if (theme == "night") { top = Rgba::hex(0x1A237E); bottom = Rgba::hex(0x5C6BC0); hill = Rgba::hex(0x283593); }
    else if (theme == "menu") { top = Rgba::hex(0x4FC3F7); bottom = Rgba::hex(0xB3E5FC); hill = Rgba::hex(0x66BB6A); }
    else if (theme == "warm") { top = Rgba::hex(0xFF8A65); bottom = Rgba::hex(0xFFE0B2); hill = Rgba::hex(0xFFB74D); }
    else if (theme == "gold") { top = Rgba::hex(0x5D4037); bottom = Rgba::hex(0xFFCA28); hill = Rgba::hex(0xFFA000); }
    c.fillVerticalGradient(top, bottom);
    // Soft rays and clouds so the scaling of the screen can be judged.
    for (int i = 0; i < 12; ++i) {
        float a0 = i * kPi / 6, a1 = a0 + kPi / 14;
        // Long enough to pass the farthest corner from the rays' centre: on 614 by 1024 the rays
        // reach about 1229 pixels, the corner is about 733 away.
        float R = std::max(w, h) * 1.2f;
        c.fillPolygon({w / 2, h * 0.35f, w / 2 + std::cos(a0) * R, h * 0.35f + std::sin(a0) * R,
                       w / 2 + std::cos(a1) * R, h * 0.35f + std::sin(a1) * R}, Rgba(1, 1, 1, 0.06f));
    }
    // One unit is a pixel on a picture whose shorter side is 614, the default width. Clouds and
    // waves grow and shrink with it.
    float u = std::min(w, h) / 614.0f;
    for (int i = 0; i < 4; ++i) {
        float x = w * (0.15f + 0.25f * i), y = h * (0.12f + 0.08f * (i % 2));
        // Three overlapping circles make a cloud, with the middle one 12 units higher.
        for (int k = 0; k < 3; ++k) c.fillCircle(x + (k - 1) * 28 * u, y + (k == 1 ? -12 : 0) * u, 26 * u, Rgba(1, 1, 1, 0.55f));
    }
    // The function is negative below the wave line, and that is the side that gets filled. The
    // darker back hill has one wave around 86% of the height; the front hill comes second, lower
    // at 90% and with one and a half waves, so a strip of the back one stays visible.
    c.fillSdf([&](float x, float y) { return (h * 0.86f + std::sin(x / w * 2 * kPi) * 18 * u) - y; }, hill.darker(0.1f));
    c.fillSdf([&](float x, float y) { return (h * 0.9f + std::cos(x / w * 3 * kPi) * 12 * u) - y; }, hill);
}

// Draws the game pieces and the frames of their effects. Each call paints one frame; an art name
// without a branch here leaves the canvas as it is, so paint() must send only names that are
// handled.
void ArtPainter::paintSpecial(Canvas& c, const std::string& art, const ManifestEntry& e) {
    float w = static_cast<float>(c.getWidth()), h = static_cast<float>(c.getHeight());
    float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    int frame = e.intAttr("frame", 0), frames = std::max(1, e.intAttr("frames", 1));
    // Progress of the effect from 0 on the first frame to 1 on the last: frame 2 of 5 gives 2 / 4
    // = 0.5. A single frame uses 0, which avoids dividing by zero. The frame number has to stay
    // below the count for t to remain in range.
    float t = frames > 1 ? static_cast<float>(frame) / (frames - 1) : 0.0f;
    if (art == "egg") {
        c.fillEllipse(cx, cy, r * 0.8f, r * 0.95f, Rgba::hex(0xFFF8E1));
        c.fillCircle(cx - r * 0.25f, cy - r * 0.3f, r * 0.15f, Rgba::hex(0x81C784));
        c.fillCircle(cx + r * 0.3f, cy + r * 0.25f, r * 0.18f, Rgba::hex(0x64B5F6));
        c.fillCircle(cx - r * 0.2f, cy + r * 0.45f, r * 0.1f, Rgba::hex(0xF06292));
    } else if (art == "bomb") {
        c.fillBall(cx, cy + r * 0.1f, r * 0.85f, Rgba::hex(0x37474F));
        c.drawLine(cx + r * 0.35f, cy - r * 0.55f, cx + r * 0.65f, cy - r * 0.85f, r * 0.14f, Rgba::hex(0x8D6E63));
        c.fillStar(cx + r * 0.72f, cy - r * 0.82f, r * 0.28f, r * 0.12f, 6, 0, Rgba::hex(0xFFB300));
    } else if (art == "magic") {
        c.fillSdf([&](float x, float y) { return sdCircle(x, y, cx, cy, r); }, [&](float x, float y) {
            // Turns the angle round the centre into a share from 0 to 1, then into seven equal
            // wedges. The % 7 folds the end value 1, which would give wedge 7, back to wedge 0.
            // The wedges use colours 1 to 7.
            float a = std::atan2(y - cy, x - cx) / (2 * kPi) + 0.5f;
            int k = static_cast<int>(a * 7) % 7;
            return ArtPainter::bubbleColour(k + 1).lighter(0.15f);
        });
        c.fillCircle(cx, cy, r * 0.45f, Rgba(1, 1, 1, 0.9f));
        c.fillStar(cx, cy, r * 0.38f, r * 0.16f, 5, 0, Rgba::hex(0x8E24AA));
    } else if (art == "power") {
        c.fillBall(cx, cy, r, Rgba::hex(0xFF5722));
        c.fillPolygon({cx, cy - r * 0.7f, cx + r * 0.45f, cy, cx + r * 0.18f, cy, cx + r * 0.18f, cy + r * 0.6f,
                       cx - r * 0.18f, cy + r * 0.6f, cx - r * 0.18f, cy, cx - r * 0.45f, cy}, Rgba(1, 1, 0.85f));
    } else if (art == "thunder") {
        c.fillBall(cx, cy, r, Rgba::hex(0x3949AB));
        c.fillPolygon({cx + r * 0.15f, cy - r * 0.75f, cx - r * 0.4f, cy + r * 0.1f, cx - r * 0.02f, cy + r * 0.1f,
                       cx - r * 0.2f, cy + r * 0.75f, cx + r * 0.4f, cy - r * 0.15f, cx + r * 0.02f, cy - r * 0.15f},
                      Rgba::hex(0xFFEB3B));
    } else if (art == "coin" || art == "spin") {
        // The cosine narrows the coin to its edge and widens it again: full width at t = 0 and 1,
        // and at t = 0.5 the floor of 0.12, so it never vanishes.
        float squash = art == "spin" ? std::max(0.12f, std::fabs(std::cos(t * kPi))) : 1.0f;
        c.fillEllipse(cx, cy, r * squash, r, Rgba::hex(0xF9A825));
        c.fillEllipse(cx, cy, r * 0.8f * squash, r * 0.8f, Rgba::hex(0xFFD54F));
        // The sign is not squeezed with the coin, so it is left out while the coin is narrow. Over
        // five frames it shows on all but the middle one.
        if (squash > 0.5f) caption(c, "$", cx - r, cy - r, 2 * r, 2 * r, static_cast<int>(r * 1.2f), Rgba::hex(0xF57F17), true);
    } else if (art == "letter") {
        std::string b = baseName(e.name);
        // Without a "text" attribute the last character of the name is the letter, so
        // "G_apb_bubble_A" shows an A.
        std::string letter = e.attr("text", b.empty() ? "?" : std::string(1, b.back()));
        c.fillBall(cx, cy, r, Rgba::hex(0xFFF59D));
        caption(c, letter, cx - r, cy - r, 2 * r, 2 * r, static_cast<int>(r * 1.3f), Rgba::hex(0xD84315));
    } else if (art == "letterslot") {
        bool lit = contains(e.name, "deckon");
        std::string b = baseName(e.name);
        c.fillRoundRect(1, 1, w - 2, h - 2, 5, lit ? Rgba::hex(0xFFCA28) : Rgba(0.2f, 0.2f, 0.3f, 0.85f));
        // Takes the last character of the base name, which therefore must not be empty.
        caption(c, std::string(1, b.back()), 0, 0, w, h, static_cast<int>(h * 0.75f),
                lit ? Rgba::hex(0xD84315) : Rgba(0.6f, 0.6f, 0.7f));
    } else if (art == "burst") {
        int colour = e.intAttr("color", 1);
        Rgba base = bubbleColour(colour);
        // The ring grows from half the radius to the full one while its stroke thins to one pixel.
        // It keeps 20% of its opacity at the end, whereas the six dots riding on it fade out
        // completely.
        float rr = r * (0.5f + 0.5f * t);
        c.strokeCircle(cx, cy, rr, r * 0.3f * (1 - t) + 1, base.withAlpha(1 - t * 0.8f));
        for (int i = 0; i < 6; ++i) {
            float a = i * kPi / 3 + t;
            c.fillCircle(cx + std::cos(a) * rr, cy + std::sin(a) * rr, r * 0.12f * (1 - t) + 1, base.lighter(0.4f).withAlpha(1 - t));
        }
    } else if (art == "crush") {
        int colour = e.intAttr("color", 1);
        // Over the effect the ball shrinks to 85% and darkens, while the cracks drawn on top go
        // from 0.2 to 0.8 alpha.
        c.fillBall(cx, cy, r * (1 - 0.15f * t), bubbleColour(colour).darker(0.15f + 0.5f * t));
        c.drawLine(cx - r * 0.5f, cy - r * 0.3f, cx + r * 0.1f, cy + r * 0.1f, 2, Rgba(0, 0, 0, 0.6f * t + 0.2f));
        c.drawLine(cx + r * 0.1f, cy + r * 0.1f, cx + r * 0.4f, cy - r * 0.4f, 2, Rgba(0, 0, 0, 0.6f * t + 0.2f));
    } else if (art == "explode") {
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0xFF9800));
        // The blast grows from 35% of the radius to all of it. Glow and core fade to nothing by
        // the last frame, but the star keeps 30% of its opacity.
        float rr = r * (0.35f + 0.65f * t);
        c.fillGlow(cx, cy, rr * 1.1f, Rgba(1, 0.9f, 0.4f, 1 - t));
        c.fillStar(cx, cy, rr, rr * 0.55f, 10, t, col.withAlpha(1 - t * 0.7f));
        c.fillCircle(cx, cy, rr * 0.4f, Rgba(1, 1, 0.8f, 1 - t));
    } else if (art == "shock") {
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0xFFEB3B));
        for (int i = 0; i < 3; ++i) {
            // Uses the frame number and not t, so the bolts jump by 0.9 radians a frame however
            // many frames there are. The three bolts lie 2.1 radians apart, about a third of a
            // turn.
            float a = frame * 0.9f + i * 2.1f;
            float x0 = cx + std::cos(a) * r * 0.9f, y0 = cy + std::sin(a) * r * 0.9f;
            float xm = cx + std::cos(a + 0.8f) * r * 0.3f, ym = cy + std::sin(a + 0.8f) * r * 0.3f;
            c.drawLine(x0, y0, xm, ym, 3, col);
            // Ends on the far side of the centre at 0.8 of the starting distance, so each bolt
            // crosses the piece with a kink in the middle.
            c.drawLine(xm, ym, cx - (x0 - cx) * 0.8f, cy - (y0 - cy) * 0.8f, 3, col);
        }
    } else if (art == "burn") {
        // Flames licking round the rim of the bubble they are laid over; the middle stays clear so the bubble's
        // own picture shows through.
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0xFF7043));
        c.strokeCircle(cx, cy, r * 0.8f, r * 0.08f, col.withAlpha(0.4f));
        for (int i = 0; i < 9; ++i) {
            // Nine tongues stand about 0.698 radians apart and turn by 0.7 over the effect, so on
            // the last frame each stands almost where its neighbour began.
            float a = i * 2 * kPi / 9 + t * 0.7f;
            // The tip swings between 0.84 and 1.0 of the radius, so flames never leave the circle.
            // The i * 1.7 term puts the tongues out of step with each other.
            float tip = r * (0.92f + 0.08f * std::sin(t * 2 * kPi + i * 1.7f));
            auto tongue = [&](float inner, float width, float reach, const Rgba& colour) {
                c.fillPolygon({cx + std::cos(a - width) * inner, cy + std::sin(a - width) * inner,
                               cx + std::cos(a) * reach, cy + std::sin(a) * reach,
                               cx + std::cos(a + width) * inner, cy + std::sin(a + width) * inner}, colour);
            };
            tongue(r * 0.72f, 0.22f, tip, col.withAlpha(0.75f));
            // The yellow core goes 60% of the way to the tip: with the tip at 0.92 r it ends at
            // about 0.85 r, inside the coloured tongue.
            tongue(r * 0.74f, 0.11f, r * 0.74f + (tip - r * 0.74f) * 0.6f, Rgba::hex(0xFFEB3B, 0.85f));
        }
    } else if (art == "flame") {
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0xFF7043));
        // Zero at both ends and highest in the middle, so the first and last frames show the same
        // flame height.
        float lift = std::sin(t * kPi) * r * 0.2f;
        c.fillEllipse(cx, cy + r * 0.15f, r * 0.6f, r * 0.75f + lift, col.withAlpha(0.85f));
        c.fillEllipse(cx, cy + r * 0.3f, r * 0.35f, r * 0.45f, Rgba::hex(0xFFEB3B, 0.9f));
    }
}

// Draws interface parts, one branch for each kind of art. Any name no branch knows ends as a round
// badge with a caption, so an unknown kind still gives a visible picture.
void ArtPainter::paintUi(Canvas& c, const std::string& art, const ManifestEntry& e) {
    float w = static_cast<float>(c.getWidth()), h = static_cast<float>(c.getHeight());
    float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    // Tests for the attribute itself, so an empty "text" gives an empty label and not one made
    // from the file name. Buttons and panels print the label only when "text" is present; titles
    // and badges always print it.
    std::string label = e.attrs.count("text") ? e.attr("text") : captionOf(e.name);
    std::string b = baseName(e.name);
    if (art == "button") {
        // An explicit colour wins over hints in the file name. The hints are substrings tried in
        // order, and the first hit decides.
        Rgba col = namedColour(e.attr("color"), contains(b, "red") ? Rgba::hex(0xE53935)
                                                : contains(b, "yellow") ? Rgba::hex(0xFDD835)
                                                : contains(b, "green") || contains(b, "start") ? Rgba::hex(0x43A047)
                                                : contains(b, "fb") ? Rgba::hex(0x3B5998)
                                                                    : Rgba::hex(0xFB8C00));
        float rad = std::min(h * 0.35f, 18.0f);
        // The dark base ends three pixels below the face, which gives the button its lower lip: at
        // height 64 the base spans 3 to 63 and the face 1 to 60. The caption box is shortened as
        // well, so the text is centred near the middle of the face.
        c.fillRoundRect(1, 3, w - 2, h - 4, rad, col.darker(0.45f));
        c.fillRoundRectGradient(1, 1, w - 2, h - 5, rad, col.lighter(0.35f), col);
        c.fillRoundRect(rad * 0.6f, 3, w - rad * 1.2f, (h - 5) * 0.35f, rad * 0.6f, Rgba(1, 1, 1, 0.25f));
        if (e.attrs.count("text")) caption(c, label, 4, 0, w - 8, h - 4, static_cast<int>(h * 0.5f));
    } else if (art == "panel") {
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0xFFF3D6));
        // Both values are clamped, so a "radius" of 40 becomes 18. By default a 96 by 96 panel
        // gets a radius of 14.4 and a border of 7.2; the inner radius is what remains, so inner
        // and outer corners run parallel.
        float rad = std::clamp(e.floatAttr("radius", std::min(w, h) * 0.15f), 2.0f, 18.0f);
        float border = std::clamp(e.floatAttr("border", rad * 0.5f), 1.0f, 8.0f);
        c.fillRoundRect(0, 0, w, h, rad, col.darker(0.4f));
        c.fillRoundRectGradient(border, border, w - 2 * border, h - 2 * border, std::max(1.0f, rad - border),
                                col.lighter(0.2f), col);
        if (e.attrs.count("text")) caption(c, label, 4, 0, w - 8, h, static_cast<int>(h * 0.45f), Rgba(1, 1, 1));
    } else if (art == "title") {
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0xD84315));
        // Width of the ribbon's notched ends. The banner is drawn after them and starts at 0.6 of
        // this width, so it overlaps their inner parts: on 320 by 72 the tails are 32.4 wide and
        // the banner starts at about 19.4.
        float tail = h * 0.45f;
        c.fillPolygon({0, h * 0.2f, tail, h * 0.2f, tail, h * 0.95f, 0, h * 0.95f, tail * 0.45f, h * 0.58f}, col.darker(0.35f));
        c.fillPolygon({w, h * 0.2f, w - tail, h * 0.2f, w - tail, h * 0.95f, w, h * 0.95f, w - tail * 0.45f, h * 0.58f}, col.darker(0.35f));
        c.fillRoundRectGradient(tail * 0.6f, 0, w - tail * 1.2f, h * 0.8f, h * 0.2f, col.lighter(0.3f), col);
        caption(c, label, tail * 0.7f, 0, w - tail * 1.4f, h * 0.8f, static_cast<int>(h * 0.55f), Rgba::hex(0xFFF8E1));
    } else if (art == "close") {
        c.fillBall(cx, cy, r, Rgba::hex(0xE53935));
        c.drawLine(cx - r * 0.4f, cy - r * 0.4f, cx + r * 0.4f, cy + r * 0.4f, r * 0.22f, Rgba(1, 1, 1));
        c.drawLine(cx + r * 0.4f, cy - r * 0.4f, cx - r * 0.4f, cy + r * 0.4f, r * 0.22f, Rgba(1, 1, 1));
    } else if (art == "heart") {
        Rgba col = contains(b, "disable") ? Rgba::hex(0x9E9E9E) : Rgba::hex(0xE91E63);
        c.fillCircle(cx - r * 0.42f, cy - r * 0.2f, r * 0.48f, col);
        c.fillCircle(cx + r * 0.42f, cy - r * 0.2f, r * 0.48f, col);
        c.fillPolygon({cx - r * 0.88f, cy - r * 0.02f, cx + r * 0.88f, cy - r * 0.02f, cx, cy + r * 0.9f}, col);
        c.fillEllipse(cx - r * 0.45f, cy - r * 0.4f, r * 0.18f, r * 0.1f, Rgba(1, 1, 1, 0.6f));
    } else if (art == "star") {
        c.fillStar(cx, cy + r * 0.05f, r, r * 0.45f, 5, 0, Rgba::hex(0xF57F17));
        c.fillStar(cx, cy + r * 0.05f, r * 0.8f, r * 0.36f, 5, 0, Rgba::hex(0xFFD54F));
    } else if (art == "gem") {
        Rgba col = Rgba::hex(0x26C6DA);
        c.fillPolygon({cx - r * 0.9f, cy - r * 0.2f, cx - r * 0.5f, cy - r * 0.75f, cx + r * 0.5f, cy - r * 0.75f,
                       cx + r * 0.9f, cy - r * 0.2f, cx, cy + r * 0.9f}, col);
        c.fillPolygon({cx - r * 0.5f, cy - r * 0.2f, cx, cy - r * 0.75f, cx + r * 0.5f, cy - r * 0.2f, cx, cy + r * 0.9f},
                      col.lighter(0.45f));
        // A number at the end of the name is printed as the amount, such as 100 for "crystal_100".
        // The test also leaves out 0 and the -1 that means no number.
        int n = trailingNumber(b);
        if (n > 0) caption(c, std::to_string(n), 0, h * 0.55f, w, h * 0.45f, static_cast<int>(h * 0.3f));
    } else if (art == "coinicon") {
        Rgba col = contains(b, "copper") ? Rgba::hex(0xBF6F3A) : contains(b, "silver") ? Rgba::hex(0xB0BEC5)
                                                                                      : Rgba::hex(0xFFC107);
        c.fillCircle(cx, cy, r, col.darker(0.3f));
        c.fillCircle(cx, cy, r * 0.82f, col);
        caption(c, "$", cx - r, cy - r, 2 * r, 2 * r, static_cast<int>(r * 1.2f), col.darker(0.5f), true);
    } else if (art == "arrow") {
        bool down = contains(b, "drop") || contains(b, "down");
        Rgba col = down ? Rgba::hex(0xE53935) : Rgba::hex(0x43A047);
        // Mirrors the arrow about the centre line: every vertical offset is multiplied by it, so
        // one list of points serves both directions.
        float s = down ? -1.0f : 1.0f;
        c.fillPolygon({cx, cy - s * r * 0.9f, cx + r * 0.8f, cy - s * r * 0.05f, cx + r * 0.3f, cy - s * r * 0.05f,
                       cx + r * 0.3f, cy + s * r * 0.9f, cx - r * 0.3f, cy + s * r * 0.9f, cx - r * 0.3f,
                       cy - s * r * 0.05f, cx - r * 0.8f, cy - s * r * 0.05f}, col);
    } else if (art == "bar") {
        Rgba col = namedColour(e.attr("color"), contains(b, "full") ? Rgba::hex(0x43A047) : Rgba::hex(0x8D6E63));
        c.fillRoundRect(0, 0, w, h, std::min(h / 2, 10.0f), col.darker(0.3f));
        // One pixel smaller on each side, with the radius reduced to match, so the dark shape
        // underneath shows as an even rim.
        c.fillRoundRectGradient(1, 1, w - 2, h - 2, std::min(h / 2, 10.0f) - 1, col.lighter(0.35f), col);
    } else if (art == "lock") {
        // The shackle comes first, since the body has to cover its lower end.
        c.strokeRoundRect(cx - r * 0.4f, cy - r * 0.85f, r * 0.8f, r * 1.0f, r * 0.4f, r * 0.16f, Rgba::hex(0x757575));
        c.fillRoundRect(cx - r * 0.7f, cy - r * 0.2f, r * 1.4f, r * 1.05f, r * 0.15f, Rgba::hex(0xFFB300));
        c.fillCircle(cx, cy + r * 0.25f, r * 0.14f, Rgba::hex(0x5D4037));
    } else if (art == "mask") {
        // Clipping stencils: opaque white where the hole or the shape is.
        if (contains(b, "rect")) c.fillRect(0, 0, w, h, Rgba(1, 1, 1));
        else c.fillCircle(cx, cy, r, Rgba(1, 1, 1));
    } else if (art == "glow") {
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0xFFF59D));
        // Twelve rays start every 30 degrees and are 15 degrees wide, so the gaps equal the rays.
        // The round glow is laid over them afterwards.
        for (int i = 0; i < 12; ++i) {
            float a0 = i * kPi / 6, a1 = a0 + kPi / 12;
            c.fillPolygon({cx, cy, cx + std::cos(a0) * r, cy + std::sin(a0) * r, cx + std::cos(a1) * r,
                           cy + std::sin(a1) * r}, col.withAlpha(0.45f));
        }
        c.fillGlow(cx, cy, r, col.withAlpha(0.9f));
    } else if (art == "gloss") {
        // A highlight laid over a bubble's own picture: transparent but for a soft white shine at the upper left
        // and a faint rim, so the colour and symbol underneath show through unchanged.
        c.fillGlow(cx - r * 0.32f, cy - r * 0.36f, r * 0.55f, Rgba(1, 1, 1, 0.55f));
        c.fillEllipse(cx - r * 0.34f, cy - r * 0.46f, r * 0.26f, r * 0.13f, Rgba(1, 1, 1, 0.5f));
        c.strokeCircle(cx, cy, r - 1, 1.2f, Rgba(1, 1, 1, 0.18f));
    } else if (art == "dot") {
        Rgba col = namedColour(e.attr("color"), Rgba(1, 1, 1));
        c.fillGlow(cx, cy, r, col);
    } else if (art == "holder") {
        // A cup on a short stand: the round lays the holder's top edge just above the bottom of the next bubble,
        // so the rim is drawn at the top and the bubble sits in it.
        float rimY = e.floatAttr("rim", 12), rimRx = std::min(w * 0.42f, 34.0f);
        c.fillPolygon({cx - rimRx * 0.55f, rimY + 6, cx + rimRx * 0.55f, rimY + 6, cx + rimRx * 0.3f, h - 16,
                       cx - rimRx * 0.3f, h - 16}, Rgba::hex(0x6D4C41));
        c.fillEllipse(cx, h - 12, w * 0.4f, 10, Rgba::hex(0x4E342E));
        c.fillEllipse(cx, h - 14, w * 0.36f, 8, Rgba::hex(0x8D6E63));
        // Three ellipses from large to small make the cup: a dark underside, the lit rim and the
        // dark opening. They come after the stand so that they cover its top.
        c.fillEllipse(cx, rimY + 2, rimRx, 12, Rgba::hex(0x4E342E));
        c.fillEllipse(cx, rimY, rimRx - 2, 10, Rgba::hex(0xA1887F));
        c.fillEllipse(cx, rimY - 1, rimRx - 8, 6, Rgba::hex(0x3E2723));
    } else if (art == "occluder") {
        // The band across the top of the round. The round shows only its lower part (more of it on tall screens)
        // and lays row 0 so that the lowest `clear` rows overlap the top of the bubbles: those rows stay
        // transparent but for a faint shadow, and everything above is opaque, hiding rows that come in from above.
        std::string theme = e.attr("theme", "0");
        // Desert sandstone, ice, forest wood: dark enough for the yellow score and the green coins to stand out.
        Rgba col = theme == "1" ? Rgba::hex(0x2F5A85) : theme == "2" ? Rgba::hex(0x6B4A2E) : Rgba::hex(0xA0622A);
        // Height of the opaque part, measured from the top. A picture 129 high with the default of
        // 29 clear rows has a band of 100.
        float clear = e.floatAttr("clear", 29), band = h - clear;
        // Fills the whole band first, so no row stays see-through when the gradient loop below
        // rounds a fractional band down.
        c.fillRect(0, 0, w, band, col.darker(0.25f));
        for (int y = 0; y < static_cast<int>(band) - 8; ++y)
            c.fillRect(0, static_cast<float>(y), w, 1, col.darker(0.25f).mix(col.lighter(0.1f), y / (band - 8)));
        // Planks or blocks, so the band reads as a ledge at any height.
        for (float y = band - 8 - 30; y > 0; y -= 30) c.fillRect(0, y, w, 2, col.darker(0.4f).withAlpha(0.6f));
        c.fillRect(0, band - 8, w, 5, col.lighter(0.35f));
        c.fillRect(0, band - 3, w, 3, col.darker(0.5f));
        // Ten rows of shadow fall into the clear part, fading from 0.28 alpha to about 0.03.
        for (int y = 0; y < 10; ++y)
            c.fillRect(0, band + static_cast<float>(y), w, 1, Rgba(0, 0, 0, 0.28f * (1 - y / 10.0f)));
    } else if (art == "edgeglow") {
        // A warning glow along one edge of the screen: strongest at the outer edge (the top, or the left with
        // edge=left), fading to nothing inwards. The round pushes part of it past the edge and turns copies round.
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0xE53935));
        const bool left = e.attr("edge") == "left";
        // Number of one-pixel strips across the glow: columns for the left edge, rows for the top.
        // The division by n - 1 needs at least two.
        const int n = left ? c.getWidth() : c.getHeight();
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            // The square makes the glow drop quickly: from 0.85 at the edge to about 0.21 halfway
            // and 0 on the last strip.
            Rgba k = col.withAlpha(0.85f * (1 - t) * (1 - t));
            if (left) c.fillRect(static_cast<float>(i), 0, 1, h, k);
            else c.fillRect(0, static_cast<float>(i), w, 1, k);
        }
    } else if (art == "pause") {
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0x6D4C41));
        c.fillCircle(cx, cy, r, col.darker(0.45f));
        c.fillCircle(cx, cy, r * 0.88f, col.lighter(0.15f));
        // The two bars mirror each other about the centre, from 0.38 r to 0.14 r on either side.
        c.fillRoundRect(cx - r * 0.38f, cy - r * 0.42f, r * 0.24f, r * 0.84f, r * 0.08f, Rgba(1, 1, 1));
        c.fillRoundRect(cx + r * 0.14f, cy - r * 0.42f, r * 0.24f, r * 0.84f, r * 0.08f, Rgba(1, 1, 1));
    } else if (art == "cloud") {
        for (int k = 0; k < 3; ++k) c.fillCircle(w * (0.3f + 0.2f * k), h * (k == 1 ? 0.4f : 0.55f), h * 0.35f, Rgba(1, 1, 1, 0.9f));
    } else if (art == "photo") {
        c.fillRoundRect(0, 0, w, h, 8, Rgba::hex(0x90CAF9));
        c.fillCircle(cx, cy - r * 0.2f, r * 0.35f, Rgba::hex(0xECEFF1));
        c.fillEllipse(cx, cy + r * 0.7f, r * 0.6f, r * 0.4f, Rgba::hex(0xECEFF1));
        // The frame goes on last so that it stays on top of the shoulders, which reach down to 1.1
        // r below the centre.
        c.strokeRoundRect(0, 0, w, h, 8, 3, Rgba::hex(0xFFFFFF));
    } else if (art == "shadow") {
        // The number in the name selects the silhouette: "pet_shadow_1003" shows the hamster, and
        // a name without a number the bear.
        paintCharacter(c, petWho(trailingNumber(b)), true);
    } else {
        // icon: a round badge with a short caption
        Rgba col = namedColour(e.attr("color"), Rgba::hex(0x5C6BC0));
        c.fillCircle(cx, cy, r, col.darker(0.35f));
        c.fillCircle(cx, cy, r * 0.88f, col);
        // Keeps the first eight bytes so that the caption fits the badge: "LONG NAME HERE" becomes
        // "LONG NAM".
        std::string shortText = label.size() > 8 ? label.substr(0, 8) : label;
        caption(c, shortText, 2, 0, w - 4, h, static_cast<int>(std::min(h * 0.35f, 22.0f)));
    }
}

// Paints a whole entry and returns the canvas. The size starts at 64 by 64, changes with the kind
// of art, and is last overridden by a valid "size" attribute.
Canvas ArtPainter::paint(const ManifestEntry& e) {
    std::string art = artOf(e);
    int w = 64, h = 64;
    if (art == "bubble" || art == "egg" || art == "bomb" || art == "magic" || art == "power" || art == "thunder" ||
        art == "coin" || art == "letter" || art == "burst" || art == "crush" || art == "spin")
        w = h = 50;
    else if (art == "button") { w = 160; h = 64; }
    else if (art == "title") { w = 320; h = 72; }
    else if (art == "bg") { w = 614; h = 1024; }
    else if (art == "char") { w = h = 120; }
    else if (art == "panel") { w = h = 96; }
    else if (art == "bar") { w = 200; h = 24; }
    else if (art == "letterslot") { w = 32; h = 36; }
    parseSize(e.attr("size"), w, h);
    Canvas c(w, h);
    std::string b = baseName(e.name);
    if (art == "bubble") {
        // The digit in "pop_3" gives colour 3 unless a "color" attribute is set. The default is
        // computed in either case, so the base name must not be empty.
        paintBubble(c, e.intAttr("color", b.back() - '0'));
    } else if (art == "char") {
        std::string who = e.attr("who");
        // An explicit "who" wins; otherwise the number in the name decides, and a name without one
        // gives the bear.
        if (who.empty()) who = petWho(trailingNumber(b));
        // The backdrop is painted before the character, so it shines out from behind.
        if (e.attr("backdrop") == "1") c.fillGlow(w / 2.0f, h / 2.0f, std::min(w, h) / 2.0f, Rgba::hex(0xFFF59D));
        paintCharacter(c, who, false);
        // The text takes the bottom fifth: on a picture 120 high it gets the strip from 96 to 120
        // and a size of 120 / 7 = 17, rounded down.
        if (e.attrs.count("text")) caption(c, e.attr("text"), 0, h * 0.8f, static_cast<float>(w), h * 0.2f, h / 7);
    } else if (art == "bg") {
        paintBackground(c, e.attr("theme", "meadow"));
        if (e.attrs.count("text"))
            caption(c, e.attr("text"), 0, h * 0.04f, static_cast<float>(w), h * 0.06f, static_cast<int>(h * 0.04f));
    } else if (art == "egg" || art == "bomb" || art == "magic" || art == "power" || art == "thunder" || art == "coin" ||
               art == "letter" || art == "letterslot" || art == "burst" || art == "crush" || art == "explode" ||
               art == "shock" || art == "flame" || art == "burn" || art == "spin") {
        paintSpecial(c, art, e);
    } else {
        paintUi(c, art, e);
    }
    return c;
}

}  // namespace assetgen
