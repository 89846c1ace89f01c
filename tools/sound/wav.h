#pragma once
// 16-bit PCM WAV files, written by hand (RIFF header, then little-endian samples).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sounds.h"

namespace snd {

// The whole file: 44-byte header and the samples rounded to 16 bits.
std::vector<std::uint8_t> encodeWav(const Sound& sound);

enum class WriteResult { Written, Unchanged };

// Writes the bytes unless the file already holds exactly them (so its timestamp stays). The new
// file is written beside it and renamed over it. Throws std::runtime_error on failure.
WriteResult writeIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace snd
