#pragma once
// Everything to be drawn this frame, in world units, as the renderers hand it in. The render system
// fills it once per frame, sorts it (sorting order, then submission: renderers are asked in creation
// order) and lets every camera draw the part its culling mask sees.
//
// It is the ShapeSink of the engine: a module that draws vector shapes (skeletons) takes a DrawList as
// its ShapeSink. Shapes, textures and text are referenced, not copied: they must stay alive and
// unchanged until the frame is drawn (the render system draws within the same Draw call). Lines are copied.
// Storage is kept between frames, so a steady scene does not allocate.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Renderer;
class Texture;

class DrawList final : public ShapeSink {
public:
    // Kept small (most are shapes, a thousand a frame): what only quads and text need is beside it.
    struct Command {
        enum class Kind : uint8_t { Shape, Stroke, Texture, Text };
        Kind kind = Kind::Shape;
        bool closed = false;       // Stroke: joins the last point to the first
        bool pixelWidths = false;  // Stroke: widths in screen pixels, not world units
        int8_t layer = 0;          // -1: the main camera only (debug drawing)
        int order = 0;
        uint32_t seq = 0;          // submission order
        int clip = -1;             // index into clips(), -1 for none
        const Renderer* source = nullptr;
        Transform::Affine toWorld{};
        Color tint = Color::White();
        const VectorShape* shape = nullptr;        // Shape
        const engine::Texture* texture = nullptr;  // Texture
        uint32_t first = 0, count = 0;             // Stroke: points; Texture, Text: index into quads / texts
    };
    struct Quad {
        Rect rect, uv;  // in local units, and the part of the texture shown
    };
    struct TextPart {
        uint32_t first, count;  // characters
        Rect box;
        TextStyle style;
    };

    DrawList();

    void Clear();
    // The renderer whose drawing follows (its layer decides which cameras see it).
    void Begin(const Renderer* source, int layer);

    // ShapeSink: `shape` placed by `toWorld`, colours times `tint`.
    void DrawShape(const VectorShape& shape, const Transform::Affine& toWorld, Color tint, int order) override {
        Add(Command::Kind::Shape, order, toWorld, tint).shape = &shape;
    }
    // A thick line through world points; one width and colour per point, or one for all.
    void DrawStroke(std::span<const Vector2> points, std::span<const float> widths, std::span<const Color> colours,
                    bool closed, int order, bool pixelWidths = false);
    // `texture` on the quad `local` (units of `toWorld`), showing the part `uv` (0..1, y down as in the picture).
    void DrawTexture(const engine::Texture& texture, Rect local, Rect uv, const Transform::Affine& toWorld, Color tint,
                     int order);
    // Marked-up text laid out in `box` (local units, y up); the style's size is in the same units.
    void DrawText(std::string_view markup, const TextStyle& style, Rect box, const Transform::Affine& toWorld,
                  Color tint, int order);

    // Commands submitted until the matching PopClip are cut to `worldRect` (scroll views).
    void PushClip(Rect worldRect);
    void PopClip();

    // Orders the commands for drawing: by order, then by submission.
    void Sort();

    const std::vector<Command>& commands() const { return commands_; }
    // Indices into commands() in drawing order (after Sort).
    const std::vector<uint32_t>& sorted() const { return sorted_; }
    const std::vector<Rect>& clips() const { return clips_; }
    std::span<const Vector2> Points(const Command& c) const { return std::span(points_).subspan(c.first, c.count); }
    std::span<const float> Widths(const Command& c) const { return std::span(widths_).subspan(c.first, c.count); }
    std::span<const Color> Colours(const Command& c) const { return std::span(colours_).subspan(c.first, c.count); }
    const Quad& QuadOf(const Command& c) const { return quads_[c.first]; }
    const TextPart& TextOf(const Command& c) const { return texts_[c.first]; }
    std::string_view Text(const Command& c) const {
        const TextPart& t = texts_[c.first];
        return std::string_view(chars_).substr(t.first, t.count);
    }

private:
    // Inline and built whole: the draw submits a thousand commands a frame, most of them shapes.
    Command& Add(Command::Kind kind, int order, const Transform::Affine& toWorld, Color tint) {
        const auto seq = static_cast<uint32_t>(commands_.size());
        if (seq == 0 || order != lastOrder_) {
            runStarts_.push_back(seq);
            lastOrder_ = order;
        }
        return commands_.emplace_back(
            Command{kind, false, false, layer_, order, seq, clip_, source_, toWorld, tint, nullptr, nullptr, 0, 0});
    }

    const Renderer* source_ = nullptr;
    int8_t layer_ = 0;
    int clip_ = -1;      // the innermost clip open, -1 for none
    int lastOrder_ = 0;  // of the last command: a change of order starts a run
    std::vector<Command> commands_;
    std::vector<uint32_t> sorted_;
    // Runs of equal orders as submitted (a renderer's commands share one): Sort orders the runs.
    std::vector<uint32_t> runStarts_;
    std::vector<uint32_t> runOrder_;        // Sort's result: run indices in drawing order
    std::vector<uint64_t> keys_, scratch_;  // Sort's working space for many runs
    std::vector<Vector2> points_;
    std::vector<float> widths_;
    std::vector<Color> colours_;
    std::string chars_;
    std::vector<Quad> quads_;
    std::vector<TextPart> texts_;
    std::vector<Rect> clips_;
    std::vector<int> clipStack_;
};

}  // namespace engine
