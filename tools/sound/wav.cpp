/*
 * Turns a sound's float samples into a complete WAV image in memory, and puts such an image on
 * disk only when it differs from what is there. The encoder adds nothing that varies between runs,
 * so equal samples give equal bytes and a plain byte comparison can detect a change.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "synth.h"

namespace snd {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first: 44100 is 0xAC44, so it goes out as 44 AC 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Sound& sound) {
    // The samples are interleaved, so their count already covers every channel.
    const std::uint32_t dataBytes = std::uint32_t(sound.samples.size() * 2);
    const std::uint16_t blockAlign = std::uint16_t(sound.channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, std::uint16_t(sound.channels));
    put32(out, kRate);
    // Bytes per second: 44100 * 4 = 176400 for stereo.
    put32(out, kRate * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float v : sound.samples) {
        // Clamping first keeps the result within 16 bits. Full scale is symmetric, -32767 to
        // 32767, and 0.5 becomes 16384.
        const long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
        put16(out, std::uint16_t(std::int16_t(q)));
    }
    return out;
}

WriteResult writeIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // A missing file sets ec rather than throwing, and so goes on to be written. Differing sizes
    // skip the read.
    if (std::filesystem::file_size(file, ec) == bytes.size() && !ec) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) return WriteResult::Unchanged;
    }
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushing brings out errors still hidden by buffering, before the old file is replaced.
        if (!out.flush()) {
            std::filesystem::remove(temp, ec);
            throw std::runtime_error("cannot write " + temp.string());
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Reusing ec keeps a failed clean-up from throwing in place of the error below.
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("cannot replace " + file.string());
    }
    return WriteResult::Written;
}

}  // namespace snd
