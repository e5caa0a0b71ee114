#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

// Synthesises short stand-in sounds as RIFF WAV data (16-bit mono, 22050 Hz), whatever the file extension: the audio
// backend detects the format by content. Effects are tone sweeps and chirps chosen from the name; music is a looping
// arpeggio.
class SoundWriter {
public:
    static std::vector<uint8_t> synthesise(const ManifestEntry& entry);
    static bool write(const std::string& root, const ManifestEntry& entry, std::string* error);
    static std::vector<uint8_t> wav(const std::vector<int16_t>& samples, int rate);
};

}  // namespace assetgen
