/*
 * Scans text once for tags and emits runs of plain text as byte ranges with a colour and a size.
 * Each '<' is tried as a tag up to the next '>'; one that parses closes the current run, changes
 * the colour or size stack and is left out of the output. One that does not parse remains ordinary
 * text. The helpers report bad values as nullopt, which is how a malformed tag ends up as text.
 */
#include "engine/render/TextMarkup.h"
#include "engine/core/StdCompat.h"

#include <array>
#include <cctype>
#include <optional>

namespace engine {
namespace {

constexpr int kMaxTagDepth = 16;  // deeper pushes replace the top, so the text still shows

// The prefix must be lower case, since only `s` is folded.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
bool EqualsNoCase(std::string_view s, std::string_view word) { return s.size() == word.size() && StartsWithNoCase(s, word); }

// Removes one pair of matching quotes; a lone or mismatched quote stays, and the value then fails
// to parse.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RGB", "RGBA", "RRGGBB" or "RRGGBBAA".
std::optional<Color> ParseHex(std::string_view h) {
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
    std::array<int, 8> d{};
    for (size_t i = 0; i < h.size(); ++i)
        if ((d[i] = HexDigit(h[i])) < 0) return std::nullopt;
    // A short digit d stands for dd, hence the factor 17: "F80" gives 255, 136 and 0. Without
    // alpha digits the colour is opaque, because v starts at 1.
    const bool shortForm = h.size() <= 4;
    const size_t channels = shortForm ? h.size() : h.size() / 2;
    float v[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < channels; ++c)
        v[c] = static_cast<float>(shortForm ? d[c] * 17 : d[2 * c] * 16 + d[2 * c + 1]) / 255.f;
    return Color{v[0], v[1], v[2], v[3]};
}

std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') return ParseHex(v.substr(1));
    struct Named {
        std::string_view name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {{"black", 0x000000}, {"blue", 0x0000FF},  {"green", 0x00FF00},
                                       {"orange", 0xFFA500}, {"purple", 0xA020F0}, {"red", 0xFF0000},
                                       {"white", 0xFFFFFF}, {"yellow", 0xFFFF00}};
    for (const Named& n : kNames)
        if (EqualsNoCase(v, n.name)) return Color::Hex(n.rgb);
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view v, float current) {
    v = Unquote(v);
    const bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float n = 0;
    // The number must use up the whole value, so "20px" is rejected.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    // Percentages apply to the size in force, so they compound: "50%" at size 36 gives 18, and
    // again inside that gives 9.
    if (percent) n = current * n / 100.f;
    // Written as a negated range so that NaN, which from_chars accepts, fails too.
    if (!(n > 0 && n <= 1000)) return std::nullopt;
    return n;
}

template <class T>
struct Stack {
    // Slot 0 holds the base value and is never popped, so top() is always valid and surplus
    // closing tags do nothing. That leaves room for 15 nested values; a further push overwrites
    // the last slot.
    std::array<T, kMaxTagDepth> items;
    int depth = 1;
    explicit Stack(T base) { items[0] = base; }
    T top() const { return items[depth - 1]; }
    void Push(T v) {
        if (depth < kMaxTagDepth) ++depth;
        items[depth - 1] = v;
    }
    void Pop() {
        if (depth > 1) --depth;
    }
};

}  // namespace

void ParseMarkup(std::string_view text, Color baseColor, float baseSize, std::vector<TextRun>& out) {
    out.clear();
    Stack<Color> colors(baseColor);
    Stack<float> sizes(baseSize);
    size_t runStart = 0;
    // Emits the text from runStart to `end` in the style on top of the stacks. Tags that touch
    // each other leave an empty range, which is skipped.
    auto flush = [&](size_t end) {
        if (end > runStart)
            out.push_back({static_cast<uint32_t>(runStart), static_cast<uint32_t>(end), colors.top(), sizes.top()});
    };
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        const size_t close = text.find('>', pos + 1);
        if (close == std::string_view::npos) break;  // no tag can close any more: the rest is text
        const std::string_view tag = text.substr(pos + 1, close - pos - 1);
        std::optional<Color> color;
        std::optional<float> size;
        bool popColor = false, popSize = false;
        if (!tag.empty() && tag.front() == '#') color = ParseHex(tag.substr(1));
        else if (StartsWithNoCase(tag, "color=")) color = ParseColor(tag.substr(6));
        else if (StartsWithNoCase(tag, "size=")) size = ParseSize(tag.substr(5), sizes.top());
        else if (EqualsNoCase(tag, "/color")) popColor = true;
        else if (EqualsNoCase(tag, "/size")) popSize = true;
        if (!color && !size && !popColor && !popSize) {
            // Stepping over the '<' alone lets a real tag further on be found: in "a < b <#f00>c"
            // the first '<' reaches to the same '>' and fails, then the second one parses.
            ++pos;  // not a tag: the '<' is text
            continue;
        }
        // The text before the tag must be flushed before the stacks change, or it would take on
        // the new style.
        flush(pos);
        if (color) colors.Push(*color);
        if (size) sizes.Push(*size);
        if (popColor) colors.Pop();
        if (popSize) sizes.Pop();
        // A closing tag with nothing to close is still removed from the text and still ends the
        // run.
        pos = close + 1;
        runStart = pos;
    }
    flush(text.size());
}

std::vector<TextRun> ParseMarkup(std::string_view text, Color baseColor, float baseSize) {
    std::vector<TextRun> runs;
    ParseMarkup(text, baseColor, baseSize, runs);
    return runs;
}

}  // namespace engine
