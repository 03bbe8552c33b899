// Masking what a message echoes (arguments, file names), so that it stays one
// line and sends the terminal no control sequence.
#pragma once

#include <string>

// `text` with every control character as '?': C0 and DEL, C1 (as UTF-8, and
// as single bytes where the text is not UTF-8), and the line and paragraph
// separators U+2028 and U+2029. Everything else is kept as it is.
std::string Masked(const std::string& text);
