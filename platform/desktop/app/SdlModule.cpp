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

// Loads the module fileName and returns its entry point `entry`; null with the reason in why. A loaded module is
// kept for the rest of the process: SDL's threads and exit handlers live in it.
void* openModule(const std::string& fileName, const char* entry, const char* needs, std::string& why) {
    const std::string dir = programDir();
    if (dir.empty()) {
        why = "cannot find the program's own folder (/proc/self/exe)";
        return nullptr;
    }
    for (const std::string& path : SdlModule::candidatePaths(dir, fileName)) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        // Resolved now, so a missing library or symbol is reported here rather than at some later call.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            why = "cannot load " + path + ": " + (error ? error : "unknown error") + " (" + needs +
                  " must be installed: scripts/setup.sh installs them)";
            return nullptr;
        }
        if (void* found = dlsym(handle, entry)) return found;
        why = path + " has no entry point " + entry + "; rebuild it with this program";
        dlclose(handle);
        return nullptr;
    }
    why = fileName + " is neither beside the program nor in " +
          (fs::path(dir) / BUBBLE_SDL_MODULE_INSTALL_DIR).lexically_normal().string() + "; build the " +
          fs::path(fileName).stem().string().substr(3) +
          " target (it is written beside bubble), or run with --headless, which needs no SDL";
    return nullptr;
}

engine::SdlBackend* openBackend(std::string& why) {
    if (engine::SdlBackend* linked = engine::SdlBackend::getLinked()) return linked;
    using Entry = engine::SdlBackend* (*)(int);
    auto entry = reinterpret_cast<Entry>(
        openModule(SdlModule::FILE_NAME, engine::SdlBackend::MODULE_ENTRY, "SDL2", why));
    if (!entry) return nullptr;
    engine::SdlBackend* backend = entry(engine::SdlBackend::INTERFACE_VERSION);
    if (!backend) why = std::string(SdlModule::FILE_NAME) + " belongs to another build of bubble; rebuild it with this program";
    return backend;
}

}  // namespace

std::vector<std::string> SdlModule::candidatePaths(const std::string& dir, const std::string& fileName) {
    return {(fs::path(dir) / fileName).string(),
            (fs::path(dir) / BUBBLE_SDL_MODULE_INSTALL_DIR / fileName).lexically_normal().string()};
}

engine::SdlBackend* SdlModule::load(std::string& why) {
    // Loaded at most once; a failure is remembered with its reason.
    static std::string failure;
    static engine::SdlBackend* backend = openBackend(failure);
    if (!backend) why = failure;
    return backend;
}

std::unique_ptr<engine::AudioEngine> SdlModule::openAudio(std::string& why) {
    if (engine::SdlBackend::AudioFactory linked = engine::SdlBackend::getLinkedAudio())
        return std::unique_ptr<engine::AudioEngine>(linked());
    static std::string failure;
    using Entry = engine::AudioEngine* (*)(int);
    static const auto entry = reinterpret_cast<Entry>(
        openModule(AUDIO_FILE_NAME, engine::SdlBackend::AUDIO_MODULE_ENTRY, "SDL2 and SDL2_mixer", failure));
    std::unique_ptr<engine::AudioEngine> audio(entry ? entry(engine::SdlBackend::INTERFACE_VERSION) : nullptr);
    if (!audio) why = entry ? std::string(AUDIO_FILE_NAME) + " belongs to another build of bubble" : failure;
    return audio;
}
