// The entry point of the SDL backend's sound built as a module (libbubble_sdl_audio.so), loaded when the desktop
// program opens a window: offscreen pictures play no sound and need neither SDL2_mixer nor its codecs.
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"

extern "C" __attribute__((visibility("default"))) engine::AudioEngine* bubbleSdlAudio(int interfaceVersion) {
    if (interfaceVersion != engine::SdlBackend::INTERFACE_VERSION) return nullptr;
    return new engine::SdlAudio();
}
