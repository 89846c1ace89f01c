#pragma once
// A small, fast PNG writer for the art tool. Hundreds of images are written on every build, and the
// encoder is most of the time, so this one trades a little file size for speed: one filter chosen per
// row (Sub or Up) and a greedy LZ77 match search with deflate's fixed Huffman codes.
#include <cstdint>
#include <string>

namespace tov::art {

// `pixels` is a cairo ARGB32 image (premultiplied, native-endian 32-bit words), `stride` bytes a row.
// Returns the bytes of an 8-bit RGBA PNG of it.
std::string encodePng(const unsigned char* pixels, int width, int height, int stride);

// The checksums of the PNG and zlib formats, for the encoder and its checks.
std::uint32_t crc32(const unsigned char* data, size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const unsigned char* data, size_t size, std::uint32_t adler = 1);

}  // namespace tov::art
