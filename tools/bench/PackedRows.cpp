// The packed rows' file: one line of numbers, then the palette, then the rows.
#include "tools/bench/PackedRows.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Passes a PNG's header numbers, palette and filtered rows between programs: LoadPackedRows reads
// fields in the order SavePackedRows writes them and sizes the rows with RowBytes. WriteFileSafely
// stands apart, giving finished bytes their final name by a rename.
size_t PackedRows::RowBytes() const
{
    const size_t channels = colorType == 2 ? 3 : 1;
    // Rounds bits up to whole bytes: 5 pixels of one 4-bit channel are 20 bits, so 27 / 8 gives 3.
    return (static_cast<size_t>(width) * channels * bitDepth + 7) / 8;
}

bool SavePackedRows(const PackedRows& packed, const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    std::fprintf(file, "%u %u %u %u %u %zu\n", packed.width, packed.height, packed.bitDepth, packed.colorType,
                 packed.pixelsPerMetre, packed.palette.size());
    std::fwrite(packed.palette.data(), 1, packed.palette.size(), file);
    std::fwrite(packed.rows.data(), 1, packed.rows.size(), file);
    return std::fclose(file) == 0;
}

bool LoadPackedRows(PackedRows& packed, const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    unsigned depth = 0;
    unsigned type = 0;
    size_t paletteBytes = 0;
    // fgetc takes exactly one newline; whitespace ending the format would also swallow leading
    // palette bytes that look like blanks.
    bool read = std::fscanf(file, "%u %u %u %u %u %zu", &packed.width, &packed.height, &depth, &type,
                            &packed.pixelsPerMetre, &paletteBytes) == 6 &&
                std::fgetc(file) == '\n';
    packed.bitDepth = static_cast<uint8_t>(depth);
    packed.colorType = static_cast<uint8_t>(type);
    if (read) {
        packed.palette.resize(paletteBytes);
        // RowBytes() depends on the width, depth and colour type set above.
        packed.rows.resize((packed.RowBytes() + 1) * packed.height);
        read = std::fread(packed.palette.data(), 1, paletteBytes, file) == paletteBytes &&
               std::fread(packed.rows.data(), 1, packed.rows.size(), file) == packed.rows.size();
    }
    std::fclose(file);
    return read;
}

bool WriteFileSafely(const char* path, const std::vector<uint8_t>& bytes)
{
    std::string temporary = std::string(path) + ".tmp-XXXXXX";
    // mkstemp fills in the Xs in place, so `temporary` then names the real file.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write.
    written = close(fd) == 0 && written;
    written = written && rename(temporary.c_str(), path) == 0;
    if (!written)
        unlink(temporary.c_str());
    return written;
}
