/*
 * Turns RGBA pixels into a PNG file: rows are filtered, compressed by zlib in one go and wrapped
 * in chunks. The whole file is built in memory before the path is opened, so a failed compression
 * leaves an existing file untouched.
 */
#include "engine/sdl/png_file.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::sdl {
namespace {

// PNG stores integers with the most significant byte first: 800 becomes 00 00 03 20 in hex.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    putBigEndian(out, static_cast<std::uint32_t>(size));
    // An offset rather than a pointer, because the inserts below may reallocate the vector.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba, int pitch, std::string& why) {
    // The pitch may exceed the row's own bytes; such padding is skipped when rows are read.
    if (width <= 0 || height <= 0 || !rgba || pitch < width * 4) {
        why = "no picture to write";
        return false;
    }
    // Each row starts with its filter: "up" (the difference from the row
    // above) suits flat pictures and costs one subtraction a byte.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // One extra byte a row holds the filter type: a picture 2 wide and 3 high takes (8 + 1) * 3 =
    // 27 bytes.
    std::vector<std::uint8_t> filtered((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        // The first row is taken against zeros. Differences wrap modulo 256, so a 5 below a 10 is
        // stored as 251.
        const std::uint8_t* above = y > 0 ? row - pitch : nullptr;
        std::uint8_t* to = filtered.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        *to++ = 2;
        for (std::size_t i = 0; i < rowBytes; ++i)
            to[i] = static_cast<std::uint8_t>(row[i] - (above ? above[i] : 0));
    }
    // The bound is the worst case; compress2 replaces it with the real size, which is why IDAT is
    // written with packedSize and not packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK) {
        why = "cannot compress the picture";
        return false;
    }

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, no interlace
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", packed.data(), packedSize);
    putChunk(file, "IEND", nullptr, 0);

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!out) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // fwrite may only fill the stdio buffer, so the flush pushes the data out while an error can
    // still be reported; what fclose returns is dropped by the unique_ptr.
    if (std::fwrite(file.data(), 1, file.size(), out.get()) != file.size() || std::fflush(out.get()) != 0) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine::sdl
