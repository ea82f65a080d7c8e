/*
 * Loads named sets of vector shapes from JSON, looks them up and writes them out again. Load goes
 * through the cache to ReadFile, which bounds the file's size and passes the text to Read; there
 * ParseBounded runs ReadSets on the parsed root. Failures travel back as a null library and a
 * message, which Load logs. The cache is shared by the whole process, and its libraries are const,
 * so callers asking for the same path can share one.
 */
#include "engine/render/ShapeLibrary.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ShapeJson.h"
#include "engine/render/Tessellator.h"

namespace engine {

namespace {

using namespace shapejson;

// A valid file reaches five levels below the root (sets, set, shape, points, number), so this
// leaves some room.
constexpr int kMaxDepth = 8;

ShapeLibrary::Sets ReadSets(const Json& root) {
    ExpectObject(root, "(top)");
    CheckKeys(root, "", {"format", "comment", "sets"});
    const Json* format = Member(root, "format");
    if (!format) Refuse("format", "is missing");
    // Compared as a double, so 1 and 1.0 both pass. The type test must come first, because get
    // would throw on a string.
    if (!format->is_number() || format->get<double>() != 1) Refuse("format", "must be 1");
    if (const Json* c = Member(root, "comment"); c && !c->is_string()) Refuse("comment", "must be a string");
    const Json* sets = Member(root, "sets");
    if (!sets) Refuse("sets", "is missing");
    ExpectObject(*sets, "sets");
    if (sets->size() > ShapeLibrary::kMaxSets)
        Refuse("sets", "has more than " + std::to_string(ShapeLibrary::kMaxSets) + " entries");
    ShapeLibrary::Sets out;
    for (auto it = sets->begin(); it != sets->end(); ++it) {
        const std::string at = At("sets", it.key());
        CheckName(it.key(), at, ShapeLibrary::kMaxNameLength);
        ExpectArray(it.value(), at, ShapeLibrary::kMaxShapesPerSet);
        // A name found in a library read from JSON therefore has something to draw.
        if (it.value().empty()) Refuse(at, "must hold at least one shape");
        std::vector<VectorShape> shapes;
        shapes.reserve(it.value().size());
        for (size_t i = 0; i < it.value().size(); ++i) shapes.push_back(ReadShape(it.value()[i], At(at, i), ShapeLibrary::kMaxPoints));
        out.insert_or_assign(it.key(), std::move(shapes));
    }
    return out;
}

std::map<std::filesystem::path, std::shared_ptr<const ShapeLibrary>>& Cache() {
    static std::map<std::filesystem::path, std::shared_ptr<const ShapeLibrary>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const ShapeLibrary> ShapeLibrary::Read(std::string_view text, std::string_view source, std::string& error) {
    std::shared_ptr<const ShapeLibrary> library;
    // library is assigned after ReadSets has returned, so a refused file leaves it null.
    bool ok = ParseBounded(text, source, kMaxFileBytes, kMaxDepth, error, [&](const Json& root) {
        library = std::make_shared<const ShapeLibrary>(std::string(source), ReadSets(root));
    });
    return ok ? library : nullptr;
}

std::shared_ptr<const ShapeLibrary> ShapeLibrary::ReadFile(const std::filesystem::path& path, std::string& error) {
    auto text = ReadBoundedFile(path, kMaxFileBytes, error);
    if (!text) return nullptr;
    return Read(*text, path.string(), error);
}

std::shared_ptr<const ShapeLibrary> ShapeLibrary::Load(const std::filesystem::path& path) {
    // Makes spellings such as "art/./a.json" and "art/a.json" share an entry. This works on the
    // text alone and does not resolve links.
    const std::filesystem::path key = path.lexically_normal();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::string error;
    auto library = ReadFile(key, error);
    if (!library) {
        Log::Error(error);
        return nullptr;
    }
    // Failures are not stored, so a later Load tries the file again and logs again. A stored
    // library is returned without looking at the disk until ClearCache.
    Cache().emplace(key, library);
    return library;
}

// Drops the cache's own references; a library still held elsewhere lives on.
void ShapeLibrary::ClearCache() { Cache().clear(); }

// Lays out the sets by hand so that a shape takes one line, and leaves the values to WriteShape
// with 3 decimals: 0.12345 is written as 0.123. A set must hold a shape to be read back, as
// ReadSets refuses empty ones.
std::string ShapeLibrary::Write(const Sets& sets) {
    std::string out = "{\n \"format\": 1,\n \"sets\": {";
    bool firstSet = true;
    for (const auto& [name, shapes] : sets) {
        out += firstSet ? "\n  " : ",\n  ";
        firstSet = false;
        // Going through Json quotes the name and escapes characters such as a quote mark inside
        // it.
        out += Json(name).dump();
        out += ": [";
        for (size_t i = 0; i < shapes.size(); ++i) {
            out += i == 0 ? "\n   " : ",\n   ";
            out += WriteShape(shapes[i], 3).dump();
        }
        out += "\n  ]";
    }
    out += "\n }\n}\n";
    return out;
}

// The pointer leads into this library and must not outlive it. An unknown name gives null and is
// remembered in warned_, so asking again each frame logs one warning.
const std::vector<VectorShape>* ShapeLibrary::Get(std::string_view name) const {
    if (auto it = sets_.find(name); it != sets_.end()) return &it->second;
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        Log::Warning(source_ + ": no shape set \"" + std::string(name) + "\"");
    }
    return nullptr;
}

// Unlike Get, an unknown name gives a default Rect without a warning.
Rect ShapeLibrary::Bounds(std::string_view name) const {
    auto it = sets_.find(name);
    return it == sets_.end() ? Rect{} : BoundsOf(it->second);
}

Rect ShapeLibrary::BoundsOf(const std::vector<VectorShape>& shapes) {
    if (shapes.empty()) return {};
    // Starts inside out so that the first shape replaces all four limits. Shapes spanning x 0 to 2
    // and 1 to 5 give x0 = 0, x1 = 5 and width 5. Without the empty check above, the width would
    // come out as -2e30.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const VectorShape& s : shapes) {
        const Rect r = ShapeBounds(s);
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
