// png-floor-zlib: the floor of a large PNG's whole process, a program that
// compresses rows it was given with the zlib settings curvello-render uses
// (level, memory level, strategy, a 32 KiB window, no row filter) into IDATs
// of 64 KiB, and writes the file as safely (temporary file, fsync, rename).
//   png-floor-zlib ROWS OUT.png   (ROWS from png-floor-libpng --unpack)
// For pictures above 16 KiB of rows, OUT.png is curvello-render's file byte
// for byte; below, the renderer narrows the window as libpng does, which this
// floor leaves out.
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "render/Png.h"
#include "tools/bench/PackedRows.h"

namespace {

constexpr size_t IDAT_SIZE = size_t{1} << 16;

void PutNumber(std::vector<uint8_t>& out, uint32_t value)
{
    out.insert(out.end(), {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                           static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size)
{
    PutNumber(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutNumber(out, static_cast<uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(size + 4))));
}

bool Write(const char* in, const char* path)
{
    PackedRows packed;
    if (!LoadPackedRows(packed, in))
        return false;
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutNumber(header, packed.width);
    PutNumber(header, packed.height);
    header.insert(header.end(), {packed.bitDepth, packed.colorType, 0, 0, 0});
    PutChunk(out, "IHDR", header.data(), header.size());
    if (!packed.palette.empty())
        PutChunk(out, "PLTE", packed.palette.data(), packed.palette.size());
    if (packed.pixelsPerMetre != 0) {
        std::vector<uint8_t> physical;
        PutNumber(physical, packed.pixelsPerMetre);
        PutNumber(physical, packed.pixelsPerMetre);
        physical.push_back(1);  // metre
        PutChunk(out, "pHYs", physical.data(), physical.size());
    }
    z_stream stream{};
    if (deflateInit2(&stream, PNG_COMPRESSION.level, Z_DEFLATED, 15, PNG_COMPRESSION.memoryLevel,
                     PNG_COMPRESSION.strategy) != Z_OK)
        return false;
    std::vector<uint8_t> buffer(IDAT_SIZE);
    stream.next_in = packed.rows.data();
    stream.avail_in = static_cast<uInt>(packed.rows.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = deflate(&stream, Z_FINISH);
        PutChunk(out, "IDAT", buffer.data(), buffer.size() - stream.avail_out);
    }
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return false;
    PutChunk(out, "IEND", nullptr, 0);
    return WriteFileSafely(path, out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3)
        return Write(argv[1], argv[2]) ? 0 : 1;
    std::fputs("usage: png-floor-zlib ROWS OUT.png\n", stderr);
    return 2;
}
