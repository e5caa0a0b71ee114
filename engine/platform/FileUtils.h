#pragma once

#include <string>
#include <vector>

namespace engine {

// File access relative to search paths: a relative name is looked up in each search path in order, then as given;
// absolute paths pass through. The writable path is where the game stores its own files.
class FileUtils {
public:
    static FileUtils* getInstance();

    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }
    // Ends with '/'. Defaults to the current directory's "writable/".
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // The path the file is found at (first search path that has it), or the name itself when none has it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // The whole file; empty (and one log line) when it is missing or unreadable.
    std::vector<unsigned char> getFileData(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;
    bool writeStringToFile(const std::string& data, const std::string& path) const;
    // Names of the entries (no "." or ".."), sorted; empty when the directory is missing.
    std::vector<std::string> listDirectory(const std::string& dir) const;
    // Creates the directory and its parents; true if it exists afterwards.
    bool createDirectory(const std::string& dir) const;
    bool removeFile(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Back to no search paths and the default writable path.
    void reset();

private:
    FileUtils();

    std::vector<std::string> searchPaths;  // each ends with '/'
    std::string writablePath;
};

}  // namespace engine
