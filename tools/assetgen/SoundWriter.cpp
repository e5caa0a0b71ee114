/*
 * Generates sounds from a manifest entry alone, with no recorded input. synthesise hashes the
 * entry's name to choose pitch and style, mixes float samples for either a music track or a short
 * effect, converts them to 16 bits and has wav put the header in front. write stores the result
 * under the root. The same name therefore gets the same pitch and style on each run.
 */
#include "tools/assetgen/SoundWriter.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/ImageWriter.h"

namespace assetgen {

namespace {

const int kRate = 22050;
const float kPi = 3.14159265f;

// FNV-1a hash. The cast to uint8_t keeps the result independent of whether char is signed.
uint32_t hashName(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Writes the lowest byte first and moves the position on. The buffer must already be large enough,
// as wav arranges; nothing here grows it.
void putLe(std::vector<uint8_t>& out, size_t& at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
}

void putTag(std::vector<uint8_t>& out, size_t& at, const char* tag) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(tag[i]);
}

}  // namespace

std::vector<uint8_t> SoundWriter::wav(const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
    size_t at = 0;
    putTag(out, at, "RIFF");
    // The RIFF size leaves out the first 8 bytes: 44 + dataBytes - 8. A 300 ms effect has 6615
    // samples, so 13230 data bytes and a size of 13266.
    putLe(out, at, 36 + dataBytes, 4);
    putTag(out, at, "WAVE");
    putTag(out, at, "fmt ");
    putLe(out, at, 16, 4);
    putLe(out, at, 1, 2);                                    // PCM
    putLe(out, at, 1, 2);                                    // mono
    putLe(out, at, static_cast<uint32_t>(rate), 4);
    putLe(out, at, static_cast<uint32_t>(rate * 2), 4);
    putLe(out, at, 2, 2);
    putLe(out, at, 16, 2);
    putTag(out, at, "data");
    putLe(out, at, dataBytes, 4);
    for (int16_t s : samples) putLe(out, at, static_cast<uint16_t>(s), 2);
    return out;
}

std::vector<uint8_t> SoundWriter::synthesise(const ManifestEntry& e) {
    // Reads the kind= attribute of the line, not the entry's kind field.
    const bool music = e.attr("kind") == "music";
    const uint32_t h = hashName(e.name);
    std::vector<float> mix;
    if (music) {
        // Eight bars of a gentle arpeggio; the root note differs per track.
        static const int scale[] = {0, 4, 7, 12, 7, 4, 0, 5, 9, 12, 9, 5, 2, 7, 11, 14};
        // Raises 220 Hz by 0 to 6 semitones, so the root lies between 220 and about 311 Hz.
        const float root = 220.0f * std::pow(2.0f, static_cast<float>(h % 7) / 12.0f);
        const float noteSeconds = 0.25f;
        const int notes = 32;
        mix.assign(static_cast<size_t>(notes * noteSeconds * kRate), 0.0f);
        for (int n = 0; n < notes; ++n) {
            float f = root * std::pow(2.0f, scale[n % 16] / 12.0f);
            size_t start = static_cast<size_t>(n * noteSeconds * kRate);
            // Each note rings for 0.45 s while the next starts after 0.25 s, so neighbours overlap
            // and must be added into the mix. The loop's second bound cuts off the last note at
            // the end of the buffer.
            size_t len = static_cast<size_t>(noteSeconds * 1.8f * kRate);
            for (size_t i = 0; i < len && start + i < mix.size(); ++i) {
                float t = static_cast<float>(i) / kRate;
                // The 5 ms ramp at the start avoids a click; the exponential then fades the note.
                float env = std::exp(-t * 5.0f) * std::min(1.0f, t * 200);
                mix[start + i] += 0.22f * env * (std::sin(2 * kPi * f * t) + 0.3f * std::sin(4 * kPi * f * t));
            }
        }
    } else {
        const int ms = std::clamp(e.intAttr("ms", 300), 60, 900);
        const size_t len = static_cast<size_t>(kRate * ms / 1000);
        mix.assign(len, 0.0f);
        const float base = 300.0f + static_cast<float>(h % 900);
        // Bits 10 and 11 of the hash select one of the four styles.
        const int style = static_cast<int>((h >> 10) % 4);
        float phase = 0;
        for (size_t i = 0; i < len; ++i) {
            float t = static_cast<float>(i) / kRate, u = static_cast<float>(i) / len;
            float f = base;
            if (style == 0) f = base * (1 + u);                        // rising chirp
            else if (style == 1) f = base * (1.6f - 0.8f * u);         // falling chirp
            else if (style == 2) f = base * (u < 0.5f ? 1.0f : 1.5f);  // two notes
            else f = base * (1 + 0.1f * std::sin(2 * kPi * 12 * t));   // wobble
            // Adding up the phase keeps the wave continuous while f changes. Computing sin(2 * pi
            // * f * t) directly would jump, for example where style 2 switches notes.
            phase += 2 * kPi * f / kRate;
            float env = std::min(1.0f, t * 400) * std::pow(1 - u, 2.0f);
            mix[i] = 0.5f * env * (std::sin(phase) + 0.25f * std::sin(2 * phase));
        }
    }
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<int16_t>(std::clamp(mix[i], -1.0f, 1.0f) * 30000);
    return wav(samples, kRate);
}

bool SoundWriter::write(const std::string& root, const ManifestEntry& e, std::string* error) {
    return ImageWriter::writeFile(root + "/" + e.name, synthesise(e), error);
}

}  // namespace assetgen
