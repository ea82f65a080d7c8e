/*
 * Records draw commands in submission order and works out the order to draw them in. Commands stay
 * small: points, characters, quads and clips go into side arrays, and a command keeps offsets into
 * them. Begin() and the clip calls set state that later commands copy, so they must come before
 * the drawing they affect. Add() notes where each run of equal orders starts, and Sort() arranges
 * those runs. Clear() starts the next frame.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawList::DrawList() {
    commands_.reserve(1024);
    sorted_.reserve(1024);
    keys_.reserve(1024);
    scratch_.reserve(1024);
    runStarts_.reserve(1024);
    runOrder_.reserve(1024);
    points_.reserve(1024);
    widths_.reserve(1024);
    colours_.reserve(1024);
    chars_.reserve(4096);
    quads_.reserve(64);
    texts_.reserve(256);
    clips_.reserve(16);
    clipStack_.reserve(16);
}

// Clearing the vectors keeps their capacity. The source, layer and clip are reset too, so an
// unmatched PushClip() does not leak into the next frame.
void DrawList::Clear() {
    commands_.clear();
    sorted_.clear();
    keys_.clear();
    scratch_.clear();
    runStarts_.clear();
    runOrder_.clear();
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
    clip_ = -1;
    lastOrder_ = 0;
}

void DrawList::Begin(const Renderer* source, int layer) {
    source_ = source;
    layer_ = static_cast<int8_t>(layer);
}

void DrawList::DrawStroke(std::span<const Vector2> points, std::span<const float> widths, std::span<const Color> colours,
                          bool closed, int order, bool pixelWidths) {
    // Checked before Add(), so a rejected stroke leaves no command behind, and the size() - 1
    // below cannot wrap round.
    if (points.size() < 2 || widths.empty() || colours.empty()) return;
    // The points are already in world units, hence the default transform. The reference stays
    // valid below because only the side arrays grow, not commands_.
    Command& c = Add(Command::Kind::Stroke, order, {}, Color::White());
    c.closed = closed;
    c.pixelWidths = pixelWidths;
    c.first = static_cast<uint32_t>(points_.size());
    c.count = static_cast<uint32_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        points_.push_back(points[i]);
        // Short lists repeat their last entry, so widths_ and colours_ stay as long as points_ and
        // one first/count pair addresses all three.
        widths_.push_back(widths[std::min(i, widths.size() - 1)]);
        colours_.push_back(colours[std::min(i, colours.size() - 1)]);
    }
}

void DrawList::DrawTexture(const engine::Texture& texture, Rect local, Rect uv, const Transform::Affine& toWorld,
                           Color tint, int order) {
    Command& c = Add(Command::Kind::Texture, order, toWorld, tint);
    c.texture = &texture;
    c.first = static_cast<uint32_t>(quads_.size());
    quads_.push_back({local, uv});
}

void DrawList::DrawText(std::string_view markup, const TextStyle& style, Rect box, const Transform::Affine& toWorld,
                        Color tint, int order) {
    if (markup.empty()) return;
    Command& c = Add(Command::Kind::Text, order, toWorld, tint);
    c.first = static_cast<uint32_t>(texts_.size());
    // Characters are kept as an offset rather than a pointer, since appending to chars_ may move
    // its buffer.
    texts_.push_back({static_cast<uint32_t>(chars_.size()), static_cast<uint32_t>(markup.size()), box, style});
    chars_.append(markup);
}

void DrawList::PushClip(Rect r) {
    if (!clipStack_.empty()) {  // nested clips cut each other
        const Rect o = clips_[clipStack_.back()];
        const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        const float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        // The overlap of both rectangles: an outer x range of 0..100 and an inner of 80..130 leave
        // 80..100, width 20. Rectangles that do not meet get a zero size rather than a negative
        // one.
        r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clips_.push_back(r);
    clipStack_.push_back(static_cast<int>(clips_.size() - 1));
    clip_ = clipStack_.back();
}

// Only the stack shrinks. The rectangle stays in clips_, because commands already recorded refer
// to it by index.
void DrawList::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
    clip_ = clipStack_.empty() ? -1 : clipStack_.back();
}

void DrawList::Sort() {
    // The runs are sorted, not the commands: a frame has a thousand commands in a dozen runs, and a
    // frame drawn in order is not sorted at all.
    const size_t n = commands_.size();
    sorted_.resize(n);
    const size_t runs = runStarts_.size();
    auto orderOf = [&](uint32_t run) { return commands_[runStarts_[run]].order; };
    bool inOrder = true;
    int lo = n ? commands_[0].order : 0, hi = lo;
    for (uint32_t r = 1; r < runs; ++r) {
        const int o = orderOf(r);
        // Strictly less is enough, as Add() never starts a run with the order of the one before.
        // Orders 0, 5, 0 make three runs and need sorting.
        inOrder = inOrder && orderOf(r - 1) < o;
        lo = std::min(lo, o);
        hi = std::max(hi, o);
    }
    if (inOrder) {
        for (uint32_t i = 0; i < n; ++i) sorted_[i] = i;
        return;
    }
    runOrder_.resize(runs);
    if (runs <= 64) {
        // Insertion sort: stable, and the fewest steps for a few runs.
        for (uint32_t r = 0; r < runs; ++r) {
            size_t j = r;
            const int o = orderOf(r);
            // Only greater orders are moved, so runs of equal order keep their submission
            // sequence.
            for (; j > 0 && orderOf(runOrder_[j - 1]) > o; --j) runOrder_[j] = runOrder_[j - 1];
            runOrder_[j] = r;
        }
    } else {
        // One 64-bit key per run, the order (from the lowest one used) above the run's index: the index
        // half is already in order, and a stable radix sort on the bytes the orders span finishes it.
        keys_.resize(runs);
        for (uint32_t r = 0; r < runs; ++r) {
            // Subtracted in 64 bits because the distance between two int orders can exceed an int.
            // Counting from lo also makes negative orders sort correctly as unsigned.
            const auto order = static_cast<uint32_t>(static_cast<int64_t>(orderOf(r)) - lo);
            keys_[r] = static_cast<uint64_t>(order) << 32 | r;
        }
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
        scratch_.resize(runs);
        // One pass per byte that the span uses: a span of 300 takes two passes, since 300 >> 8 is
        // 1 and 300 >> 16 is 0.
        for (int shift = 32; shift < 64 && (span >> (shift - 32)) != 0; shift += 8) {
            // Counts are stored one slot up, so after the running sum count[b] is the first output
            // position for byte b.
            size_t count[257] = {};
            for (uint64_t k : keys_) ++count[((k >> shift) & 0xFF) + 1];
            for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
            for (uint64_t k : keys_) scratch_[count[(k >> shift) & 0xFF]++] = k;
            // After the swap keys_ holds the latest result, whatever the number of passes.
            keys_.swap(scratch_);
        }
        // The cast drops the order half of the key and leaves the run index.
        for (size_t r = 0; r < runs; ++r) runOrder_[r] = static_cast<uint32_t>(keys_[r]);
    }
    uint32_t* out = sorted_.data();
    for (uint32_t r : runOrder_) {
        // A run ends where the next submitted one starts, and the last ends at n. Copying whole
        // runs keeps the submission order inside them.
        const uint32_t end = r + 1 < runs ? runStarts_[r + 1] : static_cast<uint32_t>(n);
        for (uint32_t i = runStarts_[r]; i < end; ++i) *out++ = i;
    }
}

}  // namespace engine
