#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawList::DrawList() {
    commands_.reserve(1024);
    sorted_.reserve(1024);
    keys_.reserve(1024);
    scratch_.reserve(1024);
    runStarts_.reserve(1024);
    points_.reserve(1024);
    widths_.reserve(1024);
    colours_.reserve(1024);
    chars_.reserve(4096);
    quads_.reserve(64);
    texts_.reserve(256);
    clips_.reserve(16);
    clipStack_.reserve(16);
}

void DrawList::Clear() {
    commands_.clear();
    sorted_.clear();
    keys_.clear();
    scratch_.clear();
    runStarts_.clear();
    points_.clear();
    widths_.clear();
    colours_.clear();
    chars_.clear();
    quads_.clear();
    texts_.clear();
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
    c.layer = static_cast<int8_t>(layer_);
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
    c.first = static_cast<uint32_t>(quads_.size());
    quads_.push_back({local, uv});
    c.toWorld = toWorld;
    c.tint = tint;
}

void DrawList::DrawText(std::string_view markup, const TextStyle& style, Rect box, const Transform::Affine& toWorld,
                        Color tint, int order) {
    if (markup.empty()) return;
    Command& c = Add(Command::Kind::Text, order);
    c.first = static_cast<uint32_t>(texts_.size());
    texts_.push_back({static_cast<uint32_t>(chars_.size()), static_cast<uint32_t>(markup.size()), box, style});
    chars_.append(markup);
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
    // A renderer hands in its commands at one order, so they come in runs of equal orders: the runs are
    // sorted, not the commands. One 64-bit key per run, the order (from the lowest one used) above the
    // run's index: plain integers instead of reaching into the commands, and a frame drawn in order is
    // not sorted at all.
    const size_t n = commands_.size();
    sorted_.resize(n);
    if (n == 0) return;
    runStarts_.clear();
    runStarts_.push_back(0);
    int lo = commands_[0].order, hi = lo;
    bool inOrder = true;
    for (size_t i = 1; i < n; ++i) {
        const int prev = commands_[i - 1].order, o = commands_[i].order;
        if (o == prev) continue;
        runStarts_.push_back(static_cast<uint32_t>(i));
        inOrder = inOrder && prev < o;
        lo = std::min(lo, o);
        hi = std::max(hi, o);
    }
    if (inOrder) {
        for (uint32_t i = 0; i < n; ++i) sorted_[i] = i;
        return;
    }
    const size_t runs = runStarts_.size();
    keys_.resize(runs);
    for (uint32_t r = 0; r < runs; ++r) {
        const auto order = static_cast<uint32_t>(static_cast<int64_t>(commands_[runStarts_[r]].order) - lo);
        keys_[r] = static_cast<uint64_t>(order) << 32 | r;
    }
    // The index half is already in order: a stable radix sort on the bytes the orders span finishes it
    // (a frame uses a handful of nearby orders: one pass).
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    scratch_.resize(runs);
    for (int shift = 32; shift < 64 && (span >> (shift - 32)) != 0; shift += 8) {
        size_t count[257] = {};
        for (uint64_t k : keys_) ++count[((k >> shift) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
        for (uint64_t k : keys_) scratch_[count[(k >> shift) & 0xFF]++] = k;
        keys_.swap(scratch_);
    }
    runStarts_.push_back(static_cast<uint32_t>(n));
    uint32_t* out = sorted_.data();
    for (uint64_t k : keys_) {
        const auto r = static_cast<uint32_t>(k);
        for (uint32_t i = runStarts_[r]; i < runStarts_[r + 1]; ++i) *out++ = i;
    }
}

}  // namespace engine
