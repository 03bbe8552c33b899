// What the libc++ of Debian's emscripten (LLVM 14) lacks of C++20 and C++17,
// forced into the web build's sources of the model and the painter only:
// std::bit_cast, and std::from_chars for double. The
// model hands it a canonical "DIGITSeEXPONENT" text; strtod reads that with
// the same rounding, and a result beyond the doubles or rounded to zero is
// reported out of range as from_chars reports it (a subnormal is a value).
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <string>
#include <system_error>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = strtod(text.c_str(), &end);
    const ptrdiff_t used = end - text.c_str();
    if (used == 0)
        return {first, errc::invalid_argument};
    if (errno == ERANGE && (isinf(read) || read == 0.0))
        return {first + used, errc::result_out_of_range};
    value = read;
    return {first + used, errc{}};
}

}  // namespace std
