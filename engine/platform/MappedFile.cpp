/*
 * Maps a whole regular file for the lifetime of the object; a failure at any step leaves the
 * members at their null and zero defaults.
 */
#include "engine/platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

MappedFile::MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info;
    // mmap rejects a length of zero, so empty files are left unmapped.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            bytes = static_cast<const unsigned char*>(mapped);
            length = static_cast<size_t>(info.st_size);
        }
    }
    // The mapping stays valid without the descriptor.
    ::close(fd);
}

MappedFile::~MappedFile() {
    // Null means nothing was mapped, so there is nothing to release.
    if (bytes) ::munmap(const_cast<unsigned char*>(bytes), length);
}

}  // namespace engine
