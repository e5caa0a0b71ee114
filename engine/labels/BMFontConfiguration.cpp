/*
 * Reads text ".fnt" data into lookup tables for glyphs and kerning, and keeps loaded fonts in a
 * process-wide cache. A request that misses the cache reads the file, parses it line by line into
 * a new object and stores that object with a reference of its own. Parsing fills the tables once;
 * the lookups after that only read them, so several labels can share one object. A label holds its
 * own reference as well, which keeps its font alive when the cache is purged.
 */
#include "engine/labels/BMFontConfiguration.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using Fields = std::map<std::string, std::string>;

// Splits one line into its tag and key=value fields (values may be quoted and then hold spaces).
std::string parseLine(const std::string& line, Fields& fields) {
    size_t i = 0, n = line.size();
    auto skipSpace = [&] { while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skipSpace();
    size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::string tag = line.substr(start, i - start);
    while (i < n) {
        skipSpace();
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word with no '=' after it is dropped, and the next pass goes on from the space that
        // ended it. So "char id=65 x=2" gives the tag "char" and the fields id and x.
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // With no closing quote the value runs to the end of the line.
            if (close == std::string::npos) close = n;
            value = line.substr(i + 1, close - i - 1);
            i = close < n ? close + 1 : n;
        } else {
            size_t vs = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(vs, i - vs);
        }
        if (!key.empty()) fields[key] = value;
    }
    return tag;
}

// Reads the number at the start of the value and ignores what follows, so "12px" gives 12. A
// missing key or a value without leading digits fails, and out is then left untouched.
bool number(const Fields& f, const char* key, long& out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str()) return false;
    // Coordinates beyond this are nonsense for any page image and would overflow later arithmetic.
    if (v > 1000000 || v < -1000000) return false;
    out = v;
    return true;
}

long numberOr(const Fields& f, const char* key, long fallback) {
    long v;
    return number(f, key, v) ? v : fallback;
}

// The first character fills the upper 32 bits, so order matters: (65, 86) and (86, 65) are
// different keys.
uint64_t pairKey(char32_t a, char32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// Allocated once and never deleted, so it stays usable while static objects are destroyed at exit.
std::map<std::string, BMFontConfiguration*>& cache() {
    static auto* c = new std::map<std::string, BMFontConfiguration*>();
    return *c;
}

}  // namespace

// The cache key is the name as passed, before path resolution. A failed load is not stored, so the
// next request tries the file again.
BMFontConfiguration* BMFontConfiguration::getConfiguration(const std::string& fntFile) {
    auto& c = cache();
    auto it = c.find(fntFile);
    if (it != c.end()) return it->second;
    FileUtils* fu = FileUtils::getInstance();
    std::string text = fu->getStringFromFile(fu->fullPathForFilename(fntFile));
    if (text.empty()) {
        log("BMFont: cannot read font file %s", fntFile.c_str());
        return nullptr;
    }
    // The slash is kept: "fonts/a.fnt" gives the folder "fonts/", and a page called "a.png"
    // becomes "fonts/a.png".
    size_t slash = fntFile.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
    BMFontConfiguration* conf = createWithData(text, folder, fntFile);
    if (!conf) return nullptr;
    // This reference belongs to the cache and is given back in purgeCache; the object arrives
    // autoreleased.
    conf->retain();
    c[fntFile] = conf;
    return conf;
}

void BMFontConfiguration::purgeCache() {
    // The entries move to a local map first, so the shared map is already empty while the fonts
    // are being released.
    auto old = std::move(cache());
    cache().clear();
    for (auto& [k, v] : old) v->release();
}

BMFontConfiguration* BMFontConfiguration::createWithData(const std::string& text, const std::string& folder,
                                                         const std::string& nameForLog) {
    auto* conf = new BMFontConfiguration();
    if (!conf->parse(text, folder, nameForLog)) {
        delete conf;
        return nullptr;
    }
    conf->autorelease();
    return conf;
}

bool BMFontConfiguration::parse(const std::string& text, const std::string& folder, const std::string& nameForLog) {
    bool haveCommon = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        Fields f;
        std::string tag = parseLine(line, f);
        if (tag == "common") {
            long lh, b;
            if (!number(f, "lineHeight", lh) || lh < 0) {
                log("BMFont: bad common line in %s", nameForLog.c_str());
                return false;
            }
            lineHeight = static_cast<float>(lh);
            base = static_cast<float>(number(f, "base", b) ? b : lh);
            haveCommon = true;
        } else if (tag == "page") {
            // Only page 0 is kept, and a page line without an id counts as page 0.
            if (numberOr(f, "id", 0) == 0) {
                auto it = f.find("file");
                if (it != f.end()) pageFile = folder + it->second;
            }
        } else if (tag == "char") {
            long id, x, y, w, h;
            if (!number(f, "id", id) || !number(f, "x", x) || !number(f, "y", y) || !number(f, "width", w) ||
                !number(f, "height", h) || id < 0 || id > 0x10FFFF || w < 0 || h < 0 || x < 0 || y < 0) {
                log("BMFont: bad char line in %s", nameForLog.c_str());
                return false;
            }
            // The checks above come first, so a malformed line for another page still rejects the
            // whole font, while a valid one is just skipped.
            if (numberOr(f, "page", 0) != 0) continue;
            Glyph g;
            g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            g.xOffset = static_cast<float>(numberOr(f, "xoffset", 0));
            g.yOffset = static_cast<float>(numberOr(f, "yoffset", 0));
            g.xAdvance = static_cast<float>(numberOr(f, "xadvance", w));
            glyphs[static_cast<char32_t>(id)] = g;
        } else if (tag == "kerning") {
            // Unlike a bad char line, an incomplete or out-of-range kerning line is ignored and
            // the font still loads.
            long a, b, amount;
            if (number(f, "first", a) && number(f, "second", b) && number(f, "amount", amount) && a >= 0 &&
                b >= 0 && a <= 0x10FFFF && b <= 0x10FFFF) {
                kernings[pairKey(static_cast<char32_t>(a), static_cast<char32_t>(b))] = static_cast<float>(amount);
            }
        }
    }
    if (!haveCommon) {
        log("BMFont: no common line in %s", nameForLog.c_str());
        return false;
    }
    return true;
}

// The pointer stays valid as long as the configuration lives, since the table does not change
// after parsing.
const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const {
    if (kernings.empty()) return 0.0f;
    auto it = kernings.find(pairKey(first, second));
    return it == kernings.end() ? 0.0f : it->second;
}

}  // namespace engine
