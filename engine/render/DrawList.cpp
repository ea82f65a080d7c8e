#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawList::DrawList() {
    commands_.reserve(1024);
    sorted_.reserve(1024);
    points_.reserve(1024);
    widths_.reserve(1024);
    colours_.reserve(1024);
    chars_.reserve(4096);
    clips_.reserve(16);
    clipStack_.reserve(16);
}

void DrawList::Clear() {
    commands_.clear();
    sorted_.clear();
    points_.clear();
    widths_.clear();
    colours_.clear();
    chars_.clear();
    clips_.clear();
    clipStack_.clear();
    source_ = nullptr;
    layer_ = 0;
}

void DrawList::Begin(const Renderer* source, int layer) {
    source_ = source;
    layer_ = layer;
}

DrawList::Command& DrawList::Add(Command::Kind kind, int order) {
    Command& c = commands_.emplace_back();
    c.kind = kind;
    c.order = order;
    c.seq = static_cast<uint32_t>(commands_.size() - 1);
    c.layer = layer_;
    c.clip = clipStack_.empty() ? -1 : clipStack_.back();
    c.source = source_;
    return c;
}

void DrawList::DrawShape(const VectorShape& shape, const Transform::Affine& toWorld, Color tint, int order) {
    Command& c = Add(Command::Kind::Shape, order);
    c.shape = &shape;
    c.toWorld = toWorld;
    c.tint = tint;
}

void DrawList::DrawStroke(std::span<const Vector2> points, std::span<const float> widths, std::span<const Color> colours,
                          bool closed, int order, bool pixelWidths) {
    if (points.size() < 2 || widths.empty() || colours.empty()) return;
    Command& c = Add(Command::Kind::Stroke, order);
    c.closed = closed;
    c.pixelWidths = pixelWidths;
    c.first = static_cast<uint32_t>(points_.size());
    c.count = static_cast<uint32_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        points_.push_back(points[i]);
        widths_.push_back(widths[std::min(i, widths.size() - 1)]);
        colours_.push_back(colours[std::min(i, colours.size() - 1)]);
    }
}

void DrawList::DrawTexture(const engine::Texture& texture, Rect local, Rect uv, const Transform::Affine& toWorld,
                           Color tint, int order) {
    Command& c = Add(Command::Kind::Texture, order);
    c.texture = &texture;
    c.rect = local;
    c.uv = uv;
    c.toWorld = toWorld;
    c.tint = tint;
}

void DrawList::DrawText(std::string_view markup, const TextStyle& style, Rect box, const Transform::Affine& toWorld,
                        Color tint, int order) {
    if (markup.empty()) return;
    Command& c = Add(Command::Kind::Text, order);
    c.first = static_cast<uint32_t>(chars_.size());
    c.count = static_cast<uint32_t>(markup.size());
    chars_.append(markup);
    c.style = style;
    c.rect = box;
    c.toWorld = toWorld;
    c.tint = tint;
}

void DrawList::PushClip(Rect r) {
    if (!clipStack_.empty()) {  // nested clips cut each other
        const Rect o = clips_[clipStack_.back()];
        const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        const float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clips_.push_back(r);
    clipStack_.push_back(static_cast<int>(clips_.size() - 1));
}

void DrawList::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::Sort() {
    sorted_.resize(commands_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t a, uint32_t b) {
        const Command &x = commands_[a], &y = commands_[b];
        return x.order != y.order ? x.order < y.order : x.seq < y.seq;
    });
}

}  // namespace engine
