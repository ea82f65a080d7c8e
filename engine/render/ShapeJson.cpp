/*
 * Turns JSON into VectorShape values and back, refusing input that breaks a rule. ReadShape
 * chooses the fields by the shape's type and hands them to small value readers, which receive the
 * field's path along with its value so that a Refusal can name the exact spot. The Refusal unwinds
 * through the nested readers to ParseBounded, which makes one message of it, so the readers belong
 * inside its build callback or another handler. WriteShape goes the other way and has to keep to
 * the field names and layout that ReadShape accepts.
 */
#include "engine/render/ShapeJson.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Files.h"

namespace engine::shapejson {


[[noreturn]] void Refuse(std::string field, std::string problem) { throw Refusal{std::move(field), std::move(problem)}; }

// An empty base adds no dot, so a field at the root is called "sets" and not ".sets".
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

// Null means the key is absent. A key that is present with a JSON null still gives a pointer, so
// the value readers refuse it instead of taking the fallback.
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
               std::string_view what) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (std::string_view k : allowed) known = known || it.key() == k;
        if (!known)
            Refuse(At(at, it.key()), what.empty() ? "is not a known field" : "is not a known field for a " + std::string(what));
    }
}

// Both limits are inclusive and are tested on the double, before narrowing to float. The finite
// test is separate because a NaN compares false with both limits and would pass them.
float NumberValue(const Json& j, const std::string& field, double lo, double hi) {
    if (!j.is_number()) Refuse(field, Range(lo, hi));
    double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) Refuse(field, Range(lo, hi));
    return static_cast<float>(v);
}

// The fallback is returned as it is, without a range check; it stands in for an absent key and
// does not excuse a bad value.
float Number(const Json& obj, const std::string& at, std::string_view key, float fallback, double lo, double hi) {
    const Json* j = Member(obj, key);
    return j ? NumberValue(*j, At(at, key), lo, hi) : fallback;
}

float RequiredNumber(const Json& obj, const std::string& at, std::string_view key, double lo, double hi) {
    const Json* j = Member(obj, key);
    if (!j) Refuse(At(at, key), "is missing");
    return NumberValue(*j, At(at, key), lo, hi);
}

void CheckName(std::string_view name, const std::string& field, size_t maxLength) {
    if (name.empty()) Refuse(field, "must not be empty");
    if (name.size() > maxLength) Refuse(field, "is longer than " + std::to_string(maxLength) + " characters");
}

// Gives -1 for a character that is no hex digit, which ColorValue tests before using the result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ColorValue(const Json& j, const std::string& field) {
    const char* rule = "must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
    if (!j.is_string()) Refuse(field, rule);
    // The reference points into j, so no copy is made; get_ref needs the string type checked
    // above.
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Refuse(field, rule);
    // Alpha starts at 1 and keeps that value for the short form, which has no fourth pair.
    float c[4] = {1, 1, 1, 1};
    // i steps over digit pairs, and the +1 and +2 skip the '#'. In "#ff8000", i = 2 reads "80",
    // which is 8 * 16 + 0 = 128, and stores 128 / 255, about 0.502, in c[1]. The length check
    // above makes the pairs complete.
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
    // Comes before the general bounds so that a fixed count, such as the two points of a capsule
    // (four numbers), is reported as "exactly" and not as a minimum or maximum.
    if (maxCount == minCount && j->size() != maxCount * 2)
        Refuse(field, "must hold exactly " + std::to_string(maxCount) + " points as x, y pairs");
    ExpectArray(*j, field, maxCount * 2);
    // A polygon needs at least 3 points, so 6 numbers; 7 are refused too, since the last x would
    // have no y. The loop below reads in twos and relies on this even length.
    if (j->size() % 2 != 0 || j->size() < minCount * 2)
        Refuse(field, "must hold at least " + std::to_string(minCount) + " points as x, y pairs");
    std::vector<Vector2> pts;
    pts.reserve(j->size() / 2);
    // The index in a message is the position in the flat array, not the point's number: a bad y in
    // the third point is reported as points[5].
    for (size_t i = 0; i < j->size(); i += 2)
        pts.push_back({NumberValue((*j)[i], At(field, i), -kMaxCoordinate, kMaxCoordinate),
                       NumberValue((*j)[i + 1], At(field, i + 1), -kMaxCoordinate, kMaxCoordinate)});
    return pts;
}

// Checks the type first, then the names of the fields, then their values. The first broken rule
// throws, so a shape is returned whole or not at all.
VectorShape ReadShape(const Json& j, const std::string& at, size_t maxPoints) {
    ExpectObject(j, at);
    const Json* type = Member(j, "type");
    if (!type) Refuse(At(at, "type"), "is missing");
    if (!type->is_string()) Refuse(At(at, "type"), "must be a string");
    const std::string kind = type->get<std::string>();
    // Allows the fields shared by the shapes plus those of this kind. Each branch calls it before
    // reading values, so a misspelt "raduis" is named as unknown instead of "radius" being
    // reported missing.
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
    // Unlike center, which falls back to the origin, size has no default and its absence is
    // refused.
    auto size = [&] {
        const Json* c = Member(j, "size");
        if (!c) Refuse(At(at, "size"), "is missing");
        return PairValue(*c, At(at, "size"), 0, kMaxCoordinate);
    };
    VectorShape s;
    if (kind == "polygon") {
        keys({"points"});
        s.kind = ShapeKind::Polygon;
        s.points = Points(j, at, 3, maxPoints);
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
        s.points = Points(j, at, 2, maxPoints);
        // The fallback is the default that VectorShape itself gives lineWidth, so the two cannot
        // drift apart.
        s.lineWidth = Number(j, at, "lineWidth", s.lineWidth, 0, kMaxCoordinate);
    } else {
        // The unknown type comes from the input, so at most 64 bytes of it go into the message.
        Refuse(At(at, "type"), "must be polygon, circle, ellipse, roundedRect, capsule or polyline, not \"" +
                                   kind.substr(0, 64) + "\"");
    }
    s.color = OptionalColor(j, at, "color", Color::White());
    // The presence of the object is what switches the gradient on; "to" is then required, while
    // the angle falls back to 90.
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

// Widens to double before scaling, so that the float's noise rounds away: 0.1f is about
// 0.100000001 as a double, which with 3 decimals becomes 100 / 1000 = 0.1.
Json Num(float v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double r = std::round(static_cast<double>(v) * scale) / scale;
    if (r == 0) r = 0;  // no "-0.0"
    // Whole values are stored as integers and so print as 2 instead of 2.0. The limit of 1e9 keeps
    // the cast well inside long long.
    if (r == std::floor(r) && std::fabs(r) < 1e9) return Json(static_cast<long long>(r));
    return Json(r);
}

Json Pair(Vector2 v, int decimals) { return Json::array({Num(v.x, decimals), Num(v.y, decimals)}); }

std::string Hex(Color c) {
    // Clamping first keeps each channel to two hex digits, which buf relies on. 0.5 gives 127.5
    // and rounds to 128, "80".
    auto byte = [](float f) { return static_cast<int>(std::lround(Mathf::Clamp01(f) * 255.f)); };
    char buf[12];
    // Alpha is judged after rounding, so 0.999 also counts as opaque (254.7 rounds to 255) and
    // gets the short form, which ColorValue reads back with alpha 1.
    if (byte(c.a) == 255) std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    else std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

Json WriteShape(const VectorShape& s, int decimals) {
    // These two lambdas hide the functions of the same name to fill in decimals. The shapejson::
    // prefix is needed, because the bare name inside would mean the lambda itself.
    auto Num = [decimals](float v) { return shapejson::Num(v, decimals); };
    auto Pair = [decimals](Vector2 v) { return shapejson::Pair(v, decimals); };
    Json j = Json::object();
    auto points = [&] {
        Json p = Json::array();
        for (Vector2 v : s.points) {
            p.push_back(Num(v.x));
            p.push_back(Num(v.y));
        }
        return p;
    };
    // The fields written for a kind must be among those its branch in ReadShape allows, or the
    // output would be refused when read back.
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
    // Without a width the outline's colour is left out as well, so it reads back as black whatever
    // it was before.
    if (s.outlineWidth > 0) {
        j["outline"] = Hex(s.outline);
        j["outlineWidth"] = Num(s.outlineWidth);
    }
    return j;
}

namespace {
// A type of its own, so that ParseBounded can tell too much nesting from the parser's own errors.
struct TooDeep {};
}  // namespace

// The steps run from cheap to costly: size, then parsing with the depth watched, then build. On
// failure build may have run in part, so callers must discard what it produced. On success error
// is left untouched.
bool ParseBounded(std::string_view text, std::string_view source, size_t maxBytes, int maxDepth, std::string& error,
                  const std::function<void(const Json& root)>& build) {
    // Returns false so that a failing step can report and leave in one statement.
    auto refuse = [&](std::string_view field, std::string_view problem) {
        error = std::string(source) + ": " + std::string(field) + ": " + std::string(problem);
        return false;
    };
    if (text.size() > maxBytes) return refuse("(file)", "is larger than " + std::to_string(maxBytes) + " bytes");
    Json root;
    try {
        // The parser calls this as it goes, with the root at depth 0, so throwing here stops the
        // work at the first level too deep instead of after the whole tree is built. Returning
        // true keeps the value.
        root = Json::parse(text.begin(), text.end(), [maxDepth](int depth, Json::parse_event_t, Json&) {
            if (depth > maxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        return refuse("(file)", "is nested deeper than " + std::to_string(maxDepth) + " levels");
    } catch (const Json::exception& e) {
        return refuse("(file)", std::string("is not valid JSON: ") + e.what());
    }
    try {
        build(root);
    } catch (const Refusal& r) {
        // A broken rule keeps the path of its field; a JSON library error has no such path and is
        // reported against "(file)".
        return refuse(r.field, r.problem);
    } catch (const Json::exception& e) {
        return refuse("(file)", e.what());
    }
    return true;
}

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, size_t maxBytes, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Refuses a large file before its text is loaded. The size counts only if the query succeeded:
    // on error file_size returns the largest value, and a missing file would be called too large.
    // In that case the read below decides.
    if (!ec && size > maxBytes) {
        error = path.string() + ": (file): is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    auto text = Files::ReadAll(path);
    if (!text) error = path.string() + ": (file): cannot be read";
    return text;
}

}  // namespace engine::shapejson
