// Writing an output file so that nothing is lost: not the old file when the
// new one fails, not what stood at the path (a symbolic link, a hard link, a
// FIFO, a device), not the old file's mode and owner. Any writer that writes
// to a stdio stream can use it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes the whole file to `file` (not closed here); false when that failed.
using StreamWriter = std::function<bool(std::FILE* file)>;

// Writes to `path` through `write`; "-" is standard output.
//   A regular file (or none yet) is written beside itself and renamed into
//   place when complete, so an error, a file size limit or a signal that ends
//   the process leaves the old one, and no temporary file. The temporary is
//   the target's name and ".tmp-XXXXXX", or ".crtmp-XXXXXX" in the same
//   folder where that would be longer than the folder allows. A symbolic
//   link is followed: its target is the file written. An existing file keeps
//   its mode, and its owner where the process may give it; a file with other
//   hard links is overwritten in place once the complete new file is written
//   beside it and is sure to fit, else left whole and the new one named.
//   What is not a regular file (a FIFO, a device, standard output) is
//   written directly; /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N
//   through that descriptor, as it was opened (to append, or at its offset).
//   SIGPIPE and SIGXFSZ are ignored from the first call on: a closed pipe and
//   a file too large are failed writes.
// False with one line in `error` that names `path` and the reason.
bool WriteOutputFile(const std::string& path, const StreamWriter& write, std::string& error);
