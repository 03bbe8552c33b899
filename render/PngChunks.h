// The framing of a PNG file: its signature, and chunks of a type and their
// data, each with its length before and its CRC after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The eight bytes every PNG file begins with; false when they cannot be written.
bool WritePngSignature(std::FILE* file);

// One chunk of `type` (four letters) holding `size` bytes of `data`.
bool WritePngChunk(std::FILE* file, const char* type, const uint8_t* data, size_t size);

// `value` as PNG holds numbers: four bytes, the highest first.
void PutPngNumber(uint8_t* out, uint32_t value);
