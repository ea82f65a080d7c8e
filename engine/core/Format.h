#pragma once
// Composite format strings in the .NET manner, which is how the game writes its texts and event names:
//
//   Format("Level_{0:000}_{1}", 7, 2)        -> "Level_007_2"
//   Format("{0:0.0}%", 45.25f)               -> "45.3%"
//   Format("{0:00}:{1:00}:{2:00}", 1, 2, 3)  -> "01:02:03"
//
// A field is {index[,width][:format]}; "{{" and "}}" are literal braces. Formats of numbers:
//   custom   "0" and "#" digit places, "." decimal point, "," grouping, "%" per cent, 'quoted' literals
//   standard D[n] (integers), F[n], N[n] (grouped), P[n] (per cent), X[n] (hex, integers), G[n]
// Rounding is .NET's: the value is first taken to 15 significant digits (7 for float), then rounded
// half away from zero, so Format("{0:0}", 2.5) is "3" and Format("{0:0}", -2.5) is "-3". Without a
// format, floats and doubles print as .NET's "G" (7 and 15 digits), bools as "True" / "False",
// vectors as "(x.xx, y.yy)", TimeSpan as "[-][d.]hh:mm:ss[.fffffff]", DateTime in its stored form.
// Culture is invariant: '.' decimal point, ',' group separator.
//
// A broken format string never throws: a field that cannot be formatted (bad index, unclosed brace,
// a format the argument has no meaning for) is copied through as written, and a warning naming the
// format string is logged once.
//
// FormatTo and FormatInto do not allocate (FormatInto only when `out` has to grow), so the HUD can
// format numbers every frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

namespace engine {

// One argument of a format call, referring to (not copying) the caller's value.
struct FormatArg {
    enum class Kind : uint8_t { Int, UInt, Float, Double, Bool, Char, String, Vector2, Vector3, TimeSpan, DateTime };
    Kind kind = Kind::Int;
    uint8_t bits = 32;  // width of an integer, for hex of negative numbers
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    float v[3] = {0, 0, 0};
    std::string_view s;

    template <class T>
    static FormatArg From(const T& value);
};

std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args);
// Clears `out` and writes the text into it.
void FormatArgsInto(std::string& out, std::string_view fmt, std::span<const FormatArg> args);
// Writes at most n - 1 bytes and a terminating NUL, never cutting a UTF-8 sequence in two; the
// text written (a shorter one when it did not fit).
std::string_view FormatArgsTo(char* buf, size_t n, std::string_view fmt, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> a{FormatArg::From(args)...};
    return FormatArgs(fmt, a);
}
template <class... Args>
void FormatInto(std::string& out, std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> a{FormatArg::From(args)...};
    FormatArgsInto(out, fmt, a);
}
template <class... Args>
std::string_view FormatTo(char* buf, size_t n, std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> a{FormatArg::From(args)...};
    return FormatArgsTo(buf, n, fmt, a);
}

template <class T>
FormatArg FormatArg::From(const T& value) {
    FormatArg a;
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        a.kind = Kind::Bool;
        a.i = value;
    } else if constexpr (std::is_same_v<U, char>) {
        a.kind = Kind::Char;
        a.s = std::string_view(&value, 1);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind = Kind::Int;
        a.bits = sizeof(U) * 8;
        a.i = value;
    } else if constexpr (std::is_integral_v<U>) {
        a.kind = Kind::UInt;
        a.bits = sizeof(U) * 8;
        a.u = value;
    } else if constexpr (std::is_same_v<U, float>) {
        a.kind = Kind::Float;
        a.d = value;
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind = Kind::Double;
        a.d = static_cast<double>(value);
    } else if constexpr (std::is_same_v<U, engine::Vector2>) {
        a.kind = Kind::Vector2;
        a.v[0] = value.x;
        a.v[1] = value.y;
    } else if constexpr (std::is_same_v<U, engine::Vector3>) {
        a.kind = Kind::Vector3;
        a.v[0] = value.x;
        a.v[1] = value.y;
        a.v[2] = value.z;
    } else if constexpr (std::is_same_v<U, engine::TimeSpan>) {
        a.kind = Kind::TimeSpan;
        a.i = value.Ticks();
    } else if constexpr (std::is_same_v<U, engine::DateTime>) {
        a.kind = Kind::DateTime;
        a.i = value.Ticks();
    } else if constexpr (std::is_pointer_v<U> && std::is_convertible_v<U, const char*>) {
        a.kind = Kind::String;
        if (value) a.s = std::string_view(value);  // null prints as nothing
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        a.kind = Kind::String;
        a.s = std::string_view(value);
    } else if constexpr (std::is_enum_v<U>) {
        a.kind = Kind::Int;
        a.bits = sizeof(U) * 8;
        a.i = static_cast<int64_t>(value);
    } else if constexpr (std::is_convertible_v<const U&, int64_t>) {
        // Wrappers that stand for a number, such as the game's protected integer.
        a.kind = Kind::Int;
        a.bits = 32;
        a.i = static_cast<int64_t>(value);
    } else {
        static_assert(sizeof(U) == 0, "Format: no text form for this argument type");
    }
    return a;
}

}  // namespace engine
