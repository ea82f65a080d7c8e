/*
 * Turns the JSON text of a figure or of loose attachments into checked data, and writes such data
 * back as JSON. Reading takes size-limited text through ParseBounded to a callback; for a figure
 * that is Reader, which fills one SkeletonData section by section and replaces names with indexes
 * as it goes. Each section may therefore refer only to what was read before it. Any broken rule
 * goes to Refuse with the path of the field, and the caller then gets null, never a half-filled
 * figure. Writing turns the indexes back into names and leaves out fields whose default the reader
 * restores.
 */
#include "engine/anim/SkeletonJson.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/render/ShapeJson.h"

namespace engine::SkeletonJson {

namespace {

using namespace shapejson;

// Bounds on what a file may ask for, checked before anything is built.
constexpr size_t kMaxFileBytes = 16u << 20;
// The bezier curve of a bone key is already eight containers deep: top, animations, the animation,
// bones, the bone, rotate, the key, the curve.
constexpr int kMaxDepth = 16;
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxBones = 256;
constexpr size_t kMaxSlots = 256;
constexpr size_t kMaxSkins = 256;
// Counted for one slot within one skin; another skin may fill the same slot with as many again.
constexpr size_t kMaxAttachmentsPerSlot = 64;
constexpr size_t kMaxLooseAttachments = 1024;
constexpr size_t kMaxShapes = 64;
constexpr size_t kMaxPoints = 512;
constexpr size_t kMaxEvents = 256;
constexpr size_t kMaxAnimations = 512;
// Counted for one track, such as the rotate keys of one bone, not for a whole animation.
constexpr size_t kMaxKeys = 2048;
// Applied to both signs, so a bone or a scale key may mirror with a negative scale.
constexpr double kMaxScale = 1e3;
// Limits key times as well as the duration itself.
constexpr double kMaxDuration = 600;

// A broken rule: which field, and what is wrong with it.
;

std::string Quoted(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q.append(1, '"').append(s).append(1, '"');
    return q;
}

// Refuses keys that are not expected: a misspelt field would otherwise be silently ignored.
void CheckName(std::string_view name, const std::string& field) { shapejson::CheckName(name, field, kMaxNameLength); }

// With allowEmpty, an empty string skips CheckName, because for a slot or an attachment key it
// means that nothing is shown. A name with any text in it is checked either way.
std::string NameValue(const Json& j, const std::string& field, bool allowEmpty = false) {
    if (!j.is_string()) Refuse(field, "must be a string");
    std::string s = j.get<std::string>();
    if (!(allowEmpty && s.empty())) CheckName(s, field);
    return s;
}

// A missing field and one of the wrong type get different messages, both with the full path of the
// field.
std::string RequiredName(const Json& obj, const std::string& at, std::string_view key) {
    const Json* j = Member(obj, key);
    if (!j) Refuse(At(at, key), "is missing");
    return NameValue(*j, At(at, key));
}

// The count is checked before the reserve, so a file cannot ask for more room than kMaxShapes.
// File order is kept, since shapes are drawn in that order.
std::vector<VectorShape> ReadShapes(const Json& j, const std::string& at) {
    ExpectArray(j, at, kMaxShapes);
    std::vector<VectorShape> shapes;
    shapes.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) shapes.push_back(ReadShape(j[i], At(at, i), kMaxPoints));
    return shapes;
}

// A key without a curve gets the same default as "linear". An unknown word, or an array that does
// not have four entries, falls through to the Refuse at the end.
KeyCurve ReadCurve(const Json& key, const std::string& at) {
    const Json* c = Member(key, "curve");
    if (!c) return {};
    std::string field = At(at, "curve");
    if (c->is_string()) {
        const std::string& s = c->get_ref<const std::string&>();
        if (s == "linear") return {};
        if (s == "stepped") return KeyCurve::Stepped();
        if (s == "easeInOut") return KeyCurve::EaseInOut();
    } else if (c->is_array() && c->size() == 4) {
        // Both x values stay within 0..1, so the curve never runs backwards in time. The y values
        // may leave that range to dip or overshoot: [0.3, -0.5, 0.7, 1.5] is accepted, [1.2, 0,
        // 0.7, 1] is not.
        return KeyCurve::Bezier(NumberValue((*c)[0], At(field, 0), 0, 1), NumberValue((*c)[1], At(field, 1), -10, 10),
                             NumberValue((*c)[2], At(field, 2), 0, 1), NumberValue((*c)[3], At(field, 3), -10, 10));
    }
    Refuse(field, "must be \"linear\", \"stepped\", \"easeInOut\" or a bezier [x1, y1, x2, y2]");
}

// Key times never go back; the animation's duration is checked against the last one.
float KeyTime(const Json& key, const std::string& at, float previous) {
    float t = RequiredNumber(key, at, "time", 0, kMaxDuration);
    // Equal times pass: 0.2, 0.2, 0.5 is a valid run, while 0.2, 0.5, 0.4 is refused at the third
    // key.
    if (t < previous) Refuse(At(at, "time"), "must not be earlier than the key before it");
    return t;
}

// Does what all key lists share: the array limit, the field check and the time. The caller's fill
// then reads the fields of its own kind of key. The list of fields must include "time", or
// CheckKeys would refuse every key that has one.
template <class Key, class Fill>
std::vector<Key> ReadKeys(const Json& j, const std::string& at, std::initializer_list<std::string_view> fields, Fill fill) {
    ExpectArray(j, at, kMaxKeys);
    std::vector<Key> keys;
    keys.reserve(j.size());
    // Zero is also the lowest time KeyTime accepts, so the first key is held to nothing more than
    // the range.
    float previous = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string kat = At(at, i);
        ExpectObject(j[i], kat);
        CheckKeys(j[i], kat, fields);
        Key k;
        k.time = previous = KeyTime(j[i], kat, previous);
        fill(j[i], kat, k);
        keys.push_back(std::move(k));
    }
    return keys;
}

// Fills the data it refers to and looks names up in what is already there, so its methods depend
// on the order in which All calls them. A refusal part-way leaves the data incomplete; Read then
// drops it.
struct Reader {
    SkeletonData& data;

    void Bones(const Json& j) {
        ExpectArray(j, "bones", kMaxBones);
        if (j.empty()) Refuse("bones", "must hold at least the root bone");
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = At("bones", i);
            ExpectObject(j[i], at);
            CheckKeys(j[i], at, {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"});
            BoneData b;
            b.name = RequiredName(j[i], at, "name");
            // The bone is not in the list yet, so this compares it with the earlier ones only.
            if (data.FindBone(b.name) >= 0) Refuse(At(at, "name"), "repeats the bone " + Quoted(b.name));
            if (const Json* p = Member(j[i], "parent")) {
                std::string parent = NameValue(*p, At(at, "parent"));
                // Only earlier bones can be found here, so a parent's index is always below the
                // child's and no bone can be its own ancestor. For the first bone the list is
                // still empty: naming any parent is refused, which keeps bone 0 the root.
                b.parent = data.FindBone(parent);
                if (b.parent < 0) Refuse(At(at, "parent"), "unknown bone " + Quoted(parent) + " (parents come before children)");
            } else if (i > 0) {
                Refuse(At(at, "parent"), "is missing (only the first bone is the root)");
            }
            b.length = Number(j[i], at, "length", 0, 0, kMaxCoordinate);
            b.x = Number(j[i], at, "x", 0, -kMaxCoordinate, kMaxCoordinate);
            b.y = Number(j[i], at, "y", 0, -kMaxCoordinate, kMaxCoordinate);
            b.rotation = Number(j[i], at, "rotation", 0, -kMaxAngle, kMaxAngle);
            b.scaleX = Number(j[i], at, "scaleX", 1, -kMaxScale, kMaxScale);
            b.scaleY = Number(j[i], at, "scaleY", 1, -kMaxScale, kMaxScale);
            data.bones.push_back(std::move(b));
        }
    }

    // Needs the bones. The order of the array becomes the draw order, so it must not be sorted or
    // regrouped.
    void Slots(const Json& j) {
        ExpectArray(j, "slots", kMaxSlots);
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = At("slots", i);
            ExpectObject(j[i], at);
            CheckKeys(j[i], at, {"name", "bone", "attachment", "color"});
            SlotData s;
            s.name = RequiredName(j[i], at, "name");
            if (data.FindSlot(s.name) >= 0) Refuse(At(at, "name"), "repeats the slot " + Quoted(s.name));
            std::string bone = RequiredName(j[i], at, "bone");
            s.bone = data.FindBone(bone);
            if (s.bone < 0) Refuse(At(at, "bone"), "unknown bone " + Quoted(bone));
            // Whether such an attachment exists cannot be told yet, as the skins are read later;
            // CheckSetupAttachments does that.
            if (const Json* a = Member(j[i], "attachment")) s.attachment = NameValue(*a, At(at, "attachment"), true);
            s.color = OptionalColor(j[i], at, "color", Color::White());
            data.slots.push_back(std::move(s));
        }
    }

    void Events(const Json& j) {
        ExpectArray(j, "events", kMaxEvents);
        for (size_t i = 0; i < j.size(); ++i) {
            std::string name = NameValue(j[i], At("events", i));
            // Animation keys store the index that FindEvent returns, and it stops at the first
            // match, so a second event of the same name could never be reached.
            if (data.FindEvent(name) >= 0) Refuse(At("events", i), "repeats the event " + Quoted(name));
            data.events.push_back(std::move(name));
        }
    }

    // Reads three levels of objects: skin name, slot name, attachment name, with an array of
    // shapes at the bottom. Slots must have been read, because each slot name is turned into an
    // index here.
    void Skins(const Json& j) {
        ExpectObject(j, "skins");
        if (j.size() > kMaxSkins) Refuse("skins", "has more than " + std::to_string(kMaxSkins) + " skins");
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string at = At("skins", it.key());
            CheckName(it.key(), at);
            ExpectObject(it.value(), at);
            Skin skin(it.key());
            for (auto s = it.value().begin(); s != it.value().end(); ++s) {
                std::string sat = At(at, s.key());
                int slot = data.FindSlot(s.key());
                if (slot < 0) Refuse(sat, "unknown slot " + Quoted(s.key()));
                ExpectObject(s.value(), sat);
                if (s.value().size() > kMaxAttachmentsPerSlot)
                    Refuse(sat, "has more than " + std::to_string(kMaxAttachmentsPerSlot) + " attachments");
                for (auto a = s.value().begin(); a != s.value().end(); ++a) {
                    std::string aat = At(sat, a.key());
                    CheckName(a.key(), aat);
                    // The skin grows only as far as the highest slot it names, so its list may be
                    // shorter than the figure's.
                    skin.Add(slot, Attachment{a.key(), ReadShapes(a.value(), aat)});
                }
            }
            data.skins.push_back(std::move(skin));
        }
    }

    // One skin with the attachment is enough, whichever it is: a "sword" found only in the skin
    // "knight" passes even when the figure starts in another skin. A skeleton wearing a skin
    // without it then finds nothing to show, unless the default skin has it.
    bool AnySkinHas(int slot, std::string_view name) const {
        for (const Skin& s : data.skins)
            if (s.Find(slot, name)) return true;
        return false;
    }

    // Must follow Skins. It also runs when the file has no skins at all, and then any slot that
    // names an attachment is refused.
    void CheckSetupAttachments() {
        for (size_t i = 0; i < data.slots.size(); ++i) {
            const SlotData& s = data.slots[i];
            if (!s.attachment.empty() && !AnySkinHas(static_cast<int>(i), s.attachment))
                Refuse(At(At("slots", i), "attachment"), "no skin has the attachment " + Quoted(s.attachment) + " for slot " + Quoted(s.name));
        }
    }

    // Builds the timelines of one animation, with bone, slot and event names resolved to indexes,
    // and tracks the latest key time to settle the duration. Bones, slots, skins and events must
    // all have been read.
    Animation ReadAnimation(const std::string& name, const Json& j, const std::string& at) {
        ExpectObject(j, at);
        CheckKeys(j, at, {"duration", "bones", "slots", "events"});
        Animation a;
        a.name = name;
        // Stays 0 when there are no keys, so an empty animation without a duration field lasts 0.
        float lastKey = 0;
        if (const Json* bones = Member(j, "bones")) {
            std::string bat = At(at, "bones");
            ExpectObject(*bones, bat);
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                std::string tat = At(bat, it.key());
                BoneTimeline t;
                t.bone = data.FindBone(it.key());
                if (t.bone < 0) Refuse(tat, "unknown bone " + Quoted(it.key()));
                ExpectObject(it.value(), tat);
                CheckKeys(it.value(), tat, {"rotate", "translate", "scale"});
                if (const Json* r = Member(it.value(), "rotate"))
                    t.rotate = ReadKeys<RotateKey>(*r, At(tat, "rotate"), {"time", "angle", "curve"},
                                                   [](const Json& k, const std::string& kat, RotateKey& key) {
                                                       key.angle = Number(k, kat, "angle", 0, -kMaxAngle, kMaxAngle);
                                                       key.curve = ReadCurve(k, kat);
                                                   });
                // Translate and scale keys have the same form and differ in their limit and in
                // what a missing coordinate means: 0 for translate, 1 for scale. A scale key with
                // only x = 2 thus becomes (2, 1), not (2, 0). A track that is absent gives an
                // empty list.
                auto vectors = [&](std::string_view field, float fallback, double limit) {
                    std::vector<VectorKey> keys;
                    if (const Json* v = Member(it.value(), field))
                        keys = ReadKeys<VectorKey>(*v, At(tat, field), {"time", "x", "y", "curve"},
                                                   [&](const Json& k, const std::string& kat, VectorKey& key) {
                                                       key.x = Number(k, kat, "x", fallback, -limit, limit);
                                                       key.y = Number(k, kat, "y", fallback, -limit, limit);
                                                       key.curve = ReadCurve(k, kat);
                                                   });
                    return keys;
                };
                t.translate = vectors("translate", 0, kMaxCoordinate);
                t.scale = vectors("scale", 1, kMaxScale);
                // Every track counts towards the latest time, since each may end at a different
                // moment; empty tracks leave it as it was.
                for (const auto& k : t.rotate) lastKey = std::max(lastKey, k.time);
                for (const auto& k : t.translate) lastKey = std::max(lastKey, k.time);
                for (const auto& k : t.scale) lastKey = std::max(lastKey, k.time);
                a.bones.push_back(std::move(t));
            }
        }
        if (const Json* slots = Member(j, "slots")) {
            std::string sat = At(at, "slots");
            ExpectObject(*slots, sat);
            for (auto it = slots->begin(); it != slots->end(); ++it) {
                std::string tat = At(sat, it.key());
                SlotTimeline t;
                t.slot = data.FindSlot(it.key());
                if (t.slot < 0) Refuse(tat, "unknown slot " + Quoted(it.key()));
                ExpectObject(it.value(), tat);
                CheckKeys(it.value(), tat, {"attachment", "color"});
                // Attachment keys take no "curve": there is nothing between two names to blend,
                // and the field list makes CheckKeys refuse one.
                if (const Json* k = Member(it.value(), "attachment"))
                    t.attachment = ReadKeys<AttachmentKey>(
                        *k, At(tat, "attachment"), {"time", "name"}, [&](const Json& kj, const std::string& kat, AttachmentKey& key) {
                            const Json* n = Member(kj, "name");
                            // A missing name, a null and an empty string all leave the key's name
                            // empty, which hides the slot from that time. WriteAnimation writes
                            // this case as null.
                            if (n && !n->is_null()) key.name = NameValue(*n, At(kat, "name"), true);
                            if (!key.name.empty() && !AnySkinHas(t.slot, key.name))
                                Refuse(At(kat, "name"), "no skin has the attachment " + Quoted(key.name) + " for slot " + Quoted(it.key()));
                        });
                if (const Json* k = Member(it.value(), "color"))
                    t.color = ReadKeys<ColorKey>(*k, At(tat, "color"), {"time", "color", "curve"},
                                                 [](const Json& kj, const std::string& kat, ColorKey& key) {
                                                     const Json* c = Member(kj, "color");
                                                     // Unlike an angle or a coordinate, a colour has no
                                                     // default here, so a key without one is refused.
                                                     if (!c) Refuse(At(kat, "color"), "is missing");
                                                     key.color = ColorValue(*c, At(kat, "color"));
                                                     key.curve = ReadCurve(kj, kat);
                                                 });
                for (const auto& k : t.attachment) lastKey = std::max(lastKey, k.time);
                for (const auto& k : t.color) lastKey = std::max(lastKey, k.time);
                a.slots.push_back(std::move(t));
            }
        }
        if (const Json* events = Member(j, "events")) {
            // Several events may share one time; they keep the order of the file.
            a.events = ReadKeys<EventKey>(*events, At(at, "events"), {"time", "name"},
                                          [&](const Json& k, const std::string& kat, EventKey& key) {
                                              std::string n = RequiredName(k, kat, "name");
                                              key.event = data.FindEvent(n);
                                              if (key.event < 0) Refuse(At(kat, "name"), "unknown event " + Quoted(n) + " (not in \"events\")");
                                          });
            for (const auto& k : a.events) lastKey = std::max(lastKey, k.time);
        }
        // With the last bone key at 0.8 and an event at 1.2, the default duration is 1.2. A given
        // 1.5 leaves a tail after the last key, and a given 1.0 is refused because the event would
        // lie beyond the end.
        a.duration = Number(j, at, "duration", lastKey, 0, kMaxDuration);
        if (a.duration < lastKey) Refuse(At(at, "duration"), "is shorter than the last key");
        // Comes last, once all timelines are in place, and is given the full counts of bones and
        // slots.
        a.Finish(static_cast<int>(data.bones.size()), static_cast<int>(data.slots.size()));
        return a;
    }

    void Animations(const Json& j) {
        ExpectObject(j, "animations");
        if (j.size() > kMaxAnimations) Refuse("animations", "has more than " + std::to_string(kMaxAnimations) + " animations");
        // The count was checked just above, so this reserves room for at most kMaxAnimations.
        data.animations.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string at = At("animations", it.key());
            CheckName(it.key(), at);
            data.animations.push_back(ReadAnimation(it.key(), it.value(), at));
        }
    }

    // Reads the sections in the order they depend on each other, whatever their order in the file:
    // bones, slots, events, skins, then the names that refer to them, and animations last. Moving
    // a call up would make valid names look unknown.
    void All(const Json& root) {
        ExpectObject(root, "(top)");
        CheckKeys(root, "", {"format", "name", "bones", "slots", "skins", "skin", "events", "aimBone", "animations"});
        // The field may be left out; when it is there, only 1 is accepted.
        if (const Json* f = Member(root, "format"))
            if (NumberValue(*f, "format", 1, 1) != 1) Refuse("format", "must be 1");
        if (const Json* n = Member(root, "name")) data.name = NameValue(*n, "name");
        const Json* bones = Member(root, "bones");
        if (!bones) Refuse("bones", "is missing");
        Bones(*bones);
        if (const Json* s = Member(root, "slots")) Slots(*s);
        if (const Json* e = Member(root, "events")) Events(*e);
        if (const Json* s = Member(root, "skins")) Skins(*s);
        CheckSetupAttachments();
        // "skin" names the one a new skeleton wears, "skins" holds them all. Without this field
        // setupSkin stays empty.
        if (const Json* s = Member(root, "skin")) {
            data.setupSkin = NameValue(*s, "skin");
            if (!data.FindSkin(data.setupSkin)) Refuse("skin", "unknown skin " + Quoted(data.setupSkin));
        }
        // Without the field, aimBone keeps its -1, meaning that the figure has none.
        if (const Json* a = Member(root, "aimBone")) {
            std::string name = NameValue(*a, "aimBone");
            data.aimBone = data.FindBone(name);
            if (data.aimBone < 0) Refuse("aimBone", "unknown bone " + Quoted(name));
        }
        if (const Json* a = Member(root, "animations")) Animations(*a);
    }
};

// ---- writing ----

// Skeletons keep four decimals (bone lengths and key times need them).
Json Num(float v) { return shapejson::Num(v, 4); }
Json WriteShape(const VectorShape& s) { return shapejson::WriteShape(s, 4); }


Json WriteShapes(const std::vector<VectorShape>& shapes) {
    Json j = Json::array();
    for (const VectorShape& s : shapes) j.push_back(WriteShape(s));
    return j;
}

// Mirrors ReadCurve: a linear curve adds no field, since a missing one is read as linear, and a
// bezier is written in the order x1, y1, x2, y2.
void WriteCurve(Json& key, const KeyCurve& c) {
    switch (c.type) {
        case KeyCurve::Type::Linear: break;
        case KeyCurve::Type::Stepped: key["curve"] = "stepped"; break;
        case KeyCurve::Type::EaseInOut: key["curve"] = "easeInOut"; break;
        case KeyCurve::Type::Bezier: key["curve"] = Json::array({Num(c.cx1), Num(c.cy1), Num(c.cx2), Num(c.cy2)}); break;
    }
}

// The reverse of ReadAnimation. Indexes go straight into the lists of data without a check, so
// they must be valid there, as they are after a successful Read.
Json WriteAnimation(const SkeletonData& data, const Animation& a) {
    Json j = Json::object();
    // Written even when it equals the last key, so a tail after the last key is not lost.
    j["duration"] = Num(a.duration);
    if (!a.bones.empty()) {
        Json bones = Json::object();
        for (const BoneTimeline& t : a.bones) {
            Json tj = Json::object();
            if (!t.rotate.empty()) {
                Json keys = Json::array();
                for (const RotateKey& k : t.rotate) {
                    Json kj{{"time", Num(k.time)}, {"angle", Num(k.angle)}};
                    WriteCurve(kj, k.curve);
                    keys.push_back(std::move(kj));
                }
                tj["rotate"] = std::move(keys);
            }
            auto vectors = [&](const char* field, const std::vector<VectorKey>& keys) {
                // An empty track gets no field, which reads back as an empty list.
                if (keys.empty()) return;
                Json kjs = Json::array();
                for (const VectorKey& k : keys) {
                    Json kj{{"time", Num(k.time)}, {"x", Num(k.x)}, {"y", Num(k.y)}};
                    WriteCurve(kj, k.curve);
                    kjs.push_back(std::move(kj));
                }
                tj[field] = std::move(kjs);
            };
            vectors("translate", t.translate);
            vectors("scale", t.scale);
            // Bones are keyed by name, so an animation must hold one timeline per bone; of two for
            // the same bone only the later would be kept. The same goes for slots below.
            bones[data.bones[static_cast<size_t>(t.bone)].name] = std::move(tj);
        }
        j["bones"] = std::move(bones);
    }
    if (!a.slots.empty()) {
        Json slots = Json::object();
        for (const SlotTimeline& t : a.slots) {
            Json tj = Json::object();
            if (!t.attachment.empty()) {
                Json keys = Json::array();
                for (const AttachmentKey& k : t.attachment)
                    keys.push_back(Json{{"time", Num(k.time)}, {"name", k.name.empty() ? Json(nullptr) : Json(k.name)}});
                tj["attachment"] = std::move(keys);
            }
            if (!t.color.empty()) {
                Json keys = Json::array();
                for (const ColorKey& k : t.color) {
                    Json kj{{"time", Num(k.time)}, {"color", Hex(k.color)}};
                    WriteCurve(kj, k.curve);
                    keys.push_back(std::move(kj));
                }
                tj["color"] = std::move(keys);
            }
            slots[data.slots[static_cast<size_t>(t.slot)].name] = std::move(tj);
        }
        j["slots"] = std::move(slots);
    }
    if (!a.events.empty()) {
        Json events = Json::array();
        for (const EventKey& k : a.events)
            events.push_back(Json{{"time", Num(k.time)}, {"name", data.events[static_cast<size_t>(k.event)]}});
        j["events"] = std::move(events);
    }
    return j;
}

}  // namespace

// The callback fills the data in place. When the parse or a rule fails, this only reference to it
// goes away and the caller sees just null and the error.
std::shared_ptr<SkeletonData> Read(std::string_view text, std::string_view source, std::string& error) {
    auto data = std::make_shared<SkeletonData>();
    if (!ParseBounded(text, source, kMaxFileBytes, kMaxDepth, error, [&](const Json& root) { Reader{*data}.All(root); }))
        return nullptr;
    return data;
}

// A file that cannot be read within the size limit gives null before any parsing, with the error
// passed to ReadBoundedFile.
std::shared_ptr<SkeletonData> ReadFile(const std::filesystem::path& path, std::string& error) {
    auto text = ReadBoundedFile(path, kMaxFileBytes, error);
    return text ? Read(*text, path.string(), error) : nullptr;
}

// Follows the same steps as Read, but the attachments belong to no slot, so there are no names to
// resolve and the shapes are read directly. Here "attachments" is required, though it may be an
// empty object.
std::shared_ptr<AttachmentSet> ReadAttachments(std::string_view text, std::string_view source, std::string& error) {
    auto set = std::make_shared<AttachmentSet>();
    bool ok = ParseBounded(text, source, kMaxFileBytes, kMaxDepth, error, [&](const Json& root) {
        ExpectObject(root, "(top)");
        CheckKeys(root, "", {"format", "attachments"});
        if (const Json* f = Member(root, "format"))
            if (NumberValue(*f, "format", 1, 1) != 1) Refuse("format", "must be 1");
        const Json* all = Member(root, "attachments");
        if (!all) Refuse("attachments", "is missing");
        ExpectObject(*all, "attachments");
        if (all->size() > kMaxLooseAttachments) Refuse("attachments", "has more than " + std::to_string(kMaxLooseAttachments) + " entries");
        for (auto it = all->begin(); it != all->end(); ++it) {
            std::string at = At("attachments", it.key());
            CheckName(it.key(), at);
            // The name is stored twice, as the key and inside the attachment, just as Skin::Add
            // does.
            set->attachments.insert_or_assign(it.key(), Attachment{it.key(), ReadShapes(it.value(), at)});
        }
    });
    return ok ? set : nullptr;
}

std::shared_ptr<AttachmentSet> ReadAttachmentsFile(const std::filesystem::path& path, std::string& error) {
    auto text = ReadBoundedFile(path, kMaxFileBytes, error);
    return text ? ReadAttachments(*text, path.string(), error) : nullptr;
}

// Expects data as Read leaves it: valid indexes and unique names. It does no checks of its own.
std::string Write(const SkeletonData& data) {
    Json root = Json::object();
    root["format"] = 1;
    root["name"] = data.name;
    Json bones = Json::array();
    for (const BoneData& b : data.bones) {
        Json j{{"name", b.name}};
        // The root gets no parent field, which is how Bones recognises it. The others are written
        // in list order, so parents still come before their children.
        if (b.parent >= 0) j["parent"] = data.bones[static_cast<size_t>(b.parent)].name;
        // Fields equal to the reader's default are left out: 0 here, 1 for scale. The test is on
        // the exact value, before Num rounds it, so 0.00001 is still written, as 0.
        if (b.length != 0) j["length"] = Num(b.length);
        if (b.x != 0) j["x"] = Num(b.x);
        if (b.y != 0) j["y"] = Num(b.y);
        if (b.rotation != 0) j["rotation"] = Num(b.rotation);
        if (b.scaleX != 1) j["scaleX"] = Num(b.scaleX);
        if (b.scaleY != 1) j["scaleY"] = Num(b.scaleY);
        bones.push_back(std::move(j));
    }
    root["bones"] = std::move(bones);
    Json slots = Json::array();
    for (const SlotData& s : data.slots) {
        Json j{{"name", s.name}, {"bone", data.bones[static_cast<size_t>(s.bone)].name}};
        if (!s.attachment.empty()) j["attachment"] = s.attachment;
        // White is what Slots assumes when the field is missing.
        if (!(s.color == Color::White())) j["color"] = Hex(s.color);
        slots.push_back(std::move(j));
    }
    root["slots"] = std::move(slots);
    root["events"] = data.events;
    // An empty setupSkin is expressed by leaving the field out, because the reader looks up any
    // name that is given.
    if (!data.setupSkin.empty()) root["skin"] = data.setupSkin;
    if (data.aimBone >= 0) root["aimBone"] = data.bones[static_cast<size_t>(data.aimBone)].name;
    Json skins = Json::object();
    for (const Skin& skin : data.skins) {
        Json sj = Json::object();
        for (size_t slot = 0; slot < skin.slots().size(); ++slot) {
            // Maps left empty below a higher slot are skipped. The index still matches data.slots,
            // since the loop counts them.
            if (skin.slots()[slot].empty()) continue;
            Json aj = Json::object();
            for (const auto& [name, a] : skin.slots()[slot]) aj[name] = WriteShapes(a.shapes);
            sj[data.slots[slot].name] = std::move(aj);
        }
        skins[skin.name] = std::move(sj);
    }
    root["skins"] = std::move(skins);
    Json animations = Json::object();
    for (const Animation& a : data.animations) animations[a.name] = WriteAnimation(data, a);
    root["animations"] = std::move(animations);
    // Indents by one space per level and ends the text with a newline.
    return root.dump(1) + "\n";
}

// Writes the form ReadAttachments accepts. The name comes from the map key, not from the
// attachment's own name field.
std::string WriteAttachments(const AttachmentSet& set) {
    Json all = Json::object();
    for (const auto& [name, a] : set.attachments) all[name] = WriteShapes(a.shapes);
    Json root{{"format", 1}, {"attachments", std::move(all)}};
    return root.dump(1) + "\n";
}

}  // namespace engine::SkeletonJson
