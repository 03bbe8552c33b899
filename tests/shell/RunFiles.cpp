// The run programs' files for their scripts: texts and PPM pictures.
#include "RunFiles.h"

#include <cstdio>

// Builds a picture whole in memory as PPM bytes and writes it, like a text, through one
// binary-mode writer.
bool WriteTextFile(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose runs before written is tested, so a short write still closes the file and a failed
    // last flush counts.
    if ((file == nullptr || std::fclose(file) != 0) || !written) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WritePixelFile(const std::vector<uint32_t>& pixels, const std::string& path, int32_t width, int32_t height)
{
    std::string data = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (uint32_t p : pixels) {
        // Lowest byte first gives PPM's red, green, blue: 0x00FF8001 becomes 01 80 FF.
        data += static_cast<char>(p);
        data += static_cast<char>(p >> 8);
        data += static_cast<char>(p >> 16);
    }
    return WriteTextFile(path, data);
}
