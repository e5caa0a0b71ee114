/*
 * Reads the line-based manifest text into a flat list of entries and answers which files, frames
 * and string keys that list provides. A line is split into words, its name pattern is expanded
 * into one or more names, and the values chosen in the pattern are put into the attributes or text
 * of the matching entry. Brace patterns are therefore resolved here, and the generator sees only
 * plain entries in manifest order. The provided* queries are computed from the entries on request,
 * so they are empty until parse or load has run.
 */
#include "tools/assetgen/Manifest.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {

// A key that is present but empty returns the empty string, not the fallback; the number versions
// below do use the fallback then.
std::string ManifestEntry::attr(const std::string& key, const std::string& fallback) const {
    auto it = attrs.find(key);
    return it == attrs.end() ? fallback : it->second;
}

int ManifestEntry::intAttr(const std::string& key, int fallback) const {
    auto it = attrs.find(key);
    if (it == attrs.end() || it->second.empty()) return fallback;
    // Reads leading digits only: "32x32" gives 32, and text without a number gives 0 rather than
    // the fallback.
    return std::atoi(it->second.c_str());
}

float ManifestEntry::floatAttr(const std::string& key, float fallback) const {
    auto it = attrs.find(key);
    if (it == attrs.end() || it->second.empty()) return fallback;
    return static_cast<float>(std::atof(it->second.c_str()));
}

std::string stripExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "v1.2/readme" stays whole while
    // "fonts/a.fnt" becomes "fonts/a".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// The result includes the dot (".fnt"), and is empty when stripExtension had nothing to cut.
std::string extensionOf(const std::string& path) {
    std::string base = stripExtension(path);
    return base.size() == path.size() ? "" : path.substr(base.size());
}

std::string substituteGroups(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read, so with the single value "7" the text "$10" becomes "70". A
        // reference without a value, such as "$3" when there are two, is copied unchanged.
        // Inserted values are not scanned again.
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            size_t index = static_cast<size_t>(text[i + 1] - '1');
            if (index < values.size()) {
                out += values[index];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

// The alternatives of one {...} group, or empty when it is not a valid group.
std::vector<std::string> groupValues(const std::string& body) {
    // An empty result makes expand keep the braces as plain text, so a malformed group is not an
    // error.
    std::vector<std::string> values;
    size_t dots = body.find("..");
    if (dots != std::string::npos) {
        std::string a = body.substr(0, dots), b = body.substr(dots + 2);
        if (a.empty() || b.empty()) return values;
        // Only the first characters decide, which admits negative bounds: "-1..1" gives -1, 0, 1.
        // Numbers are written back without padding, so "01..03" gives 1, 2, 3.
        bool numeric = (std::isdigit(static_cast<unsigned char>(a[0])) || a[0] == '-') &&
                       (std::isdigit(static_cast<unsigned char>(b[0])) || b[0] == '-');
        if (numeric) {
            int from = std::atoi(a.c_str()), to = std::atoi(b.c_str());
            // A reversed range is refused, and the limit stops a typing slip from creating a huge
            // number of entries.
            if (to < from || to - from > 10000) return values;
            for (int v = from; v <= to; ++v) values.push_back(std::to_string(v));
        } else if (a.size() == 1 && b.size() == 1 && a[0] <= b[0]) {
            for (char c = a[0]; c <= b[0]; ++c) values.push_back(std::string(1, c));
        }
        return values;
    }
    std::stringstream ss(body);
    std::string item;
    while (std::getline(ss, item, ',')) values.push_back(item);
    // A single item is not a choice, so "{x}" stays literal. An empty first item counts:
    // "btn{,_big}" gives btn and btn_big. getline yields nothing after a final comma, so "{_big,}"
    // has one item and stays literal.
    if (values.size() < 2) values.clear();
    return values;
}

// Splits a line into words; double quotes group words (key="a b"), backslash escapes a quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string* error) {
    std::string current;
    // any records that the word had quotes, so that "" still produces an empty word.
    bool inQuotes = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            // Inside quotes a backslash takes the next character literally, whatever it is;
            // outside quotes it is an ordinary character.
            if (c == '\\' && i + 1 < line.size()) current += line[++i];
            else if (c == '"') inQuotes = false;
            else current += c;
        } else if (c == '"') {
            inQuotes = true;
            any = true;
        } else if (c == ' ' || c == '\t') {
            if (any || !current.empty()) words.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (inQuotes) {
        if (error) *error = "unterminated quote";
        return false;
    }
    if (any || !current.empty()) words.push_back(current);
    return true;
}

// A kind added here also needs a branch in Generator::run, or it parses and writes nothing, and
// one in providedFiles if it makes files.
const std::set<std::string>& knownKinds() {
    static const std::set<std::string> kinds = {"sheet", "frame", "image", "charmap", "bmfont", "ttf",
                                                "particle", "armature", "sound", "string"};
    return kinds;
}

}  // namespace

// Expands the first group and calls itself for the rest, so the first group changes slowest:
// "a{1..2}_{x,y}" gives a1_x, a1_y, a2_x, a2_y. The values are returned in group order, so for
// a2_x they are 2 and x, which $1 and $2 refer to.
std::vector<std::pair<std::string, std::vector<std::string>>> Manifest::expand(const std::string& pattern) {
    size_t open = pattern.find('{');
    size_t close = open == std::string::npos ? std::string::npos : pattern.find('}', open);
    if (close == std::string::npos) return {{pattern, {}}};
    std::vector<std::string> values = groupValues(pattern.substr(open + 1, close - open - 1));
    // An invalid group ends the expansion, so later groups in the same pattern stay literal too.
    if (values.empty()) return {{pattern, {}}};
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const std::string& v : values) {
        for (auto& [rest, restValues] : expand(pattern.substr(close + 1))) {
            std::vector<std::string> all{v};
            all.insert(all.end(), restValues.begin(), restValues.end());
            out.push_back({pattern.substr(0, open) + v + rest, all});
        }
    }
    return out;
}

// Replaces earlier entries. It stops at the first bad line and returns false, with the entries of
// the lines before it still in the list.
bool Manifest::parse(const std::string& text, std::string* error) {
    entries.clear();
    std::stringstream in(text);
    std::string line, currentSheet;
    int lineNo = 0;
    auto fail = [&](const std::string& message) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + message;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // load reads in binary mode, so lines with Windows endings arrive with a trailing carriage
        // return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);

        // Handled before splitWords because the text after the key is taken raw: quotes, spaces
        // and '=' need no escaping. "string lvl{1..2} Level $1" makes lvl1 with "Level 1" and lvl2
        // with "Level 2".
        if (line.rfind("string ", 0) == 0) {
            std::string rest = line.substr(7);
            size_t sp = rest.find(' ');
            std::string key = rest.substr(0, sp);
            std::string value = sp == std::string::npos ? "" : rest.substr(sp + 1);
            if (key.empty()) return fail("string without a key");
            for (auto& [name, values] : expand(key)) {
                ManifestEntry e;
                e.kind = "string";
                e.name = name;
                e.text = substituteGroups(value, values);
                e.line = lineNo;
                entries.push_back(std::move(e));
            }
            continue;
        }

        std::vector<std::string> words;
        std::string splitError;
        if (!splitWords(line, words, &splitError)) return fail(splitError);
        if (words.size() < 2) return fail("expected KIND NAME");
        const std::string& kind = words[0];
        if (!knownKinds().count(kind)) return fail("unknown kind '" + kind + "'");
        std::map<std::string, std::string> attrs;
        for (size_t i = 2; i < words.size(); ++i) {
            // Splits at the first '=', so the value may contain more of them. If a key is
            // repeated, the last value wins.
            size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) return fail("expected key=value, got '" + words[i] + "'");
            attrs[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        }
        if (kind == "sheet") {
            // Stays in force until the next sheet line, so frames must follow the sheet they
            // belong to.
            currentSheet = words[1];
        } else if (kind == "frame" && currentSheet.empty()) {
            return fail("frame before any sheet");
        }
        for (auto& [name, values] : expand(words[1])) {
            ManifestEntry e;
            e.kind = kind;
            e.name = name;
            e.line = lineNo;
            // The attributes are filled in per name, so one line can give its entries different
            // values.
            for (auto& [k, v] : attrs) e.attrs[k] = substituteGroups(v, values);
            if (kind == "frame") e.sheet = currentSheet;
            entries.push_back(std::move(e));
        }
    }
    return true;
}

bool Manifest::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

// Has to agree with the names the writers use; the page name of a bmfont, for example, follows the
// same stripExtension rule as FontWriter. The set merges repeats, such as the one strings file
// named by many string entries.
std::set<std::string> Manifest::providedFiles() const {
    std::set<std::string> files;
    for (const ManifestEntry& e : entries) {
        if (e.kind == "sheet") {
            files.insert(e.name + ".plist");
            files.insert(e.name + ".zci");
        } else if (e.kind == "image" || e.kind == "charmap" || e.kind == "ttf" || e.kind == "sound") {
            files.insert(e.name);
        } else if (e.kind == "bmfont") {
            files.insert(e.name);
            files.insert(stripExtension(e.name) + ".png");
        } else if (e.kind == "particle") {
            files.insert(e.name);
            // A particle's texture is listed only when the entry names it.
            if (!e.attr("texture").empty()) files.insert(e.attr("texture"));
        } else if (e.kind == "armature") {
            files.insert(e.name + ".png");
            files.insert(e.name + ".plist");
            files.insert(e.name + ".xml");
        } else if (e.kind == "string") {
            files.insert("Resources.en/strings.xml");
        }
    }
    return files;
}

std::set<std::string> Manifest::providedFrames() const {
    std::set<std::string> frames;
    for (const ManifestEntry& e : entries)
        if (e.kind == "frame") frames.insert(e.name);
    return frames;
}

// Generator::run writes the strings file only when this set is not empty.
std::set<std::string> Manifest::providedKeys() const {
    std::set<std::string> keys;
    for (const ManifestEntry& e : entries)
        if (e.kind == "string") keys.insert(e.name);
    return keys;
}

}  // namespace assetgen
