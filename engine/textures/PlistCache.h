#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/textures/PlistValue.h"

namespace engine {

// Parsed property lists (particle definitions, sprite sheets) by file, like textures: a file is read and parsed
// once and the same tree is handed out afterwards. Keys are the resolved full path; a file that changed on disk
// since it was parsed (other size or modification time) is parsed again. Failed parses are not kept.
class PlistCache {
public:
    static PlistCache* getInstance();

    // The parsed file, or null (with the parser's log line) when it is missing or malformed.
    std::shared_ptr<const PlistValue> get(const std::string& path);

    void removeAll();
    std::size_t getCount() const { return entries.size(); }
    // How many times a file was actually read and parsed.
    unsigned int getParseCount() const { return parseCount; }

private:
    struct Entry {
        std::shared_ptr<const PlistValue> value;
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
    };

    std::map<std::string, Entry> entries;
    unsigned int parseCount = 0;
};

}  // namespace engine
