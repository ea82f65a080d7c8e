/*
 * Reads the parts of a level file into records and reports what is wrong with them. Small readers
 * for points, sizes, choices and lists are combined into readers for whole records, which pass the
 * path of the current object down so that an error can name its place. Most checks report through
 * the shared DataReader and carry on, so one pass can collect several errors. Optional fields that
 * are absent leave the record's default in place. CrossCheck comes last, on a filled LevelRecord,
 * because it compares records with one another.
 */
#pragma once
// The reader of level files: DataReader plus the shapes level files use (points, sizes, lists of
// records, names from a fixed set) and the records both kinds of level share (geometry, figures,
// tanks, weights). Errors read "file: path.to.field: message".
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "game/levelflow/LevelFile.h"
#include "game/player/AnimName.h"
#include "game/scene/DataReader.h"

namespace levelfile {

using json = nlohmann::json;

// Bounds that keep a hand-edited file from building something absurd.
constexpr float kCoord = 100000;
// Upper limit for the start times, end times, delays and durations in the file.
constexpr float kTime = 600;
constexpr float kSpeed = 1000;
// Limits impulses on each axis, and also the explosion forces and deadGainVelocity.
constexpr float kForce = 10000;
// Used in both directions, for the start angle as well as the aim speed.
constexpr float kAngle = 3600;
constexpr size_t kMaxObjects = 256;
// Limits the timed lists and the boss schedules, and so also bossTriggerIndex, which may go up to
// 127.
constexpr size_t kMaxRecords = 128;
constexpr size_t kMaxPoints = 64;
constexpr int kGeometryOrder = 2;  // above the weather backdrop, below the figures

// The order follows BGEffect, which starts at None = -1, so Enum needs -1 as its `first` here:
// "Rain" is at place 2 and gives 1, which is BGEffect::Rain.
constexpr std::array<std::string_view, 4> kBGEffects = {"None", "Moon", "Rain", "Snow"};
// Same order as GroundLook, whose values start at 0; a new look goes at the same place in both.
constexpr std::array<std::string_view, 6> kGroundLooks = {"earth", "grass", "snow", "stone", "sand", "asphalt"};
// Trigger turns the place in this list straight into an ActionType, so a name put in the middle
// shifts the meaning of those after it.
constexpr std::array<std::string_view, 6> kActionTypes = {"None", "Move", "Tracking", "Force", "Reload", "ForceTime"};
constexpr std::array<std::string_view, 3> kGroundTags = {"Ground", "Metal", "DeactiveZone"};
constexpr std::array<std::string_view, 3> kShapes = {"box", "polygon", "edge"};

// An empty `where` stands for the top of the file and adds no leading dot.
inline std::string At(std::string_view where, std::string_view field) {
    return where.empty() ? std::string(field) : std::string(where) + "." + std::string(field);
}
// Path of a list element: an empty `where`, "ActionTriggers" and 2 give "ActionTriggers[2]", and
// passing that on with "name" gives "ActionTriggers[2].name".
inline std::string At(std::string_view where, std::string_view field, size_t i) {
    return engine::Format("{0}[{1}]", At(where, field), i);
}

// Builds the message from the same list that the check uses, so the two cannot drift apart. For
// kShapes it reads: expected one of "box", "polygon", "edge".
template <size_t N>
std::string OneOf(const std::array<std::string_view, N>& names) {
    std::string s = "expected one of";
    for (size_t i = 0; i < N; ++i) s += (i ? ", \"" : " \"") + std::string(names[i]) + "\"";
    return s;
}

// DataReader plus the shapes our level files use: points, lists of records, names from a fixed set.
class LevelReader {
public:
    LevelReader(const std::filesystem::path& folder, const std::string& name) : r(folder, name) {}

    // Errors from the methods below are gathered here through Fail, which does not leave the
    // calling method; a method that must stop after an error returns by itself.
    DataReader r;

    void Read(const json& o, std::string_view w, std::string_view f, int& out, bool req, int min, int max) {
        r.Read(o, w, f, out, req, min, max);
    }
    void Read(const json& o, std::string_view w, std::string_view f, float& out, bool req, float min, float max) {
        r.Read(o, w, f, out, req, min, max);
    }
    // Flags are never required, so a record's own default decides what an absent flag means.
    void Read(const json& o, std::string_view w, std::string_view f, bool& out) { r.Read(o, w, f, out, false); }

    // The length is tested only when the member is there and is a string; otherwise the required
    // read above it has the error to report, and a second message would add nothing.
    void Name(const json& o, std::string_view w, std::string& out) {
        r.Read(o, w, "name", out, true);
        if (o.contains("name") && o["name"].is_string() && (out.empty() || out.size() > 64))
            r.Fail(At(w, "name"), "expected a name of 1 to 64 characters");
    }

    // Writes `out` only when the whole point is valid, and the answer tells the caller whether
    // that happened.
    bool Point(const json& v, const std::string& where, engine::Vector2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            r.Fail(where, "expected a point [x, y]");
            return false;
        }
        const double x = v[0].get<double>(), y = v[1].get<double>();
        // The range is tested on the doubles, before they are narrowed to float. Written as a
        // negated "within range", the test would refuse NaN too, as NaN fails every comparison.
        if (!(std::fabs(x) <= kCoord && std::fabs(y) <= kCoord)) {
            r.Fail(where, engine::Format("expected coordinates from -{0} to {0}", kCoord));
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    // An absent optional point leaves `out` as it was, so the record's default stands.
    void Point(const json& o, std::string_view w, std::string_view f, engine::Vector2& out, bool req) {
        auto it = o.find(f);
        if (it == o.end()) {
            if (req) r.Fail(At(w, f), "missing");
            return;
        }
        Point(*it, At(w, f), out);
    }
    // A size: both parts above zero.
    void Size(const json& o, std::string_view w, std::string_view f, engine::Vector2& out, bool req) {
        // Reads into a copy, so that a point with good coordinates but a bad size, such as [3, 0],
        // never reaches the record.
        engine::Vector2 v = out;
        auto it = o.find(f);
        if (it == o.end()) {
            if (req) r.Fail(At(w, f), "missing");
            return;
        }
        if (!Point(*it, At(w, f), v)) return;
        if (!(v.x > 0 && v.y > 0)) {
            r.Fail(At(w, f), "expected a width and height above 0");
            return;
        }
        out = v;
    }
    // With `min` 0 an empty list is accepted; a caller that needs points under some condition has
    // to test for that itself, as Trigger does for Tracking.
    void Points(const json& o, std::string_view w, std::string_view f, std::vector<engine::Vector2>& out,
                size_t min, bool req) {
        const json* list = r.Member(o, w, f, true, req);
        if (!list) return;
        // Tested before `out` is cleared, so a list of the wrong length leaves the earlier
        // contents alone.
        if (list->size() < min || list->size() > kMaxPoints) {
            r.Fail(At(w, f), engine::Format("expected {0} to {1} points", min, kMaxPoints));
            return;
        }
        out.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            engine::Vector2 p;
            // A bad point is reported and left out, so `out` can be shorter than the list; the
            // error path still uses the index in the file.
            if (Point((*list)[i], At(w, f, i), p)) out.push_back(p);
        }
    }

    template <size_t N>
    void Choice(const json& o, std::string_view w, std::string_view f, std::string& out, bool req,
                const std::array<std::string_view, N>& names) {
        auto it = o.find(f);
        if (it == o.end()) {
            if (req) r.Fail(At(w, f), "missing");
            return;
        }
        // The match is exact, including upper and lower case: "box" is a shape and "Box" is not.
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        if (!it->is_string() || std::find(names.begin(), names.end(), it->get<std::string>()) == names.end()) {
            r.Fail(At(w, f), OneOf(names));
            return;
        }
        out = it->get<std::string>();
    }
    // An animation name of the figures' skeletons.
    void Anim(const json& o, std::string_view w, std::string_view f, std::string& out, bool req) {
        auto it = o.find(f);
        if (it == o.end()) {
            if (req) r.Fail(At(w, f), "missing");
            return;
        }
        // AnimNameFrom is used only to test that the name is known; the record keeps the text
        // itself.
        if (!it->is_string() || !AnimNameFrom(it->get<std::string>())) {
            r.Fail(At(w, f), "expected an animation name such as \"idle\", \"run\" or \"shoot\"");
            return;
        }
        out = it->get<std::string>();
    }

    template <class E, size_t N>
    void Enum(const json& o, std::string_view w, std::string_view f, E& out, int first,
              const std::array<std::string_view, N>& names) {
        std::string s;
        Choice(o, w, f, s, false, names);
        // Empty means that the member was absent or Choice has refused it; in both cases `out`
        // keeps its value.
        if (s.empty()) return;
        // The enum value is `first` plus the place in the list, so the list must have the enum's
        // order without gaps. "Snow" in kBGEffects is at place 3, and with `first` -1 gives 2,
        // BGEffect::Snow.
        out = static_cast<E>(first + (std::find(names.begin(), names.end(), s) - names.begin()));
    }

    // Every element of the list `f` is an object read by `read(element, itsPath, record)`.
    template <class T, class F>
    void List(const json& o, std::string_view w, std::string_view f, std::vector<T>& out, size_t max, bool req,
              F&& read) {
        const json* list = r.Member(o, w, f, true, req);
        if (!list) return;
        // An oversized list is refused as a whole, before `out` is cleared or an element is read.
        if (list->size() > max) {
            r.Fail(At(w, f), engine::Format("expected at most {0} entries", max));
            return;
        }
        out.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = At(w, f, i);
            if (!(*list)[i].is_object()) {
                r.Fail(where, "expected an object");
                // The skipped element gets no record, so after an error the places in `out` may no
                // longer match those in the file.
                continue;
            }
            // The record is added with its defaults and then filled in place. `read` gets a
            // reference into `out`, so it must not add to this same vector, which could move the
            // record; nested lists are vectors of their own.
            out.emplace_back();
            read((*list)[i], where, out.back());
        }
    }

    // A misspelt member would silently keep its default: every member must be one of `known`.
    void Only(const json& o, std::string_view w, std::initializer_list<std::string_view> known) {
        // The lists given to this method must grow with the format: a field that a reader below
        // starts to read is refused as unknown until its name is added there too.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                r.Fail(At(w, it.key()), "unknown member");
    }

    // Times of one window: the end not before the start.
    void Window(std::string_view w, std::string_view endField, float start, float end) {
        // A window of no length passes: 5 to 5 is accepted, 5 to 4.9 is not.
        if (end < start) r.Fail(At(w, endField), "ends before it starts");
    }

    void ForceTimes(const json& o, const std::string& w, std::vector<ForceTime>& out) {
        List(o, w, "forceTimes", out, kMaxRecords, false, [&](const json& e, const std::string& p, ForceTime& t) {
            Only(e, p, {"doForce", "startTime", "force"});
            Read(e, p, "doForce", t.doForce);
            Read(e, p, "startTime", t.startTime, true, 0, kTime);
            Point(e, p, "force", t.force, true);
            // Point alone lets coordinates through up to kCoord, so the tighter limit is tested
            // here: [0, 20000] is a valid point but too strong an impulse.
            if (std::fabs(t.force.x) > kForce || std::fabs(t.force.y) > kForce)
                r.Fail(At(p, "force"), engine::Format("expected an impulse from -{0} to {0}", kForce));
        });
    }
    void SlowMotionTimes(const json& o, const std::string& w, std::vector<SlowMotionTime>& out) {
        List(o, w, "slowMotionTimes", out, kMaxRecords, false,
             [&](const json& e, const std::string& p, SlowMotionTime& t) {
                 Only(e, p, {"doSlowMotion", "startSlowMotionTime", "startSlowMotionValue",
                             "increaseSlowMotionEffectSpeed", "targetSlowMotionEffect", "endSlowMotionTime",
                             "decreaseSlowMotionEffectSpeed"});
                 Read(e, p, "doSlowMotion", t.doSlowMotion);
                 Read(e, p, "startSlowMotionTime", t.startSlowMotionTime, false, 0, kTime);
                 Read(e, p, "startSlowMotionValue", t.startSlowMotionValue, false, 0.01f, 1);
                 Read(e, p, "increaseSlowMotionEffectSpeed", t.increaseSlowMotionEffectSpeed, false, 0.001f, 100);
                 Read(e, p, "targetSlowMotionEffect", t.targetSlowMotionEffect, false, 0.01f, 1);
                 Read(e, p, "endSlowMotionTime", t.endSlowMotionTime, false, 0, kTime);
                 Read(e, p, "decreaseSlowMotionEffectSpeed", t.decreaseSlowMotionEffectSpeed, false, 0.001f, 100);
                 // Both times are optional, so the window is tested on the values after reading. A
                 // file that gives only one of them is compared against the default of the other.
                 Window(p, "endSlowMotionTime", t.startSlowMotionTime, t.endSlowMotionTime);
             });
    }
    // The field name is a parameter because enemies keep this list as "animTimes" and action
    // triggers as "actionAnimTimes".
    void AnimTimes(const json& o, const std::string& w, std::string_view f, std::vector<AnimTime>& out) {
        List(o, w, f, out, kMaxRecords, false, [&](const json& e, const std::string& p, AnimTime& t) {
            Only(e, p, {"doAnim", "shootAnim", "startAnimTime", "animName", "loop", "animTimeScale",
                        "doNextAnimWhenComplete", "countToDoNextAnim"});
            Read(e, p, "doAnim", t.doAnim);
            Read(e, p, "shootAnim", t.shootAnim);
            Read(e, p, "startAnimTime", t.startAnimTime, true, 0, kTime);
            // Required, so an entry with doAnim false still has to name a known animation.
            Anim(e, p, "animName", t.animName, true);
            Read(e, p, "loop", t.loop);
            Read(e, p, "animTimeScale", t.animTimeScale, false, 0.01f, 100);
            Read(e, p, "doNextAnimWhenComplete", t.doNextAnimWhenComplete);
            Read(e, p, "countToDoNextAnim", t.countToDoNextAnim, false, 0, 1000);
        });
    }
    // Shared by action triggers, enemies and the single schedules of the boss, so a change to the
    // format here reaches all three.
    void AimTimes(const json& o, const std::string& w, std::vector<AimTime>& out) {
        List(o, w, "aimTimes", out, kMaxRecords, false, [&](const json& e, const std::string& p, AimTime& t) {
            Only(e, p, {"doAim", "drawAimLine", "startTime", "endTime", "useLastAngle", "startAngle", "aimSpeed"});
            Read(e, p, "doAim", t.doAim);
            Read(e, p, "drawAimLine", t.drawAimLine);
            Read(e, p, "startTime", t.startTime, true, 0, kTime);
            Read(e, p, "endTime", t.endTime, true, 0, kTime);
            Read(e, p, "useLastAngle", t.useLastAngle);
            Read(e, p, "startAngle", t.startAngle, false, -kAngle, kAngle);
            Read(e, p, "aimSpeed", t.aimSpeed, false, -kAngle, kAngle);
            // Both times are required here, unlike those of slow motion, so the window normally
            // compares two authored values.
            Window(p, "endTime", t.startTime, t.endTime);
        });
    }
    void FlipTimes(const json& o, const std::string& w, std::vector<FlipTime>& out) {
        List(o, w, "flipTimes", out, kMaxRecords, false, [&](const json& e, const std::string& p, FlipTime& t) {
            Only(e, p, {"doFlip", "startFlipTime", "isFlip"});
            Read(e, p, "doFlip", t.doFlip);
            Read(e, p, "startFlipTime", t.startFlipTime, true, 0, kTime);
            Read(e, p, "isFlip", t.isFlip);
        });
    }
    // Reads the shots of an enemy, or of one boss schedule under the name "bossFireTime". Both the
    // object and its list may be absent, which leaves `out` at its defaults.
    void FireTime(const json& o, const std::string& w, std::string_view f, EnemyFireTime& out) {
        const json* e = r.Member(o, w, f, false, false);
        if (!e) return;
        const std::string p = At(w, f);
        Only(*e, p, {"doFire", "fireTimes"});
        Read(*e, p, "doFire", out.doFire);
        // List reads only objects, and these entries are plain numbers, so the count and each
        // element are checked by hand.
        const json* list = r.Member(*e, p, "fireTimes", true, false);
        if (!list) return;
        if (list->size() > kMaxRecords) {
            r.Fail(At(p, "fireTimes"), engine::Format("expected at most {0} entries", kMaxRecords));
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const json& t = (*list)[i];
            // A value that is not a number becomes NaN, which fails the range test below, so one
            // message covers both a wrong type and a wrong range.
            const double d = t.is_number() ? t.get<double>() : NAN;
            if (!(d >= 0 && d <= kTime)) {
                r.Fail(At(p, "fireTimes", i), engine::Format("expected a number from 0 to {0}", kTime));
                continue;
            }
            // Compared with the last time kept. A time out of order is reported but still added,
            // so [1, 3, 2, 2.5] gives one error, at the 2, and 2.5 is then measured against 2.
            if (!out.fireTimes.empty() && d < out.fireTimes.back())
                r.Fail(At(p, "fireTimes", i), "expected times in ascending order");
            out.fireTimes.push_back(static_cast<float>(d));
        }
    }

    // Used for ordinary enemies and for the boss; `boss` decides whether the schedules in
    // bossAimAndFireTimes are required or refused.
    void Enemy(const json& e, const std::string& p, EnemyRecord& out, bool boss) {
        Only(e, p, {"name", "position", "isFlip", "maxHealth", "deadGainVelocity", "minExplosionForce",
                    "maxExplosionForce", "colliderAnim", "animTimes", "aimTimes", "enemyFireTime", "balloon",
                    "bossAimAndFireTimes"});
        Name(e, p, out.name);
        Point(e, p, "position", out.position, true);
        Read(e, p, "isFlip", out.isFlip);
        Read(e, p, "maxHealth", out.maxHealth, false, 1, 100000);
        Read(e, p, "deadGainVelocity", out.deadGainVelocity, false, 0, kForce);
        Read(e, p, "minExplosionForce", out.minExplosionForce, false, 0, kForce);
        Read(e, p, "maxExplosionForce", out.maxExplosionForce, false, 0, kForce);
        // Tested on the values after reading, so defaults take part: a file that sets only
        // minExplosionForce to 2 is refused, because the default maximum is 1.5.
        if (out.maxExplosionForce < out.minExplosionForce)
            r.Fail(At(p, "maxExplosionForce"), "expected at least minExplosionForce");
        Anim(e, p, "colliderAnim", out.colliderAnim, false);
        AnimTimes(e, p, "animTimes", out.animTimes);
        AimTimes(e, p, out.aimTimes);
        FireTime(e, p, "enemyFireTime", out.enemyFireTime);
        // The presence of the member is what gives the enemy a balloon. It must then have a
        // position, while the radius may stay at its default of 0.4.
        if (const json* b = r.Member(e, p, "balloon", false, false)) {
            const std::string bp = At(p, "balloon");
            // Has to come before the reads below, which write into the balloon.
            out.balloon.emplace();
            Only(*b, bp, {"position", "radius"});
            Point(*b, bp, "position", out.balloon->position, true);
            Read(*b, bp, "radius", out.balloon->radius, false, 0.05f, 10);
        }
        if (boss) {
            // The list is required for the boss but may be empty; CrossCheck later tests that the
            // indexes used by boss actions exist in it.
            List(e, p, "bossAimAndFireTimes", out.bossAimAndFireTimes, kMaxRecords, true,
                 [&](const json& s, const std::string& sp, BossAimAndFireTime& t) {
                     Only(s, sp, {"aimTimes", "bossFireTime"});
                     AimTimes(s, sp, t.aimTimes);
                     FireTime(s, sp, "bossFireTime", t.bossFireTime);
                 });
        } else if (e.contains("bossAimAndFireTimes")) {
            // Only has to let this name through for the boss's sake, so an ordinary enemy that
            // carries it is caught here, with a message that says why.
            r.Fail(At(p, "bossAimAndFireTimes"), "only the boss has boss schedules");
        }
    }

    // A hostage shares the flip, death and collider fields of an enemy but has no health,
    // schedules or balloon, so Only refuses those members here.
    void Hostage(const json& e, const std::string& p, HostageRecord& out) {
        Only(e, p, {"name", "position", "isFlip", "deadGainVelocity", "minExplosionForce",
                    "maxExplosionForce", "colliderAnim"});
        Name(e, p, out.name);
        Point(e, p, "position", out.position, true);
        Read(e, p, "isFlip", out.isFlip);
        Read(e, p, "deadGainVelocity", out.deadGainVelocity, false, 0, kForce);
        Read(e, p, "minExplosionForce", out.minExplosionForce, false, 0, kForce);
        Read(e, p, "maxExplosionForce", out.maxExplosionForce, false, 0, kForce);
        // As for enemies, a default can be one side of this test: a maximum of 0.2 alone fails
        // against the default minimum of 0.25.
        if (out.maxExplosionForce < out.minExplosionForce)
            r.Fail(At(p, "maxExplosionForce"), "expected at least minExplosionForce");
        Anim(e, p, "colliderAnim", out.colliderAnim, false);
    }

    // Fills one action point, including the settings inherited from ActionSettings and the figures
    // that belong to it. Tests that involve two fields stand after the reads of both, and links to
    // other triggers wait for CrossCheck.
    void Trigger(const json& e, const std::string& p, ActionTriggerRecord& t) {
        Only(e, p, {"name", "position", "size", "actionType", "allowDoActionWhenTrigger", "delayDoAction",
                    "delayDoActionTime", "durationDone", "actionDuration", "stopSlowMotionWhenDone",
                    "isFlipWhenPlayAction", "isFlipWhenActionDone", "nextActionTrigger", "doNextActionWhenDone",
                    "allowDoNextActionWhenTrigger", "allowDoAnyActionWhenTrigger", "stopMovingWhenPlayAction",
                    "modifyMoveSpeedWhenPlayAction", "moveSpeedWhenPlayAction", "startMovingWhenActionDone",
                    "modifyMoveSpeedWhenActionDone", "moveSpeedWhenActionDone", "destinationPositions",
                    "moveTrackingSpeed", "force", "forceTimes", "slowMotionTimes", "actionAnimTimes", "aimTimes",
                    "flipTimes", "Enemies", "Hostages", "bossTriggerIndex", "isBoss", "isTutorial", "tutorialTime"});
        Name(e, p, t.name);
        Point(e, p, "position", t.position, true);
        Size(e, p, "size", t.size, false);
        Enum(e, p, "actionType", t.actionType, 0, kActionTypes);
        Read(e, p, "allowDoActionWhenTrigger", t.allowDoActionWhenTrigger);
        Read(e, p, "delayDoAction", t.delayDoAction);
        Read(e, p, "delayDoActionTime", t.delayDoActionTime, false, 0, kTime);
        Read(e, p, "durationDone", t.durationDone);
        Read(e, p, "actionDuration", t.actionDuration, false, 0, kTime);
        Read(e, p, "stopSlowMotionWhenDone", t.stopSlowMotionWhenDone);
        Read(e, p, "isFlipWhenPlayAction", t.isFlipWhenPlayAction);
        Read(e, p, "isFlipWhenActionDone", t.isFlipWhenActionDone);
        // Only the type can be judged here, as the named trigger may stand later in the file;
        // CrossCheck looks the name up once the triggers are read.
        r.Read(e, p, "nextActionTrigger", t.nextActionTrigger, false);
        Read(e, p, "doNextActionWhenDone", t.doNextActionWhenDone);
        Read(e, p, "allowDoNextActionWhenTrigger", t.allowDoNextActionWhenTrigger);
        Read(e, p, "allowDoAnyActionWhenTrigger", t.allowDoAnyActionWhenTrigger);
        Read(e, p, "stopMovingWhenPlayAction", t.stopMovingWhenPlayAction);
        Read(e, p, "modifyMoveSpeedWhenPlayAction", t.modifyMoveSpeedWhenPlayAction);
        Read(e, p, "moveSpeedWhenPlayAction", t.moveSpeedWhenPlayAction, false, 0, kSpeed);
        Read(e, p, "startMovingWhenActionDone", t.startMovingWhenActionDone);
        Read(e, p, "modifyMoveSpeedWhenActionDone", t.modifyMoveSpeedWhenActionDone);
        Read(e, p, "moveSpeedWhenActionDone", t.moveSpeedWhenActionDone, false, 0, kSpeed);
        Points(e, p, "destinationPositions", t.destinationPositions, 0, false);
        // Needs actionType and the points to be read already. It also reports a Tracking action
        // whose points were all refused, since those never reach the list.
        if (t.actionType == ActionType::Tracking && t.destinationPositions.empty())
            r.Fail(At(p, "destinationPositions"), "a Tracking action needs at least one point");
        Read(e, p, "moveTrackingSpeed", t.moveTrackingSpeed, false, 0.01f, kSpeed);
        Point(e, p, "force", t.force, false);
        // The same limit on each axis as for the entries of forceTimes, as Point allows far larger
        // values.
        if (std::fabs(t.force.x) > kForce || std::fabs(t.force.y) > kForce)
            r.Fail(At(p, "force"), engine::Format("expected an impulse from -{0} to {0}", kForce));
        // A duration of 0 is within the range of the read above, and is refused only when
        // durationDone makes the action depend on it.
        if (t.durationDone && t.actionDuration <= 0)
            r.Fail(At(p, "actionDuration"), "an action that ends by duration needs a duration above 0");
        ForceTimes(e, p, t.forceTimes);
        SlowMotionTimes(e, p, t.slowMotionTimes);
        AnimTimes(e, p, "actionAnimTimes", t.actionAnimTimes);
        AimTimes(e, p, t.aimTimes);
        FlipTimes(e, p, t.flipTimes);
        // Passing false makes boss schedules an error for the enemies of an action point.
        List(e, p, "Enemies", t.enemies, kMaxObjects, false,
             [&](const json& x, const std::string& xp, EnemyRecord& en) { Enemy(x, xp, en, false); });
        List(e, p, "Hostages", t.hostages, kMaxObjects, false,
             [&](const json& x, const std::string& xp, HostageRecord& h) { Hostage(x, xp, h); });
        // Reads an index from 0 to 127. Whether the boss has a schedule for it is tested in
        // CrossCheck, and only for triggers with isBoss set.
        Read(e, p, "bossTriggerIndex", t.bossTriggerIndex, false, 0, static_cast<int>(kMaxRecords) - 1);
        Read(e, p, "isBoss", t.isBoss);
        Read(e, p, "isTutorial", t.isTutorial);
        Read(e, p, "tutorialTime", t.tutorialTime, false, 0, kTime);
    }

    // Reads a required marker from the top level of the file, hence the empty path. The flags
    // choose which members are allowed; pass `camera` only together with `area`, because the size
    // is read just when `area` is set.
    void Marker(const json& o, std::string_view field, MarkerRecord& out, bool area, bool camera) {
        const json* m = r.Member(o, "", field, false, true);
        if (!m) return;
        if (camera)
            Only(*m, field, {"position", "size", "cameraTarget"});
        else if (area)
            Only(*m, field, {"position", "size"});
        else
            Only(*m, field, {"position"});
        Point(*m, field, "position", out.position, true);
        if (area) Size(*m, field, "size", out.size, false);
        if (camera) Point(*m, field, "cameraTarget", out.cameraTarget, false);
    }
    // An absent marker leaves the optional empty, which for the camera limits means unlimited. One
    // that is present must have a position and may have nothing else.
    void OptionalMarker(const json& o, std::string_view field, std::optional<MarkerRecord>& out) {
        const json* m = r.Member(o, "", field, false, false);
        if (!m) return;
        out.emplace();
        Only(*m, field, {"position"});
        Point(*m, field, "position", out->position, true);
    }

    void Ground(const json& e, const std::string& p, GeometryRecord& g) {
        Only(e, p, {"name", "tag", "layer", "position", "rotation", "shape", "size", "points"});
        Name(e, p, g.name);
        Choice(e, p, "tag", g.tag, false, kGroundTags);
        Read(e, p, "layer", g.layer, false, 0, 31);
        Point(e, p, "position", g.position, true);
        Read(e, p, "rotation", g.rotation, false, -360, 360);
        // A record without a shape is a box.
        std::string shape = "box";
        Choice(e, p, "shape", shape, false, kShapes);
        if (shape == "box") {
            g.shape = GeometryShape::Box;
            // The size is required for a box although the record has a default, so a forgotten
            // size is an error and not a 1 by 1 block.
            Size(e, p, "size", g.size, true);
        } else if (shape == "polygon") {
            g.shape = GeometryShape::Polygon;
            // Three points are the fewest that enclose an area; an edge below needs only two, the
            // ends of a line.
            Points(e, p, "points", g.points, 3, true);
        } else {
            g.shape = GeometryShape::Edge;
            Points(e, p, "points", g.points, 2, true);
        }
    }

    void Tank(const json& e, const std::string& p, TankRecord& t) {
        Only(e, p, {"name", "position", "radius", "size", "targetLayers"});
        Name(e, p, t.name);
        Point(e, p, "position", t.position, true);
        // The reach of the blast has to be authored, while the body's own radius below may stay at
        // 0.6.
        Read(e, p, "radius", t.radius, true, 0.1f, 100);
        Read(e, p, "size", t.size, false, 0.05f, 10);
        if (const json* layers = r.Member(e, p, "targetLayers", true, false)) {
            // Reads no more than 32 entries, as many as there are layers from 0 to 31.
            for (size_t i = 0; i < layers->size() && i < 32; ++i) {
                const json& v = (*layers)[i];
                // The integer test comes first, so 1.5 or a string is refused before get is
                // called. The range is tested in 64 bits, so a huge number cannot wrap into a
                // valid layer when narrowed to int.
                if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                    r.Fail(At(p, "targetLayers", i), "expected a layer from 0 to 31");
                else
                    t.targetLayers.push_back(static_cast<int>(v.get<int64_t>()));
            }
        }
    }
    void Weight(const json& e, const std::string& p, WeightRecord& w) {
        Only(e, p, {"name", "position", "size", "lock", "joint"});
        Name(e, p, w.name);
        Point(e, p, "position", w.position, true);
        Size(e, p, "size", w.size, false);
        // The lock and the joint are both required objects. The null tests after each of them keep
        // a missing one from being dereferenced, and the rest of the weight is still checked.
        const json* lock = r.Member(e, p, "lock", false, true);
        if (lock) Only(*lock, At(p, "lock"), {"position"});
        if (lock) Point(*lock, At(p, "lock"), "position", w.lockPosition, true);
        const json* joint = r.Member(e, p, "joint", false, true);
        if (joint) Only(*joint, At(p, "joint"), {"distance"});
        if (joint) Read(*joint, At(p, "joint"), "distance", w.jointDistance, true, 0.05f, 1000);
    }

    void Props(const json& o, LevelRecord& level) {
        // The whole member is optional, and so is each of its two lists; a level without props
        // keeps both vectors empty.
        const json* props = r.Member(o, "", "Props", false, false);
        if (!props) return;
        Only(*props, "Props", {"Tanks", "Weights"});
        List(*props, "Props", "Tanks", level.tanks, kMaxObjects, false,
             [&](const json& e, const std::string& p, TankRecord& t) { Tank(e, p, t); });
        List(*props, "Props", "Weights", level.weights, kMaxObjects, false,
             [&](const json& e, const std::string& p, WeightRecord& w) { Weight(e, p, w); });
    }

    // What no single field shows: names, chains, order, the boss's schedules.
    void CrossCheck(const LevelRecord& level) {
        // The names are collected in a pass of their own, because a trigger may chain to one that
        // stands later in the list.
        std::set<std::string> names;
        for (size_t i = 0; i < level.actionTriggers.size(); ++i) {
            const ActionTriggerRecord& t = level.actionTriggers[i];
            // insert answers false in `second` when the name is already in the set, so the later
            // of two equal names gets the error. Empty names are passed over, since Name has
            // reported them already.
            if (!t.name.empty() && !names.insert(t.name).second)
                r.Fail(At(At("", "ActionTriggers", i), "name"), "another action trigger has this name");
        }
        for (size_t i = 0; i < level.actionTriggers.size(); ++i) {
            const ActionTriggerRecord& t = level.actionTriggers[i];
            const std::string p = At("", "ActionTriggers", i);
            if (!t.nextActionTrigger.empty()) {
                // Tested before the lookup, because a trigger's own name is in the set and would
                // pass as a valid target.
                if (t.nextActionTrigger == t.name)
                    r.Fail(At(p, "nextActionTrigger"), "an action cannot chain to itself");
                else if (!names.count(t.nextActionTrigger))
                    r.Fail(At(p, "nextActionTrigger"), "no action trigger named \"" + t.nextActionTrigger + "\"");
            }
            if (t.isBoss) {
                // The first branch must come before the second, which dereferences level.boss.
                // With three schedules the indexes 0 to 2 pass and 3 is refused.
                if (!level.isBoss || !level.boss)
                    r.Fail(At(p, "isBoss"), "a boss action needs a boss level with a Boss");
                else if (t.bossTriggerIndex >= static_cast<int>(level.boss->bossAimAndFireTimes.size()))
                    r.Fail(At(p, "bossTriggerIndex"), "the Boss has no schedule of this index");
            }
        }
        // Starts at 1 to compare each checkpoint with the one before it; equal x positions pass. A
        // restart deactivates the action triggers left of the chosen checkpoint, so the order of
        // the indexes has to follow the order in the level.
        for (size_t i = 1; i < level.checkpoints.size(); ++i)
            if (level.checkpoints[i].position.x < level.checkpoints[i - 1].position.x)
                r.Fail(At(At("", "CheckpointTriggers", i), "position"), "checkpoints go left to right");
        // LevelMap::OnCreate starts the boss only when isBoss is set, so a Boss without the flag
        // would never be started.
        if (level.boss && !level.isBoss) r.Fail("Boss", "a level with a Boss has isBoss true");
    }
};

}  // namespace levelfile
