#include "platform/desktop/app/SdlModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef BUBBLE_SDL_MODULE_INSTALL_DIR
#define BUBBLE_SDL_MODULE_INSTALL_DIR "../lib/bubble"
#endif

namespace {

// The folder of the running program's file (symbolic links resolved), whatever argv[0] or the working folder say.
std::string programDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? "" : self.parent_path().string();
}

engine::SdlBackend* open(std::string& why) {
    if (engine::SdlBackend* linked = engine::SdlBackend::getLinked()) return linked;
    const std::string dir = programDir();
    if (dir.empty()) {
        why = "cannot find the program's own folder (/proc/self/exe)";
        return nullptr;
    }
    const std::vector<std::string> paths = SdlModule::candidatePaths(dir);
    for (const std::string& path : paths) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        // Resolved now, so a missing SDL library or symbol is reported here rather than at some later call.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            why = "cannot load " + path + ": " + (error ? error : "unknown error") +
                  " (SDL2 and SDL2_mixer must be installed: scripts/setup.sh installs them)";
            return nullptr;
        }
        using Entry = engine::SdlBackend* (*)(int);
        auto entry = reinterpret_cast<Entry>(dlsym(handle, engine::SdlBackend::MODULE_ENTRY));
        engine::SdlBackend* backend = entry ? entry(engine::SdlBackend::INTERFACE_VERSION) : nullptr;
        if (!backend) {
            why = path + " belongs to another build of bubble; rebuild the bubble_sdl target with this program";
            dlclose(handle);
            return nullptr;
        }
        // Kept loaded for the rest of the process: SDL's threads and atexit handlers live in it.
        return backend;
    }
    why = std::string("the SDL backend ") + SdlModule::FILE_NAME + " is neither beside the program nor in " +
          (fs::path(dir) / BUBBLE_SDL_MODULE_INSTALL_DIR).lexically_normal().string() +
          "; build the bubble_sdl target (it is written beside bubble), or run with --headless, which needs no SDL";
    return nullptr;
}

}  // namespace

std::vector<std::string> SdlModule::candidatePaths(const std::string& dir) {
    return {(fs::path(dir) / FILE_NAME).string(),
            (fs::path(dir) / BUBBLE_SDL_MODULE_INSTALL_DIR / FILE_NAME).lexically_normal().string()};
}

engine::SdlBackend* SdlModule::load(std::string& why) {
    // Loaded at most once; a failure is remembered with its reason.
    static std::string failure;
    static engine::SdlBackend* backend = open(failure);
    if (!backend) why = failure;
    return backend;
}
