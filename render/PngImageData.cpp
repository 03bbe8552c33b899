// The IDAT stream as libpng 1.6 writes it: deflate fed a row at a time, an
// IDAT of 64 KiB each time the buffer fills and one for the rest, and for
// small images a smaller window, told in the stream's header.
#include "render/PngImageData.h"

#include "render/PngChunks.h"

namespace {

// libpng's png_set_compression_buffer_size, as the writer always set it.
constexpr size_t BUFFER_SIZE = size_t{1} << 16;

// The window that still sees all of a small image: libpng's
// png_deflate_claim. Deflate wants 262 bytes of room beyond the data.
int WindowBits(uint64_t imageBytes)
{
    int bits = 15;
    if (imageBytes <= 16384) {
        uint64_t half = uint64_t{1} << (bits - 1);
        while (imageBytes + 262 <= half) {
            half >>= 1;
            --bits;
        }
    }
    return bits;
}

// The header's window as small as the data allows, which is smaller than
// the one deflate worked in (inflate needs no room beyond the data), and its
// check bits to match: libpng's optimize_cmf.
void NarrowHeaderWindow(uint8_t* header, uint64_t imageBytes)
{
    if (imageBytes > 16384)
        return;
    unsigned cmf = header[0];
    if ((cmf & 0x0F) != 8 || (cmf & 0xF0) > 0x70)
        return;
    unsigned info = cmf >> 4;
    uint64_t half = uint64_t{1} << (info + 7);
    if (imageBytes > half)
        return;
    do {
        half >>= 1;
        --info;
    } while (info > 0 && imageBytes <= half);
    cmf = (cmf & 0x0F) | (info << 4);
    header[0] = static_cast<uint8_t>(cmf);
    unsigned flags = header[1] & 0xE0;
    flags += 0x1F - ((cmf << 8) + flags) % 0x1F;
    header[1] = static_cast<uint8_t>(flags);
}

bool WriteChunk(PngImageData& data, size_t size)
{
    if (!data.chunkWritten)
        NarrowHeaderWindow(data.buffer.data(), data.imageBytes);
    data.chunkWritten = true;
    data.stream.next_out = data.buffer.data();
    data.stream.avail_out = static_cast<uInt>(data.buffer.size());
    return size == 0 || WritePngChunk(data.file, "IDAT", data.buffer.data(), size);
}

// Deflates until the input is taken (or, finishing, the stream has ended),
// writing an IDAT whenever the buffer is full: libpng's png_compress_IDAT.
bool Deflate(PngImageData& data, int flush)
{
    for (;;) {
        const int result = deflate(&data.stream, flush);
        if (data.stream.avail_out == 0) {
            if (!WriteChunk(data, data.buffer.size()))
                return false;
            if (result == Z_OK && flush != Z_NO_FLUSH)
                continue;
        }
        if (result == Z_OK) {
            if (data.stream.avail_in == 0)
                return flush != Z_FINISH;
        } else if (result == Z_STREAM_END && flush == Z_FINISH) {
            return WriteChunk(data, data.buffer.size() - data.stream.avail_out);
        } else {
            return false;
        }
    }
}

}  // namespace

bool StartImageData(PngImageData& data, std::FILE* file, uint64_t imageBytes, int level, int memoryLevel, int strategy)
{
    EndImageData(data);
    data.file = file;
    data.imageBytes = imageBytes;
    data.chunkWritten = false;
    data.stream = z_stream{};
    if (deflateInit2(&data.stream, level, Z_DEFLATED, WindowBits(imageBytes), memoryLevel, strategy) != Z_OK)
        return false;
    data.started = true;
    data.buffer.assign(BUFFER_SIZE, 0);
    data.stream.next_out = data.buffer.data();
    data.stream.avail_out = static_cast<uInt>(data.buffer.size());
    return true;
}

bool CompressImageData(PngImageData& data, const uint8_t* bytes, size_t count)
{
    if (!data.started || count == 0 || count > 0xFFFFFFFFu)
        return false;
    // Deflate only reads its input; zlib.h leaves the pointer unqualified.
    data.stream.next_in = const_cast<Bytef*>(bytes);
    data.stream.avail_in = static_cast<uInt>(count);
    const bool compressed = Deflate(data, Z_NO_FLUSH);
    data.stream.avail_in = 0;
    return compressed;
}

bool FinishImageData(PngImageData& data)
{
    if (!data.started)
        return false;
    data.stream.next_in = nullptr;
    data.stream.avail_in = 0;
    return Deflate(data, Z_FINISH);
}

void EndImageData(PngImageData& data)
{
    if (data.started)
        deflateEnd(&data.stream);
    data.started = false;
}
