// PNG's signature and chunk framing, the CRC by zlib.
#include "render/PngChunks.h"

#include <zlib.h>

bool WritePngSignature(std::FILE* file)
{
    static constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return std::fwrite(SIGNATURE, 1, sizeof SIGNATURE, file) == sizeof SIGNATURE;
}

void PutPngNumber(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

bool WritePngChunk(std::FILE* file, const char* type, const uint8_t* data, size_t size)
{
    // A chunk's length has 31 bits.
    if (size > 0x7FFFFFFFu)
        return false;
    uint8_t head[8];
    PutPngNumber(head, static_cast<uint32_t>(size));
    for (int i = 0; i < 4; ++i)
        head[4 + i] = static_cast<uint8_t>(type[i]);
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    PutPngNumber(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head, 1, sizeof head, file) == sizeof head &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail, 1, sizeof tail, file) == sizeof tail;
}
