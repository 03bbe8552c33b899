/*
 * Passes bytes to stdio; failed_, once set, stays set and steers both methods.
 */
#include "render/vector/FileOutput.h"

void FileOutput::Write(std::string_view bytes)
{
    if (failed_ || bytes.empty())
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    offset_ += bytes.size();
}

bool FileOutput::Finish()
{
    // After a failed write no flush is tried, as it could change errno.
    if (!failed_ && (std::fflush(file_) != 0 || std::ferror(file_) != 0))
        failed_ = true;
    return !failed_;
}
