// The creation date that PDF and EPS carry: none unless SOURCE_DATE_EPOCH
// gives one, so that the same input gives the same bytes.
#pragma once

#include <cstdint>
#include <string>

// SOURCE_DATE_EPOCH as seconds since 1970, when it is a whole number from 0
// up to the year 9999; false otherwise (ignored, as by other tools).
bool ParseSourceDateEpoch(const char* text, int64_t& seconds);
// The date as ISO 8601 in UTC, "2024-05-01T12:00:00".
std::string IsoDate(int64_t seconds);
// The date as a PDF date string's text in UTC, "D:20240501120000Z".
std::string PdfDate(int64_t seconds);
// The date as an EPS %%CreationDate gives it, "Wed May  1 12:00:00 2024" (UTC).
std::string PostScriptDate(int64_t seconds);
