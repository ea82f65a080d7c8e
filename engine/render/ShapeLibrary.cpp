#include "engine/render/ShapeLibrary.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Tessellator.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 8;
constexpr double kMaxCoordinate = 1e4;
constexpr double kMaxAngle = 1e5;

// A broken rule: which field, and what is wrong with it.
struct Refusal {
    std::string field;
    std::string problem;
};
struct TooDeep {};

[[noreturn]] void Refuse(std::string field, std::string problem) { throw Refusal{std::move(field), std::move(problem)}; }

std::string At(const std::string& base, std::string_view key) {
    std::string s = base;
    if (!s.empty()) s += '.';
    s += key;
    return s;
}
std::string At(const std::string& base, size_t index) { return base + "[" + std::to_string(index) + "]"; }

std::string Range(double lo, double hi) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "must be a number from %g to %g", lo, hi);
    return buf;
}

const Json* Member(const Json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

void ExpectObject(const Json& j, const std::string& at) {
    if (!j.is_object()) Refuse(at, "must be an object");
}

void ExpectArray(const Json& j, const std::string& at, size_t maxCount) {
    if (!j.is_array()) Refuse(at, "must be an array");
    if (j.size() > maxCount) Refuse(at, "has more than " + std::to_string(maxCount) + " entries");
}

// Refuses keys that are not expected: a misspelt field would otherwise be silently ignored.
void CheckKeys(const Json& obj, const std::string& at, std::initializer_list<std::string_view> allowed,
               std::string_view what = {}) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (std::string_view k : allowed) known = known || it.key() == k;
        if (!known)
            Refuse(At(at, it.key()), what.empty() ? "is not a known field" : "is not a known field for a " + std::string(what));
    }
}

float NumberValue(const Json& j, const std::string& field, double lo, double hi) {
    if (!j.is_number()) Refuse(field, Range(lo, hi));
    double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) Refuse(field, Range(lo, hi));
    return static_cast<float>(v);
}

float Number(const Json& obj, const std::string& at, std::string_view key, float fallback, double lo, double hi) {
    const Json* j = Member(obj, key);
    return j ? NumberValue(*j, At(at, key), lo, hi) : fallback;
}

float RequiredNumber(const Json& obj, const std::string& at, std::string_view key, double lo, double hi) {
    const Json* j = Member(obj, key);
    if (!j) Refuse(At(at, key), "is missing");
    return NumberValue(*j, At(at, key), lo, hi);
}

void CheckName(std::string_view name, const std::string& field) {
    if (name.empty()) Refuse(field, "must not be empty");
    if (name.size() > ShapeLibrary::kMaxNameLength)
        Refuse(field, "is longer than " + std::to_string(ShapeLibrary::kMaxNameLength) + " characters");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ColorValue(const Json& j, const std::string& field) {
    const char* rule = "must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
    if (!j.is_string()) Refuse(field, rule);
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Refuse(field, rule);
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) Refuse(field, rule);
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {c[0], c[1], c[2], c[3]};
}

Color OptionalColor(const Json& obj, const std::string& at, std::string_view key, Color fallback) {
    const Json* j = Member(obj, key);
    return j ? ColorValue(*j, At(at, key)) : fallback;
}

Vector2 PairValue(const Json& j, const std::string& field, double lo, double hi) {
    if (!j.is_array() || j.size() != 2) Refuse(field, "must be an array [x, y]");
    return {NumberValue(j[0], At(field, 0), lo, hi), NumberValue(j[1], At(field, 1), lo, hi)};
}

std::vector<Vector2> Points(const Json& obj, const std::string& at, size_t minCount, size_t maxCount) {
    const Json* j = Member(obj, "points");
    std::string field = At(at, "points");
    if (!j) Refuse(field, "is missing");
    if (!j->is_array()) Refuse(field, "must be an array");
    if (maxCount == minCount && j->size() != maxCount * 2)
        Refuse(field, "must hold exactly " + std::to_string(maxCount) + " points as x, y pairs");
    ExpectArray(*j, field, maxCount * 2);
    if (j->size() % 2 != 0 || j->size() < minCount * 2)
        Refuse(field, "must hold at least " + std::to_string(minCount) + " points as x, y pairs");
    std::vector<Vector2> pts;
    pts.reserve(j->size() / 2);
    for (size_t i = 0; i < j->size(); i += 2)
        pts.push_back({NumberValue((*j)[i], At(field, i), -kMaxCoordinate, kMaxCoordinate),
                       NumberValue((*j)[i + 1], At(field, i + 1), -kMaxCoordinate, kMaxCoordinate)});
    return pts;
}

VectorShape ReadShape(const Json& j, const std::string& at) {
    ExpectObject(j, at);
    const Json* type = Member(j, "type");
    if (!type) Refuse(At(at, "type"), "is missing");
    if (!type->is_string()) Refuse(At(at, "type"), "must be a string");
    const std::string kind = type->get<std::string>();
    auto keys = [&](std::initializer_list<std::string_view> own) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = it.key() == "type" || it.key() == "color" || it.key() == "gradient" || it.key() == "outline" ||
                         it.key() == "outlineWidth";
            for (std::string_view k : own) known = known || it.key() == k;
            if (!known) Refuse(At(at, it.key()), "is not a known field for a " + kind);
        }
    };
    auto center = [&] {
        const Json* c = Member(j, "center");
        return c ? PairValue(*c, At(at, "center"), -kMaxCoordinate, kMaxCoordinate) : Vector2{};
    };
    auto size = [&] {
        const Json* c = Member(j, "size");
        if (!c) Refuse(At(at, "size"), "is missing");
        return PairValue(*c, At(at, "size"), 0, kMaxCoordinate);
    };
    VectorShape s;
    if (kind == "polygon") {
        keys({"points"});
        s.kind = ShapeKind::Polygon;
        s.points = Points(j, at, 3, ShapeLibrary::kMaxPoints);
    } else if (kind == "circle") {
        keys({"center", "radius"});
        s.kind = ShapeKind::Circle;
        s.center = center();
        s.radius = RequiredNumber(j, at, "radius", 0, kMaxCoordinate);
    } else if (kind == "ellipse") {
        keys({"center", "size"});
        s.kind = ShapeKind::Ellipse;
        s.center = center();
        s.size = size();
    } else if (kind == "roundedRect") {
        keys({"center", "size", "cornerRadius"});
        s.kind = ShapeKind::RoundedRect;
        s.center = center();
        s.size = size();
        s.cornerRadius = Number(j, at, "cornerRadius", 0, 0, kMaxCoordinate);
    } else if (kind == "capsule") {
        keys({"points", "radius"});
        s.kind = ShapeKind::Capsule;
        s.points = Points(j, at, 2, 2);
        s.radius = RequiredNumber(j, at, "radius", 0, kMaxCoordinate);
    } else if (kind == "polyline") {
        keys({"points", "lineWidth"});
        s.kind = ShapeKind::Polyline;
        s.points = Points(j, at, 2, ShapeLibrary::kMaxPoints);
        s.lineWidth = Number(j, at, "lineWidth", s.lineWidth, 0, kMaxCoordinate);
    } else {
        Refuse(At(at, "type"), "must be polygon, circle, ellipse, roundedRect, capsule or polyline, not \"" +
                                   kind.substr(0, ShapeLibrary::kMaxNameLength) + "\"");
    }
    s.color = OptionalColor(j, at, "color", Color::White());
    if (const Json* g = Member(j, "gradient")) {
        const std::string gat = At(at, "gradient");
        ExpectObject(*g, gat);
        CheckKeys(*g, gat, {"to", "angle"});
        const Json* to = Member(*g, "to");
        if (!to) Refuse(At(gat, "to"), "is missing");
        s.gradient = true;
        s.gradientTo = ColorValue(*to, At(gat, "to"));
        s.gradientAngle = Number(*g, gat, "angle", 90, -kMaxAngle, kMaxAngle);
    }
    s.outline = OptionalColor(j, at, "outline", Color::Black());
    s.outlineWidth = Number(j, at, "outlineWidth", 0, 0, kMaxCoordinate);
    return s;
}

ShapeLibrary::Sets ReadSets(const Json& root) {
    ExpectObject(root, "(top)");
    CheckKeys(root, "", {"format", "comment", "sets"});
    const Json* format = Member(root, "format");
    if (!format) Refuse("format", "is missing");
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
        CheckName(it.key(), at);
        ExpectArray(it.value(), at, ShapeLibrary::kMaxShapesPerSet);
        if (it.value().empty()) Refuse(at, "must hold at least one shape");
        std::vector<VectorShape> shapes;
        shapes.reserve(it.value().size());
        for (size_t i = 0; i < it.value().size(); ++i) shapes.push_back(ReadShape(it.value()[i], At(at, i)));
        out.insert_or_assign(it.key(), std::move(shapes));
    }
    return out;
}

// ---- writing ----

Json Num(float v) {
    double r = std::round(static_cast<double>(v) * 1e3) / 1e3;
    if (r == 0) r = 0;  // no "-0.0"
    if (r == std::floor(r) && std::fabs(r) < 1e9) return Json(static_cast<long long>(r));
    return Json(r);
}

Json Pair(Vector2 v) { return Json::array({Num(v.x), Num(v.y)}); }

std::string Hex(Color c) {
    auto byte = [](float f) { return static_cast<int>(std::lround(Mathf::Clamp01(f) * 255.f)); };
    char buf[12];
    if (byte(c.a) == 255) std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    else std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

Json WriteShape(const VectorShape& s) {
    Json j = Json::object();
    auto points = [&] {
        Json p = Json::array();
        for (Vector2 v : s.points) {
            p.push_back(Num(v.x));
            p.push_back(Num(v.y));
        }
        return p;
    };
    switch (s.kind) {
        case ShapeKind::Polygon: j["type"] = "polygon"; j["points"] = points(); break;
        case ShapeKind::Circle: j["type"] = "circle"; j["center"] = Pair(s.center); j["radius"] = Num(s.radius); break;
        case ShapeKind::Ellipse: j["type"] = "ellipse"; j["center"] = Pair(s.center); j["size"] = Pair(s.size); break;
        case ShapeKind::RoundedRect:
            j["type"] = "roundedRect";
            j["center"] = Pair(s.center);
            j["size"] = Pair(s.size);
            j["cornerRadius"] = Num(s.cornerRadius);
            break;
        case ShapeKind::Capsule: j["type"] = "capsule"; j["points"] = points(); j["radius"] = Num(s.radius); break;
        case ShapeKind::Polyline: j["type"] = "polyline"; j["points"] = points(); j["lineWidth"] = Num(s.lineWidth); break;
    }
    j["color"] = Hex(s.color);
    if (s.gradient) j["gradient"] = Json{{"to", Hex(s.gradientTo)}, {"angle", Num(s.gradientAngle)}};
    if (s.outlineWidth > 0) {
        j["outline"] = Hex(s.outline);
        j["outlineWidth"] = Num(s.outlineWidth);
    }
    return j;
}

std::map<std::filesystem::path, std::shared_ptr<const ShapeLibrary>>& Cache() {
    static std::map<std::filesystem::path, std::shared_ptr<const ShapeLibrary>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const ShapeLibrary> ShapeLibrary::Read(std::string_view text, std::string_view source, std::string& error) {
    auto refuse = [&](std::string_view field, std::string_view problem) {
        error = std::string(source) + ": " + std::string(field) + ": " + std::string(problem);
        return nullptr;
    };
    if (text.size() > kMaxFileBytes) return refuse("(file)", "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    Json root;
    try {
        root = Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        return refuse("(file)", "is nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const Json::exception& e) {
        return refuse("(file)", std::string("is not valid JSON: ") + e.what());
    }
    try {
        return std::make_shared<const ShapeLibrary>(std::string(source), ReadSets(root));
    } catch (const Refusal& r) {
        return refuse(r.field, r.problem);
    } catch (const Json::exception& e) {
        return refuse("(file)", e.what());
    }
}

std::shared_ptr<const ShapeLibrary> ShapeLibrary::ReadFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxFileBytes) {
        error = path.string() + ": (file): is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return nullptr;
    }
    auto text = Files::ReadAll(path);
    if (!text) {
        error = path.string() + ": (file): cannot be read";
        return nullptr;
    }
    return Read(*text, path.string(), error);
}

std::shared_ptr<const ShapeLibrary> ShapeLibrary::Load(const std::filesystem::path& path) {
    const std::filesystem::path key = path.lexically_normal();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::string error;
    auto library = ReadFile(key, error);
    if (!library) {
        Log::Error(error);
        return nullptr;
    }
    Cache().emplace(key, library);
    return library;
}

void ShapeLibrary::ClearCache() { Cache().clear(); }

std::string ShapeLibrary::Write(const Sets& sets) {
    std::string out = "{\n \"format\": 1,\n \"sets\": {";
    bool firstSet = true;
    for (const auto& [name, shapes] : sets) {
        out += firstSet ? "\n  " : ",\n  ";
        firstSet = false;
        out += Json(name).dump();
        out += ": [";
        for (size_t i = 0; i < shapes.size(); ++i) {
            out += i == 0 ? "\n   " : ",\n   ";
            out += WriteShape(shapes[i]).dump();
        }
        out += "\n  ]";
    }
    out += "\n }\n}\n";
    return out;
}

const std::vector<VectorShape>* ShapeLibrary::Get(std::string_view name) const {
    if (auto it = sets_.find(name); it != sets_.end()) return &it->second;
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        Log::Warning(source_ + ": no shape set \"" + std::string(name) + "\"");
    }
    return nullptr;
}

Rect ShapeLibrary::Bounds(std::string_view name) const {
    auto it = sets_.find(name);
    return it == sets_.end() ? Rect{} : BoundsOf(it->second);
}

Rect ShapeLibrary::BoundsOf(const std::vector<VectorShape>& shapes) {
    if (shapes.empty()) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const VectorShape& s : shapes) {
        const Rect r = ShapeBounds(s);
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
