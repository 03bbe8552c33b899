// The PNG writer: the colours of a picture to palette indices packed to
// their bit depth (or to RGB bytes), and the header chunks, rows and end of
// the file, in the order and form libpng gave them.
#include "render/Png.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <zlib.h>

#include "render/PngChunks.h"
#include "render/PngImageData.h"
#include "render/PngRowFilter.h"

namespace {

// Pixels are converted in blocks of this many: eight, so that a block is a
// whole number of bytes at every bit depth, and a grid line's pixel takes
// a few neighbours, not many, out of the quick path of a block of one colour.
constexpr int32_t BLOCK = 8;
// Multipliers tried for the hash of the palette's colours.
constexpr uint32_t HASH_FACTORS[] = {0x9E3779B1u, 0x85EBCA77u, 0xC2B2AE3Du, 0x27D4EB2Fu, 0x165667B1u, 0xD3A2646Du};

// IHDR's colour types.
constexpr uint8_t COLOR_TYPE_RGB = 2;
constexpr uint8_t COLOR_TYPE_PALETTE = 3;
// pHYs's unit.
constexpr uint8_t UNIT_METRE = 1;
// The most pixels a side: libpng's PNG_USER_WIDTH_MAX and PNG_USER_HEIGHT_MAX.
constexpr int32_t MAX_SIDE = 1000000;

}  // namespace

// Chosen by measurement on the painter's pictures (docs/performance.md, "PNG output").
const PngCompression PNG_COMPRESSION{PNG_ROW_FILTER_NONE, Z_DEFAULT_STRATEGY, 1, 4};

int32_t PaletteBitDepth(size_t count)
{
    for (int32_t bits : {1, 2, 4, 8}) {
        if (count <= (size_t{1} << bits))
            return bits;
    }
    return 0;
}

struct PngFileWriter::Writer {
    std::FILE* file = nullptr;
    bool ownsFile = false;
    PngImageData data;
    PngRowFilter filter;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowsWritten = 0;
    int32_t bitDepth = 0;           // of a palette index; 0 for RGB
    std::vector<uint32_t> palette;  // the colours by index
    // A hash table of the palette without collisions where one was found:
    // slot (color * hashFactor) >> hashShift.
    uint32_t hashFactor = 0;
    uint32_t hashShift = 31;
    std::vector<uint32_t> slotColors;
    std::vector<uint8_t> slotIndices;
    std::vector<uint32_t> sorted;        // the palette's colours in rising order
    std::vector<uint8_t> indexOfSorted;  // and their indices
    uint32_t lastColor = 0;
    uint8_t lastIndex = 0;
    std::vector<uint8_t> row;  // the filter's type byte, then the row's bytes
    bool failed = false;

    ~Writer()
    {
        EndImageData(data);
        if (ownsFile && file != nullptr)
            std::fclose(file);
    }

    // A colour that is not in the palette; a row may still hold it only by
    // a caller's mistake, and then the search gives index 0 for it as well.
    uint32_t NotInPalette() const
    {
        uint32_t candidate = 0;
        while (std::find(palette.begin(), palette.end(), candidate) != palette.end())
            ++candidate;
        return candidate;
    }

    void MakeHashTable()
    {
        for (uint32_t bits = 1; bits <= 12; ++bits) {
            const size_t slots = size_t{1} << bits;
            if (slots < palette.size())
                continue;
            for (uint32_t factor : HASH_FACTORS) {
                slotColors.assign(slots, 0);
                slotIndices.assign(slots, 0);
                std::vector<bool> used(slots, false);
                bool collision = false;
                for (size_t k = 0; k < palette.size() && !collision; ++k) {
                    const uint32_t slot = (palette[k] * factor) >> (32 - bits);
                    collision = used[slot];
                    used[slot] = true;
                    slotColors[slot] = palette[k];
                    slotIndices[slot] = static_cast<uint8_t>(k);
                }
                if (collision)
                    continue;
                // An empty slot holds a colour of no pixel, so that its
                // pixels go to the search.
                for (size_t slot = 0; slot < slots; ++slot) {
                    if (!used[slot])
                        slotColors[slot] = NotInPalette();
                }
                hashFactor = factor;
                hashShift = 32 - bits;
                return;
            }
        }
        // None found: every pixel goes to the search.
        slotColors.assign(2, NotInPalette());
        slotIndices.assign(2, 0);
        hashFactor = 0;
        hashShift = 31;
    }

    uint8_t IndexOf(uint32_t color)
    {
        if (color != lastColor) {
            const auto found = std::lower_bound(sorted.begin(), sorted.end(), color);
            lastColor = color;
            // A colour not given at Open (a caller's mistake) takes the first.
            lastIndex = found != sorted.end() && *found == color ? indexOfSorted[found - sorted.begin()] : 0;
        }
        return lastIndex;
    }

    // One row of COLORREFs into the bytes of a PNG row.
    void ConvertRow(const uint32_t* colors)
    {
        if (bitDepth == 0) {
            uint8_t* rgb = row.data() + 1;
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t color = colors[x];
                rgb[3 * static_cast<size_t>(x)] = static_cast<uint8_t>(color & 0xFF);
                rgb[3 * static_cast<size_t>(x) + 1] = static_cast<uint8_t>((color >> 8) & 0xFF);
                rgb[3 * static_cast<size_t>(x) + 2] = static_cast<uint8_t>((color >> 16) & 0xFF);
            }
            return;
        }
        if (bitDepth == 8)
            ConvertToIndices<8>(colors);
        else if (bitDepth == 4)
            ConvertToIndices<4>(colors);
        else if (bitDepth == 2)
            ConvertToIndices<2>(colors);
        else
            ConvertToIndices<1>(colors);
    }

    // The palette indices of `count` colours from `in`, most of them `color`
    // of index `index` (a grid line or the curve crossing the background):
    // only the others are looked up in the hash table.
    void IndicesOf(const uint32_t* in, int32_t count, uint32_t color, uint8_t index, uint8_t* indices)
    {
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t c = in[i];
            if (c == color) {
                indices[i] = index;
            } else {
                const uint32_t slot = (c * hashFactor) >> hashShift;
                indices[i] = slotColors[slot] == c ? slotIndices[slot] : IndexOf(c);
            }
        }
    }

    // BLOCK indices into BLOCK * bits / 8 bytes, the first in the highest bits.
    template <int bits>
    static void PackBlock(const uint8_t* indices, uint8_t* out)
    {
        constexpr int32_t perByte = 8 / bits;
        for (int32_t b = 0; b < BLOCK / perByte; ++b) {
            unsigned byte = 0;
            for (int32_t i = 0; i < perByte; ++i)
                byte = (byte << bits) | indices[b * perByte + i];
            out[b] = static_cast<uint8_t>(byte);
        }
    }

    // One row of colours into palette indices of `bits` each, the first
    // pixel of a byte in its highest bits, the bits after the last pixel
    // zero. A block starts at a whole byte at every depth, so a block of the
    // colour before it is one fill of that colour's index repeated.
    template <int bits>
    void ConvertToIndices(const uint32_t* colors)
    {
        static_assert(BLOCK * bits % 8 == 0);
        constexpr int32_t perByte = 8 / bits;
        constexpr int32_t BLOCK_BYTES = BLOCK / perByte;
        constexpr uint8_t REPEAT = 0xFF / ((1 << bits) - 1);  // 1 in every place of a byte
        uint8_t* out = row.data() + 1;
        uint32_t color = palette[0];
        uint8_t index = 0;
        uint8_t filled = 0;  // `index` in every place of a byte
        // A block of `color`, compared whole: of a size the compiler knows,
        // the comparison is inline, a word at a time.
        uint32_t pattern[BLOCK];
        std::fill_n(pattern, BLOCK, color);
        int32_t x = 0;
        for (; x + BLOCK <= width; x += BLOCK, out += BLOCK_BYTES) {
            const uint32_t* in = colors + x;
            if (std::memcmp(in, pattern, sizeof pattern) == 0) {
                std::memset(out, filled, BLOCK_BYTES);
                continue;
            }
            uint8_t indices[BLOCK];
            IndicesOf(in, BLOCK, color, index, indices);
            PackBlock<bits>(indices, out);
            if (in[BLOCK - 1] != color) {
                color = in[BLOCK - 1];
                index = indices[BLOCK - 1];
                filled = static_cast<uint8_t>(index * REPEAT);
                std::fill_n(pattern, BLOCK, color);
            }
        }
        // The last pixels, short of a block, with zeros after them.
        if (x < width) {
            uint8_t indices[BLOCK] = {};
            IndicesOf(colors + x, width - x, color, index, indices);
            uint8_t bytes[BLOCK_BYTES];
            PackBlock<bits>(indices, bytes);
            std::memcpy(out, bytes, static_cast<size_t>(width - x + perByte - 1) / perByte);
        }
    }
};

namespace {

// The signature and the chunks before the image data: IHDR, PLTE for a
// palette, pHYs when there is a physical size.
bool WriteHeader(std::FILE* file, int32_t width, int32_t height, int32_t bitDepth, const std::vector<uint32_t>& palette,
                 int32_t dotsPerInch)
{
    uint8_t header[13];
    PutPngNumber(header, static_cast<uint32_t>(width));
    PutPngNumber(header + 4, static_cast<uint32_t>(height));
    header[8] = static_cast<uint8_t>(bitDepth == 0 ? 8 : bitDepth);
    header[9] = bitDepth == 0 ? COLOR_TYPE_RGB : COLOR_TYPE_PALETTE;
    header[10] = 0;  // deflate
    header[11] = 0;  // the five row filters
    header[12] = 0;  // not interlaced
    if (!WritePngSignature(file) || !WritePngChunk(file, "IHDR", header, sizeof header))
        return false;
    if (bitDepth != 0) {
        std::vector<uint8_t> entries;
        for (uint32_t color : palette) {
            entries.push_back(static_cast<uint8_t>(color & 0xFF));
            entries.push_back(static_cast<uint8_t>((color >> 8) & 0xFF));
            entries.push_back(static_cast<uint8_t>((color >> 16) & 0xFF));
        }
        // A picture of no colours still has a palette of one, black.
        if (entries.empty())
            entries.assign(3, 0);
        if (!WritePngChunk(file, "PLTE", entries.data(), entries.size()))
            return false;
    }
    if (dotsPerInch > 0) {
        uint8_t physical[9];
        PutPngNumber(physical, PixelsPerMetre(dotsPerInch));
        PutPngNumber(physical + 4, PixelsPerMetre(dotsPerInch));
        physical[8] = UNIT_METRE;
        if (!WritePngChunk(file, "pHYs", physical, sizeof physical))
            return false;
    }
    return true;
}

}  // namespace

uint32_t PixelsPerMetre(int32_t dotsPerInch)
{
    // An inch is 0.0254 m: dpi * 10000 / 254, rounded.
    return static_cast<uint32_t>((static_cast<uint64_t>(dotsPerInch) * 10000 + 127) / 254);
}

PngFileWriter::~PngFileWriter()
{
    delete writer_;
}

bool PngFileWriter::Open(std::FILE* file, const char* path, int32_t width, int32_t height,
                         const std::vector<uint32_t>& colors, const PngCompression& compression)
{
    delete std::exchange(writer_, nullptr);
    // PNG has no empty images.
    if (width <= 0 || height <= 0 || (file == nullptr && path == nullptr))
        return false;
    writer_ = new Writer;
    Writer& w = *writer_;
    w.width = width;
    w.height = height;
    w.file = file;
    if (file == nullptr) {
        w.file = std::fopen(path, "wb");
        w.ownsFile = true;
        if (w.file == nullptr)
            return false;
    }
    // libpng's limit on either side, which the files written with it kept to.
    if (width > MAX_SIDE || height > MAX_SIDE) {
        w.failed = true;
        return false;
    }

    std::vector<uint32_t> unique;
    for (uint32_t color : colors) {
        if (std::find(unique.begin(), unique.end(), color) == unique.end())
            unique.push_back(color);
        if (unique.size() > 256)
            break;
    }
    w.bitDepth = PaletteBitDepth(std::max<size_t>(unique.size(), 1));
    if (w.bitDepth != 0) {
        std::vector<std::pair<uint32_t, uint8_t>> pairs;
        for (size_t i = 0; i < unique.size(); ++i)
            pairs.emplace_back(unique[i], static_cast<uint8_t>(i));
        std::sort(pairs.begin(), pairs.end());
        for (const auto& [color, index] : pairs) {
            w.sorted.push_back(color);
            w.indexOfSorted.push_back(index);
        }
        w.palette = unique;
        w.MakeHashTable();
        w.lastColor = unique.empty() ? 0 : unique[0];
        w.lastIndex = 0;
    }
    const size_t rowBytes =
        w.bitDepth == 0 ? 3 * static_cast<size_t>(width) : (static_cast<size_t>(width) * w.bitDepth + 7) / 8;
    w.row.assign(rowBytes + 1, 0);
    const uint64_t imageBytes = static_cast<uint64_t>(rowBytes + 1) * static_cast<uint64_t>(height);
    if (!StartRowFilter(w.filter, compression.filter, w.bitDepth != 0, rowBytes, w.bitDepth == 0 ? 3 : 1, width,
                        height) ||
        !WriteHeader(w.file, width, height, w.bitDepth, w.bitDepth != 0 ? unique : std::vector<uint32_t>{},
                     dotsPerInch_) ||
        !StartImageData(w.data, w.file, imageBytes, compression.level, compression.memoryLevel, compression.strategy)) {
        w.failed = true;
        return false;
    }
    return true;
}

bool PngFileWriter::WriteRows(const uint32_t* rows, int32_t count)
{
    if (writer_ == nullptr || writer_->failed || !writer_->data.started)
        return false;
    Writer& w = *writer_;
    if (count < 0 || count > w.height - w.rowsWritten) {
        w.failed = true;
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        w.ConvertRow(rows + static_cast<size_t>(i) * w.width);
        if (!CompressImageData(w.data, FilterRow(w.filter, w.row.data()), w.row.size())) {
            w.failed = true;
            return false;
        }
        ++w.rowsWritten;
    }
    return true;
}

bool PngFileWriter::Close()
{
    if (writer_ == nullptr)
        return false;
    Writer& w = *writer_;
    bool written = !w.failed && w.data.started && w.rowsWritten == w.height && FinishImageData(w.data) &&
                   WritePngChunk(w.file, "IEND", nullptr, 0);
    EndImageData(w.data);
    if (w.ownsFile && w.file != nullptr)
        written = std::fclose(std::exchange(w.file, nullptr)) == 0 && written;
    else if (w.file != nullptr)
        written = std::fflush(w.file) == 0 && !std::ferror(w.file) && written;
    delete std::exchange(writer_, nullptr);
    return written;
}

bool WritePng(const uint32_t* pixels, int32_t width, int32_t height, const char* path)
{
    if (width <= 0 || height <= 0 || path == nullptr)
        return false;
    // The colours the rows hold, up to one too many for a palette.
    std::vector<uint32_t> colors;
    uint32_t last = 0;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t color = pixels[i];
        if ((colors.empty() || color != last) && std::find(colors.begin(), colors.end(), color) == colors.end()) {
            colors.push_back(color);
            if (colors.size() > 256)
                break;
        }
        last = color;
    }
    PngFileWriter writer;
    if (!writer.Open(nullptr, path, width, height, colors))
        return false;
    const bool rows = writer.WriteRows(pixels, height);
    return writer.Close() && rows;
}
