/*
 * Reads the layers of an effect's look from JSON and builds particle systems from them. Read
 * checks the list and passes its objects to ReadLayer, whose helpers check the fields and report
 * trouble through the DataReader with a path to the spot. Missing ranges and colours keep the
 * defaults, and a reported failure doesn't stop the reading, so one pass can name several
 * mistakes. Build then copies the layers to new child objects and can be called again for more
 * instances.
 */
#include "game/presentation/EffectLook.h"

#include <charconv>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scene/DataReader.h"

using nlohmann::json;

namespace {
// Shared limit for values without a tighter one of their own, such as offsets, sizes and speeds.
constexpr float kBig = 1e6f;
// The failure texts spell out this limit and the two below, so a change here needs the same change
// there.
constexpr int kMaxLayers = 16;
constexpr int kMaxKeys = 16;
constexpr int kMaxPoints = 64;

// Paths grow from the outside in: a[0] and size give a[0].size.
std::string At(const std::string& where, const std::string& field) { return where + "." + field; }

// Accepts a single number or a pair. A missing field, or a pair that fails, leaves `out` as it
// was.
void ReadRange(DataReader& r, const json& object, const std::string& where, const char* field, engine::FloatRange& out,
               float min, float max) {
    auto it = object.find(field);
    if (it == object.end()) return;
    if (it->is_number()) {
        float v = out.min;
        r.Read(object, where, field, v, false, min, max);
        out = v;
        return;
    }
    const bool pair = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number();
    const float lo = pair ? (*it)[0].get<float>() : 0, hi = pair ? (*it)[1].get<float>() : 0;
    // Written as the negation of what is right, so a value that doesn't compare, such as NaN, is
    // refused too. With limits 0 to 1000, [2, 5] passes and [5, 2] fails on lo <= hi.
    if (!pair || !(lo >= min && lo <= max && hi >= min && hi <= max && lo <= hi)) {
        r.Fail(At(where, field), "expected a number or [min, max] within range");
        return;
    }
    out = {lo, hi};
}

void ReadVector2(DataReader& r, const json& object, const std::string& where, const char* field, engine::Vector2& out) {
    const json* v = r.Member(object, where, field, false, false);
    if (!v) return;
    r.Read(*v, At(where, field), "x", out.x, false, -kBig, kBig);
    r.Read(*v, At(where, field), "y", out.y, false, -kBig, kBig);
}

// Keys as [[time, value], ...] in time order; `value` reads one key's value at (key, where).
template <class Key, class ReadValue>
void ReadKeys(DataReader& r, const json& object, const std::string& where, const char* field, std::vector<Key>& out,
              ReadValue value) {
    const json* keys = r.Member(object, where, field, true, false);
    if (!keys) return;
    const std::string at = At(where, field);
    // An empty list is refused as well; to go without keys, the field is left out.
    if (keys->empty() || keys->size() > kMaxKeys) {
        r.Fail(at, "expected 1 to 16 keys");
        return;
    }
    // Collected aside and moved to `out` at the end, so a bad key leaves the old keys whole.
    std::vector<Key> read;
    for (size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        const std::string here = at + "[" + std::to_string(i) + "]";
        const bool timed = k.is_array() && k.size() == 2 && k[0].is_number();
        const float t = timed ? k[0].get<float>() : -1;
        // Equal times are allowed: 0, 0.5, 0.5, 1 passes, while 0, 0.5, 0.4 fails at index 2.
        if (!timed || t < 0 || t > 1 || (!read.empty() && t < read.back().time)) {
            r.Fail(here, "expected [time from 0 to 1 in order, value]");
            return;
        }
        Key key{t, {}};
        // `value` has to report its own failure before it returns false, as nothing is reported
        // here.
        if (!value(k[1], here, key)) return;
        read.push_back(key);
    }
    out = std::move(read);
}

void ReadShape(DataReader& r, const json& object, const std::string& where, engine::VectorShape& out) {
    const json* s = r.Member(object, where, "shape", false, false);
    if (!s) return;
    const std::string at = At(where, "shape");
    // A shape that names no kind is a Circle, whatever `out` held before.
    std::string kind = "Circle";
    r.Read(*s, at, "kind", kind, false);
    if (kind == "Circle") out.kind = engine::ShapeKind::Circle;
    else if (kind == "Ellipse") out.kind = engine::ShapeKind::Ellipse;
    else if (kind == "RoundedRect") out.kind = engine::ShapeKind::RoundedRect;
    else if (kind == "Capsule") out.kind = engine::ShapeKind::Capsule;
    else if (kind == "Polygon") out.kind = engine::ShapeKind::Polygon;
    else r.Fail(At(at, "kind"), "expected Circle, Ellipse, RoundedRect, Capsule or Polygon");
    r.Read(*s, at, "radius", out.radius, false, 0.f, kBig);
    r.Read(*s, at, "cornerRadius", out.cornerRadius, false, 0.f, kBig);
    ReadVector2(r, *s, at, "size", out.size);
    EffectLook::ReadColor(r, *s, at, "color", out.color);
    if (const json* points = r.Member(*s, at, "points", true, false)) {
        // A given list replaces the points already in `out` rather than adding to them.
        out.points.clear();
        if (points->size() > kMaxPoints) r.Fail(At(at, "points"), "expected at most 64 points");
        for (size_t i = 0; i < points->size() && i < kMaxPoints; ++i) {
            const json& p = (*points)[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                r.Fail(At(at, "points") + "[" + std::to_string(i) + "]", "expected [x, y]");
                continue;
            }
            out.points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
    }
    // Checked on the points that were accepted: a Polygon given three points, one of them
    // malformed, keeps two and fails here as well.
    const size_t needed = out.kind == engine::ShapeKind::Polygon ? 3 : out.kind == engine::ShapeKind::Capsule ? 2 : 0;
    if (out.points.size() < needed) r.Fail(At(at, "points"), "too few points for the kind");
}

// Reads into a layer that already holds its defaults. The last two numbers of a call are the
// accepted limits: lifetimes and sizes may not be negative, while speeds may.
void ReadLayer(DataReader& r, const json& l, const std::string& at, EffectLook::Layer& out) {
    r.Read(l, at, "name", out.name, false);
    ReadVector2(r, l, at, "offset", out.offset);
    r.Read(l, at, "maxParticles", out.maxParticles, false, 1, 4096);
    r.Read(l, at, "sortingOrder", out.sortingOrder, false, -100000, 100000);
    r.Read(l, at, "duration", out.duration, false, 0.f, 1000.f);
    r.Read(l, at, "looping", out.looping, false);
    r.Read(l, at, "playOnAwake", out.playOnAwake, false);
    r.Read(l, at, "useUnscaledTime", out.useUnscaledTime, false);
    r.Read(l, at, "burstCount", out.burstCount, false, 0, 4096);
    r.Read(l, at, "burstTime", out.burstTime, false, 0.f, 1000.f);
    r.Read(l, at, "emissionRate", out.emissionRate, false, 0.f, 10000.f);
    ReadRange(r, l, at, "startLifetime", out.startLifetime, 0.f, 1000.f);
    ReadRange(r, l, at, "startSpeed", out.startSpeed, -kBig, kBig);
    ReadRange(r, l, at, "startSize", out.startSize, 0.f, kBig);
    ReadRange(r, l, at, "startRotation", out.startRotation, -3600.f, 3600.f);
    EffectLook::ReadColor(r, l, at, "startColor", out.startColor);
    r.Read(l, at, "directionAngle", out.directionAngle, false, -3600.f, 3600.f);
    r.Read(l, at, "spreadAngle", out.spreadAngle, false, 0.f, 360.f);
    r.Read(l, at, "emitRadius", out.emitRadius, false, 0.f, kBig);
    r.Read(l, at, "gravityModifier", out.gravityModifier, false, -kBig, kBig);
    ReadKeys(r, l, at, "colorOverLifetime", out.colorOverLifetime.keys,
             [&r](const json& v, const std::string& here, engine::Gradient::Key& key) {
                 if (v.is_string() && EffectLook::ParseColor(v.get<std::string>(), key.color)) return true;
                 r.Fail(here, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                 return false;
             });
    ReadKeys(r, l, at, "sizeOverLifetime", out.sizeOverLifetime.keys,
             [&r](const json& v, const std::string& here, engine::Curve::Key& key) {
                 if (v.is_number() && v.get<float>() >= 0 && v.get<float>() <= kBig) {
                     key.value = v.get<float>();
                     return true;
                 }
                 r.Fail(here, "expected a size of 0 or more");
                 return false;
             });
    ReadShape(r, l, at, out.shape);
}
}  // namespace

// Opens ReadKeys to other code, for a curve with the caller's own limits. The callback may hold
// references because ReadKeys calls it before returning.
void EffectLook::ReadCurve(DataReader& r, const json& object, const std::string& where, const char* field,
                           engine::Curve& out, float lo, float hi) {
    ReadKeys(r, object, where, field, out.keys, [&](const json& v, const std::string& here, engine::Curve::Key& key) {
        if (v.is_number() && v.get<float>() >= lo && v.get<float>() <= hi) {
            key.value = v.get<float>();
            return true;
        }
        r.Fail(here, engine::Format("expected a number from {0} to {1}", lo, hi));
        return false;
    });
}

// Takes # and six or eight hex digits, nothing before or after; on any other text `out` stays
// untouched.
bool EffectLook::ParseColor(const std::string& text, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + 1, end, value, 16);
    // from_chars stops at the first character that is no hex digit and still reports success:
    // #12G456 gives 0x12 with ptr on the G, so the end must be compared too.
    if (ec != std::errc() || ptr != end) return false;
    // Eight digits just fill the 32 bits; the flag tells Hex whether two of them are alpha.
    out = engine::Color::Hex(value, text.size() == 9);
    return true;
}

void EffectLook::ReadColor(DataReader& r, const json& object, const std::string& where, const char* field,
                           engine::Color& out) {
    // Missing means the colour in `out` stays; a field that is present must parse.
    if (object.find(field) == object.end()) return;
    std::string text;
    r.Read(object, where, field, text, false);
    if (!ParseColor(text, out)) r.Fail(At(where, field), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// Adds to `layers` without clearing them, so a second call appends.
void EffectLook::Read(DataReader& r, const json& object, const std::string& where, const char* field) {
    const json* list = r.Member(object, where, field, true, false);
    if (!list) return;
    const std::string at = At(where, field);
    if (list->size() > kMaxLayers) r.Fail(at, "expected at most 16 layers");
    for (size_t i = 0; i < list->size() && i < kMaxLayers; ++i) {
        const std::string here = at + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            r.Fail(here, "expected an object");
            continue;
        }
        Layer layer;
        ReadLayer(r, (*list)[i], here, layer);
        // A layer with failed fields is added too; the failure is known to the DataReader, not to
        // the list.
        layers.push_back(std::move(layer));
    }
}

// Makes one child of `root` per layer and returns the systems in layer order. The pointers are to
// components on those children, so they hold no longer than the children do.
std::vector<engine::ParticleSystem*> EffectLook::Build(engine::GameObject& root, int layer) const {
    std::vector<engine::ParticleSystem*> made;
    made.reserve(layers.size());
    for (const Layer& l : layers) {
        engine::GameObject* child = root.scene().CreateGameObject(l.name, &root.transform());
        child->SetLayer(layer);
        child->transform().SetLocalPosition({l.offset.x, l.offset.y, 0});
        // The particle limit goes in at creation; the other settings are fields copied afterwards,
        // so a new Layer field needs its line here and in ReadLayer.
        auto* ps = child->AddComponent<engine::ParticleSystem>(l.maxParticles);
        ps->sortingOrder = l.sortingOrder;
        ps->duration = l.duration;
        ps->looping = l.looping;
        ps->playOnAwake = l.playOnAwake;
        ps->useUnscaledTime = l.useUnscaledTime;
        ps->burstCount = l.burstCount;
        ps->burstTime = l.burstTime;
        ps->emissionRate = l.emissionRate;
        ps->startLifetime = l.startLifetime;
        ps->startSpeed = l.startSpeed;
        ps->startSize = l.startSize;
        ps->startRotation = l.startRotation;
        ps->startColor = l.startColor;
        ps->directionAngle = l.directionAngle;
        ps->spreadAngle = l.spreadAngle;
        ps->emitRadius = l.emitRadius;
        ps->gravityModifier = l.gravityModifier;
        ps->colorOverLifetime = l.colorOverLifetime;
        ps->sizeOverLifetime = l.sizeOverLifetime;
        ps->shape = l.shape;
        made.push_back(ps);
    }
    return made;
}
