#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A file mapped read-only into memory: reading a few header bytes of a large file touches only their pages, where
// reading the file would copy all of it. Empty (data() null) when the file cannot be opened or mapped, or is empty.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return bytes; }
    size_t size() const { return length; }

private:
    const unsigned char* bytes = nullptr;
    size_t length = 0;
};

}  // namespace engine
