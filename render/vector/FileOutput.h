// Bytes written to a file as they come, counted (a PDF's cross-reference
// table gives offsets), stopping at the first failed write so that errno
// keeps that write's reason.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

class FileOutput {
public:
    explicit FileOutput(std::FILE* file) : file_(file) {}
    void Write(std::string_view bytes);
    // Bytes written so far.
    uint64_t Offset() const { return offset_; }
    // Flushes the file; false when any write failed (errno then the failed write's).
    bool Finish();
    bool Failed() const { return failed_; }

private:
    std::FILE* file_;
    uint64_t offset_ = 0;
    bool failed_ = false;
};
