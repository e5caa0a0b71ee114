#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

// One asset the generator writes, as declared by a manifest line.
struct ManifestEntry {
    std::string kind;                           // sheet, frame, image, charmap, bmfont, ttf, particle, armature, sound, string
    std::string name;                           // path under the resource root (a frame name for frames, a key for strings)
    std::map<std::string, std::string> attrs;   // key=value pairs of the line
    std::string text;                           // strings: the text
    std::string sheet;                          // frames: the sheet (base path, without extension) that holds them
    int line = 0;

    std::string attr(const std::string& key, const std::string& fallback = "") const;
    int intAttr(const std::string& key, int fallback) const;
    float floatAttr(const std::string& key, float fallback) const;
};

// The one list of every asset name the code loads. Line syntax (blank lines and '#' comments are ignored):
//   KIND NAME [key=value | key="quoted value"]...      for every kind but string
//   string KEY TEXT...                                 the rest of the line is the text
// A frame line belongs to the nearest sheet line above it. Names may hold ranges, {1..8} or {A..Z}, and lists,
// {a,b,c}; a line with ranges stands for every combination, and "$1", "$2"... in its values (and in a string's text)
// are replaced by the value of the first, second... range.
class Manifest {
public:
    // Parses manifest text; false with an error message ("line N: ...") on a malformed line.
    bool parse(const std::string& text, std::string* error);
    bool load(const std::string& path, std::string* error);

    const std::vector<ManifestEntry>& getEntries() const { return entries; }

    // Every file path (relative to the resource root) the generator writes for these entries.
    std::set<std::string> providedFiles() const;
    // Every sprite frame name held by a sheet.
    std::set<std::string> providedFrames() const;
    // Every string key.
    std::set<std::string> providedKeys() const;

    // Expands {a..b} and {x,y} groups; each result comes with the values chosen for the groups, in order.
    static std::vector<std::pair<std::string, std::vector<std::string>>> expand(const std::string& pattern);

private:
    std::vector<ManifestEntry> entries;
};

// Replaces $1...$9 in text with the given values.
std::string substituteGroups(const std::string& text, const std::vector<std::string>& values);
// "dir/name.ext" -> "dir/name"; the extension of a path ("" when none).
std::string stripExtension(const std::string& path);
std::string extensionOf(const std::string& path);

}  // namespace assetgen
