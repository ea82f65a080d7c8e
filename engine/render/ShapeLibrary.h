#pragma once
// Named sets of vector shapes: the generated art of data/art/*.json (ground, props, skies, effects,
// interface icons), each file read once per process and shared. The format is docs/art.md:
//
//   { "format": 1, "sets": { "crate_wood": [shape, ...], "rock_0": [...], ... } }
//
// with the shapes of docs/skeletons.md. Reading is strict and bounded: every count, length, number and
// colour is checked before anything is built, and a file that breaks a rule is refused with one message
// naming the file and the field, e.g.
//   props.json: sets.crate_wood[2].radius: must be a number from 0 to 10000
// It never throws and never crashes on bad input. Main thread only.
//
//   auto art = ShapeLibrary::Load(dataDir / "art" / "props.json");   // null when refused (logged)
//   if (const auto* crate = art->Get("crate_wood")) sprite->shapes = *crate;
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {

class ShapeLibrary {
public:
    using Sets = std::map<std::string, std::vector<VectorShape>, std::less<>>;

    // Bounds on what a file may ask for.
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxSets = 1024;
    static constexpr size_t kMaxShapesPerSet = 512;
    static constexpr size_t kMaxPoints = 1024;
    static constexpr size_t kMaxNameLength = 64;

    // The library of the file, parsed on first use and kept per path. Null when the file is refused;
    // the refusal is logged as an error and the file is read again next time, so a mended file loads.
    static std::shared_ptr<const ShapeLibrary> Load(const std::filesystem::path& path);
    // Forgets every loaded file (tests). Holders keep the libraries they have.
    static void ClearCache();

    // `source` names the file in messages. Null with `error` set when refused.
    static std::shared_ptr<const ShapeLibrary> Read(std::string_view text, std::string_view source, std::string& error);
    static std::shared_ptr<const ShapeLibrary> ReadFile(const std::filesystem::path& path, std::string& error);
    // The file text of `sets`. Numbers are rounded to 3 decimals and each shape takes one line, so the
    // output is compact, the same on every machine and reads well in a diff.
    static std::string Write(const Sets& sets);

    // The shapes of a set, or null, with a warning (once per name), when the library has none of that name.
    const std::vector<VectorShape>* Get(std::string_view name) const;
    bool Has(std::string_view name) const { return sets_.find(name) != sets_.end(); }
    const Sets& sets() const { return sets_; }
    // The box around a set's shapes in their own units (outlines included); empty for an unknown name.
    Rect Bounds(std::string_view name) const;
    // The box around any shapes; empty for none.
    static Rect BoundsOf(const std::vector<VectorShape>& shapes);
    const std::string& source() const { return source_; }

    explicit ShapeLibrary(std::string source, Sets sets) : source_(std::move(source)), sets_(std::move(sets)) {}

private:
    std::string source_;
    Sets sets_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
