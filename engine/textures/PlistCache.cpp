#include "engine/textures/PlistCache.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/textures/PlistParser.h"

namespace engine {

namespace {

// Size and modification time of a file on disk; zeros for what is not a plain file (then the entry is trusted).
void fileStamp(const std::string& fullPath, std::uintmax_t* size, std::int64_t* modified) {
    std::error_code ec;
    *size = std::filesystem::file_size(fullPath, ec);
    if (ec) *size = 0;
    const auto time = std::filesystem::last_write_time(fullPath, ec);
    *modified = ec ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
}

}  // namespace

PlistCache* PlistCache::getInstance() {
    // Never destroyed: particle systems may be built during static destruction of other caches.
    static PlistCache* cache = new PlistCache();
    return cache;
}

std::shared_ptr<const PlistValue> PlistCache::get(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) full = path;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    fileStamp(full, &size, &modified);
    auto it = entries.find(full);
    if (it != entries.end() && it->second.size == size && it->second.modified == modified) return it->second.value;
    auto value = std::make_shared<PlistValue>();
    ++parseCount;
    if (!PlistParser::parseFile(path, *value)) {
        if (it != entries.end()) entries.erase(it);
        return nullptr;
    }
    entries[full] = Entry{value, size, modified};
    return value;
}

void PlistCache::removeAll() { entries.clear(); }

}  // namespace engine
