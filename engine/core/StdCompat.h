#pragma once
// Pieces of the C++20 library the browser build's libc++ (emscripten 3.1.6, LLVM 14) lacks, under their
// standard names, so the game's code is the same on both platforms. On the desktop this is the standard
// library itself.
#include <bit>
#include <charconv>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// Coroutines are there, under std::experimental, which this clang accepts for C++20 coroutines.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_bit_cast)
#include <cstring>
#include <type_traits>
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
// libc++ reads and writes integers only; numbers with a fraction go through strtod, with from_chars's rules: no
// leading space or '+', no hexadecimal, the whole text consumed as far as it is a number.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
namespace std {
namespace korvane_compat {
template <class F>
from_chars_result FromCharsFloating(const char* first, const char* last, F& value) {
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    if (text.find_first_of("xX") != std::string::npos) return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<F>(d);
    return {stop, errc{}};
}
}  // namespace korvane_compat
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return korvane_compat::FromCharsFloating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return korvane_compat::FromCharsFloating(first, last, value);
}
// Written as printf writes them, in the C locale the game never leaves.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
    const char* spec = fmt == chars_format::scientific ? "%.*e" : fmt == chars_format::fixed ? "%.*f" : "%.*g";
    const int n = std::snprintf(first, static_cast<size_t>(last - first), spec, precision, value);
    if (n < 0 || n >= last - first) return {last, errc::value_too_large};
    return {first + n, errc{}};
}
}  // namespace std
#endif
