// The entry point of the SDL backend built as a module (libbubble_sdl.so), which the desktop program loads when it
// opens a window or renders a picture. The engine's symbols come from the program that loads it.
#include "engine/backend/sdl/SdlBackend.h"

extern "C" __attribute__((visibility("default"))) engine::SdlBackend* bubbleSdlBackend(int interfaceVersion) {
    if (interfaceVersion != engine::SdlBackend::INTERFACE_VERSION) return nullptr;
    return &engine::SdlBackend::getInstance();
}
