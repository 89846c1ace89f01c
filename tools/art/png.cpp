/*
 * Turns a cairo ARGB32 image into the bytes of a PNG file. encodePng undoes the premultiplied
 * alpha, filters each row, deflates the filtered rows into a zlib stream and wraps the result in
 * chunks. The code, symbol and CRC tables are computed once, on first use, and only read
 * afterwards. The thread-local work buffers keep their memory between calls, so their old contents
 * must be overwritten or reset before use.
 */
#include "tools/art/png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tov::art {
namespace {

// --- deflate with the fixed Huffman codes (RFC 1951, 3.2.6) ----------------------------------------

struct Tables {
    // Literal/length symbols 0..287: the code, already bit-reversed for the LSB-first stream, and its length.
    std::array<std::uint16_t, 288> litCode{};
    std::array<std::uint8_t, 288> litBits{};
    std::array<std::uint8_t, 30> distCode{};  // reversed 5-bit codes
    // Match lengths 3..258 and distances 1..32768 to their symbols.
    std::array<std::uint8_t, 259> lengthSymbol{};
    std::array<std::uint16_t, 29> lengthBase{};
    std::array<std::uint8_t, 29> lengthExtra{};
    std::array<std::uint16_t, 30> distBase{};
    std::array<std::uint8_t, 30> distExtra{};
    std::array<std::uint8_t, 512> distSymbol{};  // [d - 1] for d <= 256, else [256 + ((d - 1) >> 7)]
    // Undoing cairo's premultiplied alpha: unpremultiplied[a][c].
    std::vector<std::uint8_t> unpremultiplied;
    std::array<std::uint32_t, 256> crc{};

    // Huffman codes enter the stream from their top bit down, but BitWriter sends the lowest bit
    // first, so codes are stored mirrored: symbol 257, code 0000001, becomes 1000000. Extra bits
    // are not mirrored.
    static unsigned reverse(unsigned code, int bits) {
        unsigned r = 0;
        for (int i = 0; i < bits; ++i) r |= ((code >> i) & 1u) << (bits - 1 - i);
        return r;
    }

    Tables() : unpremultiplied(256 * 256) {
        for (int s = 0; s < 288; ++s) {
            unsigned code;
            int bits;
            if (s < 144) code = 0x30 + s, bits = 8;
            else if (s < 256) code = 0x190 + (s - 144), bits = 9;
            else if (s < 280) code = s - 256, bits = 7;
            else code = 0xC0 + (s - 280), bits = 8;
            litCode[s] = static_cast<std::uint16_t>(reverse(code, bits));
            litBits[s] = static_cast<std::uint8_t>(bits);
        }
        for (int d = 0; d < 30; ++d) distCode[d] = static_cast<std::uint8_t>(reverse(d, 5));
        const std::uint8_t lx[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int i = 0, base = 3; i < 29; ++i) {
            // Symbol 28 means length 258 alone. The running base would give 227 + 32 = 259, so it
            // is set by hand; the downward search below then sends 258 to symbol 28 and 257 to
            // symbol 27.
            lengthBase[i] = static_cast<std::uint16_t>(i == 28 ? 258 : base);
            lengthExtra[i] = lx[i];
            base += 1 << lx[i];
        }
        for (int len = 3; len <= 258; ++len) {
            int i = 28;
            while (lengthBase[i] > len) --i;
            lengthSymbol[len] = static_cast<std::uint8_t>(i);
        }
        for (int i = 0, base = 1; i < 30; ++i) {
            distBase[i] = static_cast<std::uint16_t>(base);
            distExtra[i] = static_cast<std::uint8_t>(i < 4 ? 0 : i / 2 - 1);
            base += 1 << distExtra[i];
        }
        for (int d = 1; d <= 32768; ++d) {
            int i = 29;
            while (distBase[i] > d) --i;
            // Above 256 a symbol covers whole groups of 128 distances, so one entry per group is
            // enough. Distance 300 uses entry 256 + (299 >> 7) = 258, which holds symbol 16, for
            // 257 to 384.
            if (d <= 256) distSymbol[d - 1] = static_cast<std::uint8_t>(i);
            else distSymbol[256 + ((d - 1) >> 7)] = static_cast<std::uint8_t>(i);
        }
        // Alpha 0 would divide by zero, so its row stays zero. Adding a / 2 rounds to nearest:
        // colour 64 at alpha 128 gives 16384 / 128 = 128. A colour above its alpha is capped at
        // 255.
        for (int a = 1; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                unpremultiplied[a * 256 + c] = static_cast<std::uint8_t>(std::min(255, (c * 255 + a / 2) / a));
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            crc[n] = c;
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// Bits into a buffer sized for the worst case (9 bits a byte with fixed codes), four bytes at a time.
class BitWriter {
public:
    // Writes go through a raw pointer into out, so nothing else may append to or resize the string
    // until flush has cut it to the bytes written.
    BitWriter(std::string& out, size_t inputSize) : out_(out), start_(out.size()) {
        out_.resize(start_ + inputSize * 9 / 8 + 64);
        at_ = reinterpret_cast<unsigned char*>(out_.data()) + start_;
    }
    // Fewer than 32 bits are pending between calls, so up to 32 more fit the 64-bit buffer. Bits
    // set in value above the given count would corrupt what follows.
    void put(std::uint32_t value, int bits) {
        buffer_ |= std::uint64_t(value) << count_;
        count_ += bits;
        if (count_ >= 32) {
            const std::uint32_t word = static_cast<std::uint32_t>(buffer_);
            at_[0] = word & 0xFF, at_[1] = (word >> 8) & 0xFF, at_[2] = (word >> 16) & 0xFF, at_[3] = word >> 24;
            at_ += 4;
            buffer_ >>= 32;
            count_ -= 32;
        }
    }
    void flush() {
        while (count_ > 0) {
            *at_++ = static_cast<unsigned char>(buffer_ & 0xFF);
            buffer_ >>= 8;
            count_ -= 8;
        }
        out_.resize(at_ - reinterpret_cast<unsigned char*>(out_.data()));
    }

private:
    std::string& out_;
    size_t start_;
    unsigned char* at_;
    std::uint64_t buffer_ = 0;
    int count_ = 0;
};

std::uint32_t load32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A zlib stream of one fixed-Huffman block; matches are found greedily through a hash of the next four
// bytes, remembering the last position of each hash.
void deflate(const std::vector<unsigned char>& in, std::string& out) {
    const Tables& t = tables();
    out.push_back(0x78), out.push_back(0x01);
    BitWriter bits(out, in.size());
    bits.put(3, 3);  // the last block, fixed codes
    auto literal = [&](unsigned char c) { bits.put(t.litCode[c], t.litBits[c]); };
    constexpr int kHashBits = 16;
    thread_local std::vector<std::int32_t> head;
    // Positions from the previous call belong to another input, so the table is reset; -1 marks a
    // hash not seen yet.
    head.assign(size_t(1) << kHashBits, -1);
    auto hash = [](std::uint32_t v) { return (v * 2654435761u) >> (32 - kHashBits); };
    const unsigned char* d = in.data();
    const size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        // The last three bytes are too few to load and hash, so they go out as literals unless a
        // match has covered them.
        if (i + 4 > n) {
            literal(d[i++]);
            continue;
        }
        const std::uint32_t v = load32(d + i);
        const std::uint32_t h = hash(v);
        const std::int32_t cand = head[h];
        head[h] = static_cast<std::int32_t>(i);
        // A negative cand must be ruled out before it serves as an offset. The four bytes are
        // compared because different values can share a hash.
        if (cand < 0 || i - cand > 32768 || load32(d + cand) != v) {
            literal(d[i++]);
            continue;
        }
        size_t len = 4;
        // A match may overlap the bytes it produces, since a decoder copies them one by one: ten
        // equal bytes become one literal and a match of length 9 at distance 1.
        const size_t most = std::min<size_t>(258, n - i);
        while (len < most && d[cand + len] == d[i + len]) ++len;
        const unsigned dist = static_cast<unsigned>(i - cand);
        const int ls = t.lengthSymbol[len];
        bits.put(t.litCode[257 + ls], t.litBits[257 + ls]);
        if (t.lengthExtra[ls]) bits.put(static_cast<std::uint32_t>(len - t.lengthBase[ls]), t.lengthExtra[ls]);
        const int ds = dist <= 256 ? t.distSymbol[dist - 1] : t.distSymbol[256 + ((dist - 1) >> 7)];
        bits.put(t.distCode[ds], 5);
        if (t.distExtra[ds]) bits.put(dist - t.distBase[ds], t.distExtra[ds]);
        // Remember the positions inside the match near both of its ends; long runs need no more.
        const size_t end = i + len;
        for (size_t j = i + 1; j < end && j + 4 <= n; ++j) {
            // Well inside the input, a match of 100 bytes records i + 1 to i + 8, then jumps to i
            // + 92 and ends at i + 99.
            if (j - i > 8 && end - j > 8) j = end - 8;
            head[hash(load32(d + j))] = static_cast<std::int32_t>(j);
        }
        i = end;
    }
    bits.put(t.litCode[256], t.litBits[256]);
    // The flush must come before the checksum is appended, because it trims the string to the bits
    // written.
    bits.flush();
    const std::uint32_t a = adler32(in.data(), in.size());
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((a >> shift) & 0xFF));
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string& out, const char type[4], const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone, while the CRC also covers the type. An offset is kept, not
    // a pointer, because appending may move the string's memory.
    const size_t at = out.size();
    out.append(type, 4);
    out += data;
    put32(out, crc32(reinterpret_cast<const unsigned char*>(out.data() + at), out.size() - at));
}

}  // namespace

std::uint32_t crc32(const unsigned char* data, size_t size, std::uint32_t crc) {
    const auto& table = tables().crc;
    // Inverting on entry undoes the inversion on return, so passing an earlier result as crc
    // continues that checksum over further data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t adler32(const unsigned char* data, size_t size, std::uint32_t adler) {
    std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        // 5552 is the most bytes that can be summed before b could overflow 32 bits, so the modulo
        // can wait until then.
        const size_t block = std::min<size_t>(size, 5552);
        for (size_t i = 0; i < block; ++i) a += data[i], b += a;
        a %= 65521, b %= 65521;
        data += block, size -= block;
    }
    return (b << 16) | a;
}

std::string encodePng(const unsigned char* pixels, int width, int height, int stride) {
    const Tables& t = tables();
    const size_t row = size_t(width) * 4;
    // Straight RGBA rows, then each row filtered by Sub or Up, whichever leaves smaller values.
    // Scratch buffers kept per thread: most images are large, and fresh pages cost more than the work.
    thread_local std::vector<unsigned char> rgba, filtered;
    rgba.resize(row * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = pixels + size_t(y) * stride;
        unsigned char* dst = rgba.data() + row * y;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p;
            std::memcpy(&p, src + 4 * x, 4);
            const unsigned a = p >> 24;
            unsigned char* q = dst + 4 * x;
            if (a == 0) {
                q[0] = q[1] = q[2] = q[3] = 0;
            } else if (a == 255) {
                q[0] = (p >> 16) & 0xFF, q[1] = (p >> 8) & 0xFF, q[2] = p & 0xFF, q[3] = 255;
            } else {
                const unsigned char* u = t.unpremultiplied.data() + a * 256;
                q[0] = u[(p >> 16) & 0xFF], q[1] = u[(p >> 8) & 0xFF], q[2] = u[p & 0xFF], q[3] = static_cast<unsigned char>(a);
            }
        }
    }
    filtered.resize((row + 1) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* cur = rgba.data() + row * y;
        const unsigned char* prev = y > 0 ? cur - row : nullptr;
        unsigned char* dst = filtered.data() + (row + 1) * y;
        unsigned costSub = 0, costUp = 0;
        for (size_t x = 0; x < row; ++x) {
            // Differences wrap to a byte and are weighed as signed, so 10 after 12 is stored as
            // 254 but costs 2. Both filters predict from the unfiltered rgba rows, hence the
            // separate output buffer. A tie goes to Sub.
            costSub += std::abs(static_cast<signed char>(cur[x] - (x >= 4 ? cur[x - 4] : 0)));
            costUp += std::abs(static_cast<signed char>(cur[x] - (prev ? prev[x] : 0)));
        }
        const bool useUp = costUp < costSub;
        dst[0] = useUp ? 2 : 1;
        for (size_t x = 0; x < row; ++x)
            dst[1 + x] = static_cast<unsigned char>(cur[x] - (useUp ? (prev ? prev[x] : 0) : (x >= 4 ? cur[x - 4] : 0)));
    }

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", ihdr);
    std::string idat;
    deflate(filtered, idat);
    chunk(out, "IDAT", idat);
    chunk(out, "IEND", "");
    return out;
}

}  // namespace tov::art
