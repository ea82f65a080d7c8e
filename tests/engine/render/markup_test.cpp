// The label markup: runs of text with their colour and size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextMarkup.h"

using namespace engine;

namespace {
// Parses small markup strings and compares the runs that come out, each a piece of text with its
// colour and size, against a table. Parse flattens the parser's runs into plain text, a packed
// colour and a size, so that a whole list can be compared at once. The base colour and size passed
// in are what text has outside any tag.
const Color kBase = Color::White();
constexpr float kSize = 36;

struct Run {
    std::string text;
    uint32_t rgb;  // 0xRRGGBB of the run's colour
    float size;
};
struct Case {
    const char* name;
    std::string markup;
    std::vector<Run> runs;
};

uint32_t Rgb(Color c) {
    // Adding a half rounds to the nearest byte; plain truncation could turn a channel that lands
    // just under 130 into 129. Alpha is dropped here and checked on its own further down.
    auto b = [](float v) { return static_cast<uint32_t>(v * 255.f + 0.5f); };
    return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

std::vector<Run> Parse(const std::string& s) {
    std::vector<Run> out;
    // A run's text is read out of the source string, so Text must be given the same string that
    // was parsed; the copy lets the result outlive it.
    for (const TextRun& r : ParseMarkup(s, kBase, kSize)) out.push_back({std::string(r.Text(s)), Rgb(r.color), r.size});
    return out;
}

bool operator==(const Run& a, const Run& b) { return a.text == b.text && a.rgb == b.rgb && a.size == b.size; }
void PrintTo(const Run& r, std::ostream* os) { *os << "{\"" << r.text << "\" #" << std::hex << r.rgb << std::dec << " " << r.size << "}"; }
}  // namespace

TEST(Markup, TurnsTagsIntoStyledRunsAndLeavesEverythingElseAsText) {
    const uint32_t W = 0xFFFFFF;
    // In the nested case each closer brings back what held before its own tag: after d the colour
    // returns to 0x112233 while the size stays 50, and after e the size returns to 36. The 50%
    // size gives 18 from 36.
    const Case cases[] = {
        {"plain", "Level 12", {{"Level 12", W, kSize}}},
        {"short colour to the end", "<#D4823C>RANDOM LEVEL", {{"RANDOM LEVEL", 0xD4823C, kSize}}},
        {"next colour tag replaces", "<#FF0000>a<#00FF00>b", {{"a", 0xFF0000, kSize}, {"b", 0x00FF00, kSize}}},
        {"closed colour", "x<color=#0000FF>y</color>z", {{"x", W, kSize}, {"y", 0x0000FF, kSize}, {"z", W, kSize}}},
        {"size and newline", "7\n<size=20>CURRENT", {{"7\n", W, kSize}, {"CURRENT", W, 20}}},
        {"nested colour and size",
         "a<color=#112233>b<size=50>c<color=#445566>d</color>e</size>f</color>g",
         {{"a", W, kSize}, {"b", 0x112233, kSize}, {"c", 0x112233, 50}, {"d", 0x445566, 50},
          {"e", 0x112233, 50}, {"f", 0x112233, kSize}, {"g", W, kSize}}},
        {"closers out of order", "Wait <size=50><color=#FF1719>42</size></color> OR",
         {{"Wait ", W, kSize}, {"42", 0xFF1719, 50}, {" OR", W, kSize}}},
        {"unclosed colour lasts to the end", "<color=#00FF00>go on", {{"go on", 0x00FF00, kSize}}},
        {"unclosed tag is text", "hp <size=20 left", {{"hp <size=20 left", W, kSize}}},
        {"bad hex is text", "<#GG0000>x<color=#12345>y", {{"<#GG0000>x<color=#12345>y", W, kSize}}},
        {"literal less-than", "a < b <> c<d", {{"a < b <> c<d", W, kSize}}},
        {"unknown tag is text", "<b>bold</b>", {{"<b>bold</b>", W, kSize}}},
        {"stray closers are dropped", "</color>a</size>", {{"a", W, kSize}}},
        {"short hex, quotes, names, percent", "<#F00>r<color=\"#00ff00\">g<color=blue>b<size=50%>h",
         {{"r", 0xFF0000, kSize}, {"g", 0x00FF00, kSize}, {"b", 0x0000FF, kSize}, {"h", 0x0000FF, 18}}},
        {"bad size is text", "<size=abc>x<size=0>y", {{"<size=abc>x<size=0>y", W, kSize}}},
        {"a tag after a lone less-than", "<<#FF0000>x", {{"<", W, kSize}, {"x", 0xFF0000, kSize}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.markup), c.runs) << c.name;
}

TEST(Markup, ColourAlphaIsKeptAndDeepNestingDoesNotLoseText) {
    const auto runs = ParseMarkup("<#FF000080>half", kBase, kSize);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].color.a, 128 / 255.f, 1e-6);

    std::string deep, text;
    // Nests 40 sizes, 10 to 49, without closing one, and puts a letter at each level; the total of
    // 40 below shows that no letter is lost, not which size it got.
    for (int i = 0; i < 40; ++i) deep += "<size=" + std::to_string(10 + i) + ">" + std::string(1, static_cast<char>('a' + i % 26));
    for (const TextRun& r : ParseMarkup(deep, kBase, kSize)) text += r.Text(deep);
    EXPECT_EQ(text.size(), 40u);
}
