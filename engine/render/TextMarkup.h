#pragma once
// The text markup of the game's labels, turned into styled runs:
//   <#RRGGBB>             colour until the end or the next colour tag (also #RGB, #RGBA, #RRGGBBAA)
//   <color=#RRGGBB>...</color>   colour (quotes and a few names such as "red" allowed)
//   <size=N>...</size>    size in the units of the font size (also "N%" of the current size)
// Colours and sizes are kept on two separate stacks, so "<size=50><color=#FF1719>7</size></color>"
// closes as the game writes it. Anything that is not a well-formed tag - a bad hex, an unclosed
// "<size=20", a lone '<' - stays in the text as it stands. '\n' stays in the runs (the layout breaks lines).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    uint32_t begin = 0, end = 0;  // bytes of the source text; a run never contains a tag
    Color color;
    float size = 0;

    std::string_view Text(std::string_view source) const { return source.substr(begin, end - begin); }
};

// Replaces `out` with the runs of `text` (empty runs are left out); reuses its storage.
void ParseMarkup(std::string_view text, Color baseColor, float baseSize, std::vector<TextRun>& out);
std::vector<TextRun> ParseMarkup(std::string_view text, Color baseColor, float baseSize);

}  // namespace engine
