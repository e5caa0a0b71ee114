/*
 * Finds files by trying an ordered list of directories and wraps whole-file reading, writing and
 * directory work. File reads and file existence checks share fullPathForFilename, so they agree on
 * which copy wins, while writing, listing, creating and removing take the path exactly as given.
 * Stored directories pass through withSlash first, which lets lookups join names by plain
 * concatenation. Failures are reported through empty or false results, and reads and failed opens
 * for writing also log.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// An empty path stays empty; adding a slash would turn it into the root directory.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p.push_back('/');
    return p;
}
}  // namespace

FileUtils::FileUtils() { reset(); }

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::reset() {
    searchPaths.clear();
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    // Falls back to "./writable/" when the current directory cannot be determined. The directory
    // is not created here.
    writablePath = withSlash((ec ? fs::path(".") : cwd).string() + "/writable");
}

void FileUtils::addSearchPath(const std::string& path) {
    if (path.empty()) return;
    std::string p = withSlash(path);
    // Compared after the slash is added, so "assets" and "assets/" count as one entry, which keeps
    // its first position.
    if (std::find(searchPaths.begin(), searchPaths.end(), p) == searchPaths.end()) searchPaths.push_back(p);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths.clear();
    for (const std::string& p : paths) addSearchPath(p);
}

void FileUtils::setWritablePath(const std::string& path) { writablePath = withSlash(path); }

std::string FileUtils::getWritablePath() const { return writablePath; }

// With search paths "a/" and "b/" and x.png present just in b, the result is "b/x.png".
// Directories of that name do not match. An unmatched name comes back unchanged and so refers to
// the current directory when opened.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || isAbsolutePath(filename)) return filename;
    std::error_code ec;
    for (const std::string& dir : searchPaths) {
        std::string candidate = dir + filename;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return filename;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fullPathForFilename(path), ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    if (isAbsolutePath(path)) return fs::is_directory(path, ec);
    for (const std::string& dir : searchPaths)
        if (fs::is_directory(dir + path, ec)) return true;
    // Last resort: the relative path as seen from the current directory.
    return fs::is_directory(path, ec);
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& path) const {
    std::vector<unsigned char> data;
    const std::string full = fullPathForFilename(path);
    std::ifstream in(full, std::ios::binary);
    if (path.empty() || !in) {
        log("FileUtils: cannot open \"%s\"", path.c_str());
        return data;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg reports failure as -1, which must not reach the resize below as a huge unsigned size.
    if (size < 0) {
        log("FileUtils: cannot read \"%s\"", path.c_str());
        return data;
    }
    in.seekg(0, std::ios::beg);
    data.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) {
        log("FileUtils: cannot read \"%s\"", path.c_str());
        // A short read discards everything, so callers never receive a partly filled buffer.
        data.clear();
    }
    return data;
}

// Zero bytes are kept. An empty file and a failed read both give an empty string.
std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::vector<unsigned char> d = getFileData(path);
    return std::string(d.begin(), d.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const {
    // Existing content is discarded on opening, and missing parent directories make the open fail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("FileUtils: cannot write \"%s\"", path.c_str());
        return false;
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

std::vector<std::string> FileUtils::listDirectory(const std::string& dir) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool FileUtils::createDirectory(const std::string& dir) const {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories returns false for a directory that already exists, so the outcome is
    // tested instead of its return value.
    return fs::is_directory(dir, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // remove returns false without an error when nothing was there, so a missing file gives false.
    return fs::remove(path, ec) && !ec;
}

}  // namespace engine
