/*
 * Fills composite format strings such as "{0,8:F2}" with typed arguments. Run copies literal text,
 * ParseField splits each field into index, width and pattern, and PutArg writes the argument by
 * its kind. Numbers first become a Decimal, a row of decimal digits with an exponent, so rounding,
 * percent and scaling work on digits and not on binary fractions. The writers are templates over a
 * sink, which lets the same code measure a field, append to a string or fill a fixed buffer.
 * Broken fields are copied through as written and reported in the log.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include "engine/core/StdCompat.h"
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// ---- Where the text goes ----

struct StringSink {
    std::string& out;
    void Put(char c) { out.push_back(c); }
    void Put(std::string_view s) { out.append(s); }
};

// Writes into a caller's fixed buffer and drops what does not fit. Once a text has been cut the
// buffer is full, so later pieces add nothing. Finish must run last, because only it writes the
// terminator.
struct BufferSink {
    char* buf;
    size_t capacity;  // without the terminator
    size_t length = 0;
    bool truncated = false;
    void Put(char c) { Put(std::string_view(&c, 1)); }
    void Put(std::string_view s) {
        size_t room = capacity - length;
        size_t n = std::min(room, s.size());
        s.copy(buf + length, n);
        length += n;
        truncated |= n < s.size();
    }
    // Drops a UTF-8 sequence that was cut in two at the end.
    void Finish() {
        if (truncated && length > 0) {
            // Steps back over continuation bytes to the lead byte, whose value tells how long the
            // sequence should be. If only C3 of the pair C3 A9 fitted, two bytes are needed but
            // one is there, so the length falls back to before C3.
            size_t start = length - 1;
            while (start > 0 && (static_cast<unsigned char>(buf[start]) & 0xC0) == 0x80) --start;
            const unsigned char lead = static_cast<unsigned char>(buf[start]);
            const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (start + need > length) length = start;
        }
        buf[length] = '\0';
    }
};

// Measures a field for its width.
struct CountSink {
    size_t length = 0;
    void Put(char) { ++length; }
    void Put(std::string_view s) { length += s.size(); }
};

// ---- Numbers as decimal digits ----

// value = 0.d[0]d[1]...d[n-1] x 10^exp; no trailing zeros; n == 0 means zero.
struct Decimal {
    // 12.5 is held as digits "125" with exp 2, and 0.05 as "5" with exp -1. The digits are not
    // terminated; n alone says how many count.
    char d[24];
    int n = 0;
    int exp = 0;
    bool negative = false;

    void TrimZeros() {
        while (n > 0 && d[n - 1] == '0') --n;
        if (n == 0) exp = 0;
    }
    bool IsZero() const { return n == 0; }
    // Keeps `decimals` digits after the point, rounding half away from zero.
    void RoundTo(int decimals) {
        // `keep` is the number of leading digits that survive. 2.345 to two decimals has exp 1, so
        // keep is 3, the next digit 5 rounds up and "235" remains. 0.004 to one decimal gives keep
        // -1, which is zero outright.
        const int keep = exp + decimals;
        if (keep >= n) return;
        if (keep < 0) {
            n = 0;
            exp = 0;
            return;
        }
        const bool up = d[keep] >= '5';
        n = keep;
        if (up) {
            int i = n - 1;
            while (i >= 0 && d[i] == '9') --i;
            // Also reached when no digit is kept: 0.05 to one decimal has keep 0, and the carry
            // makes a new leading 1 with exp 0, which is 0.1.
            if (i < 0) {  // 9.99 -> 10.0
                d[0] = '1';
                n = 1;
                ++exp;
            } else {
                ++d[i];
                n = i + 1;
            }
        }
        TrimZeros();
    }
    // The digit at integer position k (0 = units) or fraction position -k-1.
    char IntDigit(int k) const {
        // Positions without a stored digit read as '0'. This restores trimmed zeros (1200 is
        // stored as "12" with exp 4) and pads beyond the leading digit.
        const int idx = exp - 1 - k;
        return idx >= 0 && idx < n ? d[idx] : '0';
    }
    char FracDigit(int j) const {
        const int idx = exp + j;
        return idx >= 0 && idx < n ? d[idx] : '0';
    }
    int IntDigits() const { return std::max(exp, 0); }
    int FracDigits() const { return std::max(n - exp, 0); }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal x;
    x.negative = negative;
    if (v == 0) return x;
    // The largest 64-bit value has 20 digits, so the array always has room.
    auto r = std::to_chars(x.d, x.d + sizeof x.d, v);
    x.n = static_cast<int>(r.ptr - x.d);
    x.exp = x.n;
    x.TrimZeros();
    return x;
}

// A finite double taken to `precision` significant digits (at most 17: all a double has).
Decimal FromDouble(double v, int precision) {
    precision = std::clamp(precision, 1, 17);
    Decimal x;
    x.negative = std::signbit(v);
    if (v == 0) return x;
    char buf[48];
    // Scientific output gives exactly the digits wanted: 12.5 at precision 7 becomes
    // "1.250000e+01". The point is dropped, and the exponent goes up by one because Decimal puts
    // its point before the first digit.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') x.d[x.n++] = text[i];
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so it is skipped; a minus is left in place.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    x.exp = exponent + 1;
    x.TrimZeros();
    return x;
}

// Negating in unsigned arithmetic keeps the lowest int64_t value well defined, as its magnitude
// does not fit the signed type.
uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// ---- Number formats ----

enum class Outcome { Ok, Bad };

struct Standard {
    char letter;
    int precision;  // -1: the default
};

// "F2", "N0", "D3": a letter and at most two digits.
bool ParseStandard(std::string_view pattern, Standard& out) {
    // A false result is not an error: PutNumber then reads the pattern as a custom format, which
    // is how "000" or "0.0" gets there.
    if (pattern.empty() || pattern.size() > 3) return false;
    const char c = pattern[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    out.letter = c;
    out.precision = -1;
    if (pattern.size() == 1) return true;
    int p = 0;
    for (size_t i = 1; i < pattern.size(); ++i) {
        if (pattern[i] < '0' || pattern[i] > '9') return false;
        p = p * 10 + (pattern[i] - '0');
    }
    out.precision = p;
    return true;
}

template <class Sink>
void PutIntegerPart(Sink& out, const Decimal& x, int minDigits, bool group) {
    // At least one digit is written, so 0.5 keeps its leading zero. A default precision of -1
    // passed as minDigits has the same effect as 1.
    const int digits = std::max(x.IntDigits(), std::max(minDigits, 1));
    for (int k = digits - 1; k >= 0; --k) {
        out.Put(x.IntDigit(k));
        if (group && k > 0 && k % 3 == 0) out.Put(',');
    }
}

template <class Sink>
void PutFixed(Sink& out, Decimal x, int decimals, bool group) {
    // Rounding comes before the sign test, so -0.001 with two decimals prints "0.00" and not
    // "-0.00".
    x.RoundTo(decimals);
    if (x.negative && !x.IsZero()) out.Put('-');
    PutIntegerPart(out, x, 1, group);
    if (decimals > 0) {
        out.Put('.');
        for (int j = 0; j < decimals; ++j) out.Put(x.FracDigit(j));
    }
}

// .NET's "G": fixed notation unless the exponent is too large or too small for it.
template <class Sink>
void PutGeneral(Sink& out, Decimal x, int precision) {
    x.RoundTo(precision - x.exp);  // `precision` significant digits
    if (x.negative && !x.IsZero()) out.Put('-');
    if (x.IsZero()) {
        out.Put('0');
        return;
    }
    const int e = x.exp - 1;
    // 0.0001 has e -4 and stays in fixed notation, while 0.00001 has e -5 and prints as "1E-05".
    // At the upper end, e equal to the precision would need more integer digits than are
    // significant.
    if (e >= precision || e <= -5) {
        out.Put(x.d[0]);
        if (x.n > 1) {
            out.Put('.');
            out.Put(std::string_view(x.d + 1, static_cast<size_t>(x.n - 1)));
        }
        out.Put(e < 0 ? "E-" : "E+");
        char buf[8];
        int a = std::abs(e);
        auto r = std::to_chars(buf, buf + sizeof buf, a);
        if (a < 10) out.Put('0');
        out.Put(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
        return;
    }
    PutIntegerPart(out, x, 1, false);
    if (x.FracDigits() > 0) {
        out.Put('.');
        for (int j = 0; j < x.FracDigits(); ++j) out.Put(x.FracDigit(j));
    }
}

template <class Sink>
void PutHex(Sink& out, uint64_t bits, int width, bool upper, int minDigits) {
    // Cuts off sign extension from narrower types: -1 with a width of 32 gives eight F digits, not
    // sixteen. A full width skips the mask because shifting a 64-bit value by 64 is undefined.
    if (width < 64) bits &= (uint64_t{1} << width) - 1;
    char buf[16];
    int n = 0;
    do {
        const int nibble = static_cast<int>(bits & 15);
        // Digits come out lowest first and are written in reverse below. The do loop makes zero
        // yield one digit.
        buf[n++] = static_cast<char>(nibble < 10 ? '0' + nibble : (upper ? 'A' : 'a') + nibble - 10);
        bits >>= 4;
    } while (bits != 0);
    for (int i = n; i < minDigits; ++i) out.Put('0');
    while (n > 0) out.Put(buf[--n]);
}

// Custom numeric formats: "000", "0.0", "#,##0.##", "0.0%", with 'quoted' and \escaped literals.
template <class Sink>
Outcome PutCustom(Sink& out, Decimal x, std::string_view pattern) {
    // First pass: the shape of the number.
    int intPlaces = 0, firstZero = -1, decPlaces = 0, lastZero = 0, percents = 0, scale = 0;
    // Nothing is written during this pass, so a Bad result leaves the sink untouched. It must step
    // over escapes and quotes just as the second pass does, or the two would count different digit
    // places.
    bool point = false, group = false, commaPending = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) return Outcome::Bad;
            i = close;
        } else if (c == ';') {
            return Outcome::Bad;  // sections are not supported
        } else if (c == '0' || c == '#') {
            if (point) {
                ++decPlaces;
                if (c == '0') lastZero = decPlaces;
            } else {
                // A comma means grouping only when another integer place follows it. One still
                // pending at the point or at the end of the pattern scales the number instead.
                if (commaPending && intPlaces > 0) group = true;
                commaPending = false;
                if (c == '0' && firstZero < 0) firstZero = intPlaces;
                ++intPlaces;
            }
        } else if (c == ',') {
            if (!point) commaPending = true;
        } else if (c == '.') {
            if (!point && commaPending && intPlaces > 0) scale += 1;  // "0,." divides by a thousand
            commaPending = false;
            point = true;
        } else if (c == '%') {
            ++percents;
        }
    }
    if (!point && commaPending && intPlaces > 0) scale += 1;
    // Every place from the first '0' onwards must show a digit: "#,##0" has four places with the
    // first zero at index 3, so at least one digit appears.
    const int minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
    // Moving the exponent multiplies without error: 0.125 with "0.0%" becomes 12.5. It must
    // precede RoundTo so that the decimals are counted on the scaled number.
    if (!x.IsZero()) x.exp += 2 * percents - 3 * scale;
    x.RoundTo(decPlaces);
    const int intDigits = x.IntDigits();
    const int shownInt = std::max(intDigits, minInt);
    // Decimals up to the last '0' are forced and the '#' places after it show only digits that
    // exist: 1.25 with "0.0##" shows two decimals, 1 shows one.
    const int shownDec = std::max(lastZero, std::min(decPlaces, x.FracDigits()));

    auto putInt = [&](int k) {
        out.Put(x.IntDigit(k));
        if (group && k > 0 && k % 3 == 0) out.Put(',');
    };
    if (x.negative && !x.IsZero()) out.Put('-');
    // Second pass: digits into their places, literals where they stand.
    int intSeen = 0, decSeen = 0;
    bool inFraction = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            if (i + 1 < pattern.size()) out.Put(pattern[++i]);
        } else if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            // The first pass has already rejected unclosed quotes, so `close` is a real position.
            out.Put(pattern.substr(i + 1, close - i - 1));
            i = close;
        } else if ((c == '0' || c == '#') && !inFraction) {
            const int k = intPlaces - 1 - intSeen;
            // Digits beyond the places in the pattern all go out at the first place, so nothing is
            // lost: 12345 with "0" writes 1234 here and the 5 in its own place.
            if (intSeen == 0)
                for (int extra = shownInt - 1; extra >= intPlaces; --extra) putInt(extra);
            if (k < shownInt) putInt(k);
            ++intSeen;
        } else if (c == '0' || c == '#') {
            if (decSeen < shownDec) out.Put(x.FracDigit(decSeen));
            ++decSeen;
        } else if (c == '.') {
            if (!inFraction) {
                // With no integer place before the point, as in ".00", the integer digits are
                // written here, so 12.5 still gives "12.50".
                if (intPlaces == 0)
                    for (int k = intDigits - 1; k >= 0; --k) putInt(k);
                // The point disappears along with unused decimals: 3 with "0.##" prints "3".
                if (shownDec > 0) out.Put('.');
                inFraction = true;
            } else {
                out.Put('.');
            }
        } else if (c == ',') {
            // grouping or scaling, already applied
        } else {
            out.Put(c);
        }
    }
    return Outcome::Ok;
}

template <class Sink>
Outcome PutNumber(Sink& out, const FormatArg& a, std::string_view pattern) {
    const bool integer = a.kind == FormatArg::Kind::Int || a.kind == FormatArg::Kind::UInt;
    const int precision = a.kind == FormatArg::Kind::Float ? 7 : 15;
    // Handled before FromDouble, which relies on finding an exponent in the text, and infinity or
    // NaN has none. The pattern is ignored for these values.
    if (!integer && !std::isfinite(a.d)) {
        out.Put(std::isnan(a.d) ? "NaN" : a.d < 0 ? "-Infinity" : "Infinity");
        return Outcome::Ok;
    }
    const Decimal x = integer ? (a.kind == FormatArg::Kind::Int ? FromUnsigned(Magnitude(a.i), a.i < 0)
                                                                : FromUnsigned(a.u, false))
                              : FromDouble(a.d, precision);
    Standard st{};
    if (pattern.empty()) {
        if (integer) {
            PutFixed(out, x, 0, false);
        } else {
            PutGeneral(out, x, precision);
        }
        return Outcome::Ok;
    }
    if (!ParseStandard(pattern, st)) return PutCustom(out, x, pattern);
    switch (st.letter) {
        case 'D':
        case 'd': {
            if (!integer) return Outcome::Bad;
            // The precision is a minimum digit count without the sign, so -5 with "D3" gives
            // "-005".
            if (x.negative && !x.IsZero()) out.Put('-');
            PutIntegerPart(out, x, st.precision, false);
            return Outcome::Ok;
        }
        case 'F':
        case 'f': PutFixed(out, x, st.precision < 0 ? 2 : st.precision, false); return Outcome::Ok;
        case 'N':
        case 'n': PutFixed(out, x, st.precision < 0 ? 2 : st.precision, true); return Outcome::Ok;
        case 'P':
        case 'p': {
            Decimal p = x;
            // Raising the exponent by two multiplies by 100: 0.256 with "P0" is rounded as 25.6
            // and prints "26 %".
            if (!p.IsZero()) p.exp += 2;
            PutFixed(out, p, st.precision < 0 ? 2 : st.precision, true);
            out.Put(" %");
            return Outcome::Ok;
        }
        case 'X':
        case 'x': {
            if (!integer) return Outcome::Bad;
            // Hex shows the two's complement bits of the argument itself, so the Decimal, which
            // holds sign and magnitude, is not used.
            const uint64_t bits = a.kind == FormatArg::Kind::Int ? static_cast<uint64_t>(a.i) : a.u;
            PutHex(out, bits, a.bits, st.letter == 'X', st.precision);
            return Outcome::Ok;
        }
        case 'G':
        case 'g': {
            // "G0" counts as no precision. Twenty digits hold every 64-bit integer, so integers do
            // not switch to an exponent by default.
            const int p = st.precision > 0 ? st.precision : (integer ? 20 : precision);
            // Floating values are taken again from the argument because x was already cut to the
            // default precision; "G17" on a double needs the two digits beyond 15.
            PutGeneral(out, integer ? x : FromDouble(a.d, std::max(p, precision)), p);
            return Outcome::Ok;
        }
        default: return Outcome::Bad;
    }
}

template <class Sink>
Outcome PutArg(Sink& out, const FormatArg& a, std::string_view pattern) {
    using K = FormatArg::Kind;
    switch (a.kind) {
        case K::Int:
        case K::UInt:
        case K::Float:
        case K::Double: return PutNumber(out, a, pattern);
        case K::Bool: out.Put(a.i ? "True" : "False"); return Outcome::Ok;
        case K::Char:
        case K::String: out.Put(a.s); return Outcome::Ok;  // texts take no format, as in .NET
        case K::Vector2:
        case K::Vector3: {
            const int count = a.kind == K::Vector2 ? 2 : 3;
            out.Put('(');
            for (int i = 0; i < count; ++i) {
                if (i > 0) out.Put(", ");
                // Each component is formatted as a float, by default with "F2", so the vector (1,
                // 2.5) prints "(1.00, 2.50)". The caller's pattern applies to each component
                // separately.
                FormatArg c;
                c.kind = K::Float;
                c.d = a.v[i];
                if (PutNumber(out, c, pattern.empty() ? std::string_view("F2") : pattern) == Outcome::Bad)
                    return Outcome::Bad;
            }
            out.Put(')');
            return Outcome::Ok;
        }
        case K::TimeSpan: {
            // These times have one fixed form here; any pattern makes the field Bad, and Run
            // copies it through unchanged.
            if (!pattern.empty()) return Outcome::Bad;
            char buf[TimeSpan::kMaxTextLength];
            out.Put(std::string_view(buf, TimeSpan(a.i).WriteTo(buf)));
            return Outcome::Ok;
        }
        case K::DateTime: {
            if (!pattern.empty()) return Outcome::Bad;
            char buf[DateTime::kTextLength];
            out.Put(std::string_view(buf, DateTime(a.i).WriteTo(buf)));
            return Outcome::Ok;
        }
    }
    return Outcome::Bad;
}

// ---- The composite string ----

struct Field {
    size_t index = 0;
    int width = 0;  // > 0 right-aligned, < 0 left-aligned
    std::string_view pattern;
};

constexpr size_t kMaxIndex = 1'000'000;
constexpr int kMaxWidth = 10'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the field starting at fmt[at] == '{'; `end` is one past its '}'.
bool ParseField(std::string_view fmt, size_t at, Field& field, size_t& end) {
    // "{0,-8:F2}" yields index 0, width -8 and pattern "F2". Spaces are accepted after the index
    // and around the width, but not before the index. `end` is set only on success.
    size_t i = at + 1;
    auto skipSpaces = [&] {
        while (i < fmt.size() && fmt[i] == ' ') ++i;
    };
    if (i >= fmt.size() || !IsDigit(fmt[i])) return false;
    for (; i < fmt.size() && IsDigit(fmt[i]); ++i) {
        field.index = field.index * 10 + static_cast<size_t>(fmt[i] - '0');
        // Checking after every digit stops a long run of digits before the value can overflow; the
        // width below is bounded the same way.
        if (field.index > kMaxIndex) return false;
    }
    skipSpaces();
    if (i < fmt.size() && fmt[i] == ',') {
        ++i;
        skipSpaces();
        bool left = false;
        if (i < fmt.size() && fmt[i] == '-') {
            left = true;
            ++i;
        }
        if (i >= fmt.size() || !IsDigit(fmt[i])) return false;
        int w = 0;
        for (; i < fmt.size() && IsDigit(fmt[i]); ++i) {
            w = w * 10 + (fmt[i] - '0');
            if (w > kMaxWidth) return false;
        }
        field.width = left ? -w : w;
        skipSpaces();
    }
    if (i < fmt.size() && fmt[i] == ':') {
        // The pattern ends at the first closing brace, even inside quotes, so a pattern cannot
        // contain a brace.
        const size_t close = fmt.find('}', i + 1);
        if (close == std::string_view::npos) return false;
        field.pattern = fmt.substr(i + 1, close - i - 1);
        if (field.pattern.find('{') != std::string_view::npos) return false;
        i = close;
    }
    if (i >= fmt.size() || fmt[i] != '}') return false;
    end = i + 1;
    return true;
}

void ReportBadFormat(std::string_view fmt) {
    // Once per format string, so that a HUD text formatted every frame does not flood the log; past
    // 64 different broken strings the rest go unreported.
    static std::mutex mutex;
    static std::vector<std::string> reported;
    {
        std::lock_guard lock(mutex);
        if (std::find(reported.begin(), reported.end(), fmt) != reported.end() || reported.size() >= 64) return;
        reported.emplace_back(fmt);
    }
    // The lock is released by now, so logging does not hold it, and plain appends keep a broken
    // format string from going through the formatter again.
    std::string line = "Format: cannot format \"";
    line.append(fmt);
    line += '"';
    Log::Warning(line);
}

template <class Sink>
void Run(Sink& out, std::string_view fmt, std::span<const FormatArg> args) {
    bool bad = false;
    size_t i = 0;
    while (i < fmt.size()) {
        const size_t brace = fmt.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.Put(fmt.substr(i));
            break;
        }
        out.Put(fmt.substr(i, brace - i));
        i = brace;
        if (i + 1 < fmt.size() && fmt[i + 1] == fmt[i]) {  // "{{" or "}}"
            out.Put(fmt[i]);
            i += 2;
            continue;
        }
        Field field;
        size_t end = 0;
        // A field also counts as broken when its index has no argument: "{5}" with two arguments
        // comes out as "{5}". The check for '}' comes first, as ParseField expects an opening
        // brace.
        if (fmt[i] == '}' || !ParseField(fmt, i, field, end) || field.index >= args.size()) {
            // Copy the broken part through: up to its closing brace, or the lone brace.
            size_t stop = fmt[i] == '{' ? fmt.find('}', i + 1) : i;
            stop = stop == std::string_view::npos ? fmt.size() : stop + 1;
            out.Put(fmt.substr(i, stop - i));
            i = stop;
            bad = true;
            continue;
        }
        // Measured first: the width needs the length, and a field that cannot be formatted is
        // copied through as written.
        const FormatArg& arg = args[field.index];
        // A sink cannot take text back, so the trial run goes to a counter. The real PutArg below
        // has the same input and therefore succeeds as well.
        CountSink count;
        if (PutArg(count, arg, field.pattern) == Outcome::Bad) {
            out.Put(fmt.substr(i, end - i));
            bad = true;
        } else {
            const size_t width = static_cast<size_t>(std::abs(field.width));
            // "12.50" in a width of 8 gets three spaces, and a text longer than its width is never
            // cut. Lengths are bytes, so a UTF-8 character of several bytes counts more than once.
            const size_t pad = width > count.length ? width - count.length : 0;
            if (field.width > 0)
                for (size_t p = 0; p < pad; ++p) out.Put(' ');
            PutArg(out, arg, field.pattern);
            if (field.width < 0)
                for (size_t p = 0; p < pad; ++p) out.Put(' ');
        }
        i = end;
    }
    if (bad) ReportBadFormat(fmt);
}

}  // namespace

std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    StringSink sink{out};
    Run(sink, fmt, args);
    return out;
}

// Replaces the content of `out`, letting a caller reuse one string. `fmt` must not point into
// `out`, which is cleared before it is read.
void FormatArgsInto(std::string& out, std::string_view fmt, std::span<const FormatArg> args) {
    out.clear();
    StringSink sink{out};
    Run(sink, fmt, args);
}

std::string_view FormatArgsTo(char* buf, size_t n, std::string_view fmt, std::span<const FormatArg> args) {
    if (buf == nullptr || n == 0) return {};
    // One byte is held back for the terminator, so n == 1 gives an empty terminated string. The
    // returned view points into `buf` and is valid only as long as that buffer is.
    BufferSink sink{buf, n - 1};
    Run(sink, fmt, args);
    sink.Finish();
    return std::string_view(buf, sink.length);
}

}  // namespace engine
