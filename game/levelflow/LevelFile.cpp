#include "game/levelflow/LevelFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/levelflow/EndPosTrigger.h"
#include "game/levelflow/LevelMap.h"
#include "game/levelflow/ShopPosTrigger.h"
#include "game/levelflow/Tutorial.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/ExploseObstance.h"
#include "game/opponents/HostageController.h"
#include "game/opponents/OpponentPrefabs.h"
#include "game/player/AnimName.h"
#include "game/scene/DataReader.h"

using nlohmann::json;

namespace {

// Bounds that keep a hand-edited file from building something absurd.
constexpr float kCoord = 100000;
constexpr float kTime = 600;
constexpr float kSpeed = 1000;
constexpr float kForce = 10000;
constexpr float kAngle = 3600;
constexpr size_t kMaxObjects = 256;
constexpr size_t kMaxRecords = 128;
constexpr size_t kMaxPoints = 64;
constexpr int kGeometryOrder = 2;  // above the weather backdrop, below the figures
constexpr int kStandOrder = 10;    // booths and shops: in front of the ground, behind the figures
constexpr int kGlowOrder = 30;     // a booth's light shines over whoever stands at it

constexpr std::array<std::string_view, 4> kBGEffects = {"None", "Moon", "Rain", "Snow"};
constexpr std::array<std::string_view, 6> kActionTypes = {"None", "Move", "Tracking", "Force", "Reload", "ForceTime"};
constexpr std::array<std::string_view, 3> kGroundTags = {"Ground", "Metal", "DeactiveZone"};
constexpr std::array<std::string_view, 3> kShapes = {"box", "polygon", "edge"};

std::string At(std::string_view where, std::string_view field) {
    return where.empty() ? std::string(field) : std::string(where) + "." + std::string(field);
}
std::string At(std::string_view where, std::string_view field, size_t i) {
    return engine::Format("{0}[{1}]", At(where, field), i);
}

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

    DataReader r;

    void Read(const json& o, std::string_view w, std::string_view f, int& out, bool req, int min, int max) {
        r.Read(o, w, f, out, req, min, max);
    }
    void Read(const json& o, std::string_view w, std::string_view f, float& out, bool req, float min, float max) {
        r.Read(o, w, f, out, req, min, max);
    }
    void Read(const json& o, std::string_view w, std::string_view f, bool& out) { r.Read(o, w, f, out, false); }

    void Name(const json& o, std::string_view w, std::string& out) {
        r.Read(o, w, "name", out, true);
        if (o.contains("name") && o["name"].is_string() && (out.empty() || out.size() > 64))
            r.Fail(At(w, "name"), "expected a name of 1 to 64 characters");
    }

    bool Point(const json& v, const std::string& where, engine::Vector2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            r.Fail(where, "expected a point [x, y]");
            return false;
        }
        const double x = v[0].get<double>(), y = v[1].get<double>();
        if (!(std::fabs(x) <= kCoord && std::fabs(y) <= kCoord)) {
            r.Fail(where, engine::Format("expected coordinates from -{0} to {0}", kCoord));
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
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
    void Points(const json& o, std::string_view w, std::string_view f, std::vector<engine::Vector2>& out,
                size_t min, bool req) {
        const json* list = r.Member(o, w, f, true, req);
        if (!list) return;
        if (list->size() < min || list->size() > kMaxPoints) {
            r.Fail(At(w, f), engine::Format("expected {0} to {1} points", min, kMaxPoints));
            return;
        }
        out.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            engine::Vector2 p;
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
        if (s.empty()) return;
        out = static_cast<E>(first + (std::find(names.begin(), names.end(), s) - names.begin()));
    }

    // Every element of the list `f` is an object read by `read(element, itsPath, record)`.
    template <class T, class F>
    void List(const json& o, std::string_view w, std::string_view f, std::vector<T>& out, size_t max, bool req,
              F&& read) {
        const json* list = r.Member(o, w, f, true, req);
        if (!list) return;
        if (list->size() > max) {
            r.Fail(At(w, f), engine::Format("expected at most {0} entries", max));
            return;
        }
        out.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = At(w, f, i);
            if (!(*list)[i].is_object()) {
                r.Fail(where, "expected an object");
                continue;
            }
            out.emplace_back();
            read((*list)[i], where, out.back());
        }
    }

    // A misspelt member would silently keep its default: every member must be one of `known`.
    void Only(const json& o, std::string_view w, std::initializer_list<std::string_view> known) {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                r.Fail(At(w, it.key()), "unknown member");
    }

    // Times of one window: the end not before the start.
    void Window(std::string_view w, std::string_view endField, float start, float end) {
        if (end < start) r.Fail(At(w, endField), "ends before it starts");
    }

    void ForceTimes(const json& o, const std::string& w, std::vector<ForceTime>& out) {
        List(o, w, "forceTimes", out, kMaxRecords, false, [&](const json& e, const std::string& p, ForceTime& t) {
            Only(e, p, {"doForce", "startTime", "force"});
            Read(e, p, "doForce", t.doForce);
            Read(e, p, "startTime", t.startTime, true, 0, kTime);
            Point(e, p, "force", t.force, true);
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
                 Window(p, "endSlowMotionTime", t.startSlowMotionTime, t.endSlowMotionTime);
             });
    }
    void AnimTimes(const json& o, const std::string& w, std::string_view f, std::vector<AnimTime>& out) {
        List(o, w, f, out, kMaxRecords, false, [&](const json& e, const std::string& p, AnimTime& t) {
            Only(e, p, {"doAnim", "shootAnim", "startAnimTime", "animName", "loop", "animTimeScale",
                        "doNextAnimWhenComplete", "countToDoNextAnim"});
            Read(e, p, "doAnim", t.doAnim);
            Read(e, p, "shootAnim", t.shootAnim);
            Read(e, p, "startAnimTime", t.startAnimTime, true, 0, kTime);
            Anim(e, p, "animName", t.animName, true);
            Read(e, p, "loop", t.loop);
            Read(e, p, "animTimeScale", t.animTimeScale, false, 0.01f, 100);
            Read(e, p, "doNextAnimWhenComplete", t.doNextAnimWhenComplete);
            Read(e, p, "countToDoNextAnim", t.countToDoNextAnim, false, 0, 1000);
        });
    }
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
    void FireTime(const json& o, const std::string& w, std::string_view f, EnemyFireTime& out) {
        const json* e = r.Member(o, w, f, false, false);
        if (!e) return;
        const std::string p = At(w, f);
        Only(*e, p, {"doFire", "fireTimes"});
        Read(*e, p, "doFire", out.doFire);
        const json* list = r.Member(*e, p, "fireTimes", true, false);
        if (!list) return;
        if (list->size() > kMaxRecords) {
            r.Fail(At(p, "fireTimes"), engine::Format("expected at most {0} entries", kMaxRecords));
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const json& t = (*list)[i];
            const double d = t.is_number() ? t.get<double>() : NAN;
            if (!(d >= 0 && d <= kTime)) {
                r.Fail(At(p, "fireTimes", i), engine::Format("expected a number from 0 to {0}", kTime));
                continue;
            }
            if (!out.fireTimes.empty() && d < out.fireTimes.back())
                r.Fail(At(p, "fireTimes", i), "expected times in ascending order");
            out.fireTimes.push_back(static_cast<float>(d));
        }
    }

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
        if (out.maxExplosionForce < out.minExplosionForce)
            r.Fail(At(p, "maxExplosionForce"), "expected at least minExplosionForce");
        Anim(e, p, "colliderAnim", out.colliderAnim, false);
        AnimTimes(e, p, "animTimes", out.animTimes);
        AimTimes(e, p, out.aimTimes);
        FireTime(e, p, "enemyFireTime", out.enemyFireTime);
        if (const json* b = r.Member(e, p, "balloon", false, false)) {
            const std::string bp = At(p, "balloon");
            out.balloon.emplace();
            Only(*b, bp, {"position", "radius"});
            Point(*b, bp, "position", out.balloon->position, true);
            Read(*b, bp, "radius", out.balloon->radius, false, 0.05f, 10);
        }
        if (boss) {
            List(e, p, "bossAimAndFireTimes", out.bossAimAndFireTimes, kMaxRecords, true,
                 [&](const json& s, const std::string& sp, BossAimAndFireTime& t) {
                     Only(s, sp, {"aimTimes", "bossFireTime"});
                     AimTimes(s, sp, t.aimTimes);
                     FireTime(s, sp, "bossFireTime", t.bossFireTime);
                 });
        } else if (e.contains("bossAimAndFireTimes")) {
            r.Fail(At(p, "bossAimAndFireTimes"), "only the boss has boss schedules");
        }
    }

    void Hostage(const json& e, const std::string& p, HostageRecord& out) {
        Only(e, p, {"name", "position", "isFlip", "deadGainVelocity", "minExplosionForce",
                    "maxExplosionForce", "colliderAnim"});
        Name(e, p, out.name);
        Point(e, p, "position", out.position, true);
        Read(e, p, "isFlip", out.isFlip);
        Read(e, p, "deadGainVelocity", out.deadGainVelocity, false, 0, kForce);
        Read(e, p, "minExplosionForce", out.minExplosionForce, false, 0, kForce);
        Read(e, p, "maxExplosionForce", out.maxExplosionForce, false, 0, kForce);
        if (out.maxExplosionForce < out.minExplosionForce)
            r.Fail(At(p, "maxExplosionForce"), "expected at least minExplosionForce");
        Anim(e, p, "colliderAnim", out.colliderAnim, false);
    }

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
        if (t.actionType == ActionType::Tracking && t.destinationPositions.empty())
            r.Fail(At(p, "destinationPositions"), "a Tracking action needs at least one point");
        Read(e, p, "moveTrackingSpeed", t.moveTrackingSpeed, false, 0.01f, kSpeed);
        Point(e, p, "force", t.force, false);
        if (std::fabs(t.force.x) > kForce || std::fabs(t.force.y) > kForce)
            r.Fail(At(p, "force"), engine::Format("expected an impulse from -{0} to {0}", kForce));
        if (t.durationDone && t.actionDuration <= 0)
            r.Fail(At(p, "actionDuration"), "an action that ends by duration needs a duration above 0");
        ForceTimes(e, p, t.forceTimes);
        SlowMotionTimes(e, p, t.slowMotionTimes);
        AnimTimes(e, p, "actionAnimTimes", t.actionAnimTimes);
        AimTimes(e, p, t.aimTimes);
        FlipTimes(e, p, t.flipTimes);
        List(e, p, "Enemies", t.enemies, kMaxObjects, false,
             [&](const json& x, const std::string& xp, EnemyRecord& en) { Enemy(x, xp, en, false); });
        List(e, p, "Hostages", t.hostages, kMaxObjects, false,
             [&](const json& x, const std::string& xp, HostageRecord& h) { Hostage(x, xp, h); });
        Read(e, p, "bossTriggerIndex", t.bossTriggerIndex, false, 0, static_cast<int>(kMaxRecords) - 1);
        Read(e, p, "isBoss", t.isBoss);
        Read(e, p, "isTutorial", t.isTutorial);
        Read(e, p, "tutorialTime", t.tutorialTime, false, 0, kTime);
    }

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
        std::string shape = "box";
        Choice(e, p, "shape", shape, false, kShapes);
        if (shape == "box") {
            g.shape = GeometryShape::Box;
            Size(e, p, "size", g.size, true);
        } else if (shape == "polygon") {
            g.shape = GeometryShape::Polygon;
            Points(e, p, "points", g.points, 3, true);
        } else {
            g.shape = GeometryShape::Edge;
            Points(e, p, "points", g.points, 2, true);
        }
    }

    void Props(const json& o, LevelRecord& level) {
        const json* props = r.Member(o, "", "Props", false, false);
        if (!props) return;
        Only(*props, "Props", {"Tanks", "Weights"});
        List(*props, "Props", "Tanks", level.tanks, kMaxObjects, false,
             [&](const json& e, const std::string& p, TankRecord& t) {
                 Only(e, p, {"name", "position", "radius", "size", "targetLayers"});
                 Name(e, p, t.name);
                 Point(e, p, "position", t.position, true);
                 Read(e, p, "radius", t.radius, true, 0.1f, 100);
                 Read(e, p, "size", t.size, false, 0.05f, 10);
                 if (const json* layers = r.Member(e, p, "targetLayers", true, false)) {
                     for (size_t i = 0; i < layers->size() && i < 32; ++i) {
                         const json& v = (*layers)[i];
                         if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                             r.Fail(At(p, "targetLayers", i), "expected a layer from 0 to 31");
                         else
                             t.targetLayers.push_back(static_cast<int>(v.get<int64_t>()));
                     }
                 }
             });
        List(*props, "Props", "Weights", level.weights, kMaxObjects, false,
             [&](const json& e, const std::string& p, WeightRecord& w) {
                 Only(e, p, {"name", "position", "size", "lock", "joint"});
                 Name(e, p, w.name);
                 Point(e, p, "position", w.position, true);
                 Size(e, p, "size", w.size, false);
                 const json* lock = r.Member(e, p, "lock", false, true);
                 if (lock) Only(*lock, At(p, "lock"), {"position"});
                 if (lock) Point(*lock, At(p, "lock"), "position", w.lockPosition, true);
                 const json* joint = r.Member(e, p, "joint", false, true);
                 if (joint) Only(*joint, At(p, "joint"), {"distance"});
                 if (joint) Read(*joint, At(p, "joint"), "distance", w.jointDistance, true, 0.05f, 1000);
             });
    }

    // What no single field shows: names, chains, order, the boss's schedules.
    void CrossCheck(const LevelRecord& level) {
        std::set<std::string> names;
        for (size_t i = 0; i < level.actionTriggers.size(); ++i) {
            const ActionTriggerRecord& t = level.actionTriggers[i];
            if (!t.name.empty() && !names.insert(t.name).second)
                r.Fail(At(At("", "ActionTriggers", i), "name"), "another action trigger has this name");
        }
        for (size_t i = 0; i < level.actionTriggers.size(); ++i) {
            const ActionTriggerRecord& t = level.actionTriggers[i];
            const std::string p = At("", "ActionTriggers", i);
            if (!t.nextActionTrigger.empty()) {
                if (t.nextActionTrigger == t.name)
                    r.Fail(At(p, "nextActionTrigger"), "an action cannot chain to itself");
                else if (!names.count(t.nextActionTrigger))
                    r.Fail(At(p, "nextActionTrigger"), "no action trigger named \"" + t.nextActionTrigger + "\"");
            }
            if (t.isBoss) {
                if (!level.isBoss || !level.boss)
                    r.Fail(At(p, "isBoss"), "a boss action needs a boss level with a Boss");
                else if (t.bossTriggerIndex >= static_cast<int>(level.boss->bossAimAndFireTimes.size()))
                    r.Fail(At(p, "bossTriggerIndex"), "the Boss has no schedule of this index");
            }
        }
        for (size_t i = 1; i < level.checkpoints.size(); ++i)
            if (level.checkpoints[i].position.x < level.checkpoints[i - 1].position.x)
                r.Fail(At(At("", "CheckpointTriggers", i), "position"), "checkpoints go left to right");
        if (level.boss && !level.isBoss) r.Fail("Boss", "a level with a Boss has isBoss true");
    }
};

}  // namespace

const ActionTriggerRecord* LevelRecord::FindActionTrigger(std::string_view name) const {
    for (const ActionTriggerRecord& t : actionTriggers)
        if (t.name == name) return &t;
    return nullptr;
}

std::string LevelFile::FileName(int levelIndex) { return engine::Format("{0:000}.json", levelIndex); }

std::optional<LevelRecord> LevelFile::Load(const std::filesystem::path& folder, const std::string& name) {
    LevelReader lr(folder, name);
    DataReader& r = lr.r;
    if (!r.ok()) return std::nullopt;
    const json& o = r.root();
    LevelRecord level;
    level.file = name;
    level.dataFolder = folder;
    lr.Only(o, "", {"levelIndex", "level", "bGEffect", "isBoss", "StartPosition", "MinCamPosition", "MaxCamPosition",
                    "Grounds", "ActionTriggers", "CheckpointTriggers", "ShopPosition", "EndPosition", "Boss", "Props"});
    r.Read(o, "", "levelIndex", level.levelIndex, false, 0, 100000);
    r.Read(o, "", "level", level.level, false, 0, 100000);
    lr.Enum(o, "", "bGEffect", level.bGEffect, -1, kBGEffects);
    r.Read(o, "", "isBoss", level.isBoss, false);
    lr.Marker(o, "StartPosition", level.startPosition, false, false);
    lr.OptionalMarker(o, "MinCamPosition", level.minCamPosition);
    lr.OptionalMarker(o, "MaxCamPosition", level.maxCamPosition);
    lr.List(o, "", "Grounds", level.grounds, kMaxObjects, true,
            [&](const json& e, const std::string& p, GeometryRecord& g) { lr.Ground(e, p, g); });
    lr.List(o, "", "ActionTriggers", level.actionTriggers, kMaxObjects, true,
            [&](const json& e, const std::string& p, ActionTriggerRecord& t) { lr.Trigger(e, p, t); });
    lr.List(o, "", "CheckpointTriggers", level.checkpoints, kMaxObjects, true,
            [&](const json& e, const std::string& p, CheckpointRecord& c) {
                lr.Only(e, p, {"name", "position", "size", "spawnPosition"});
                lr.Name(e, p, c.name);
                lr.Point(e, p, "position", c.position, true);
                lr.Size(e, p, "size", c.size, false);
                lr.Point(e, p, "spawnPosition", c.spawnPosition, false);
            });
    lr.Marker(o, "ShopPosition", level.shopPosition, true, true);
    lr.Marker(o, "EndPosition", level.endPosition, true, false);
    if (const json* boss = r.Member(o, "", "Boss", false, false)) {
        level.boss.emplace();
        lr.Enemy(*boss, "Boss", *level.boss, true);
    }
    lr.Props(o, level);
    lr.CrossCheck(level);
    if (!r.ok()) return std::nullopt;
    return level;
}

namespace {

engine::GameObject* Child(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                          engine::Vector2 position = {}) {
    engine::GameObject* go = scene.CreateGameObject(name, &parent);
    go->transform().SetLocalPosition({position.x, position.y, 0});
    return go;
}

// One piece of props art as a child sprite; a missing art file or set leaves the piece undrawn, never the
// level unplayable.
engine::SpriteRenderer* Art(engine::Scene& scene, const engine::ShapeLibrary* art, std::string_view set,
                            engine::Transform& parent, engine::Vector2 at, int order, float scale = 1) {
    const std::vector<engine::VectorShape>* shapes = art ? art->Get(set) : nullptr;
    if (!shapes) return nullptr;
    engine::GameObject* go = Child(scene, std::string(set), parent, at);
    go->transform().SetLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->shapes = *shapes;
    sprite->sortingOrder = order;
    return sprite;
}

void TriggerArea(engine::GameObject& go, engine::Vector2 size) {
    go.AddComponent<engine::BoxCollider2D>(size)->SetTrigger(true);
}

// Level geometry is drawn as what it is: earth with a lighter top edge, or plated steel.
void DrawGeometry(engine::GameObject& go, const GeometryRecord& g) {
    const bool metal = g.tag == "Metal";
    engine::VectorShape shape;
    shape.color = metal ? engine::Color::Hex(0x9aa6b2) : engine::Color::Hex(0x6b5440);
    shape.gradient = true;
    shape.gradientTo = metal ? engine::Color::Hex(0x5d6873) : engine::Color::Hex(0x3a2c22);
    shape.gradientAngle = -90;
    shape.outline = metal ? engine::Color::Hex(0x2f363d) : engine::Color::Hex(0x8f7a55);
    shape.outlineWidth = metal ? 0.06f : 0.08f;
    switch (g.shape) {
        case GeometryShape::Box: {
            const float w = g.size.x / 2, h = g.size.y / 2;
            shape.points = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
            break;
        }
        case GeometryShape::Polygon: shape.points = g.points; break;
        case GeometryShape::Edge:
            shape.kind = engine::ShapeKind::Polyline;
            shape.points = g.points;
            shape.lineWidth = 0.15f;
            break;
    }
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kGeometryOrder;
    sprite->shapes.push_back(std::move(shape));
}

AnimName AnimOf(const std::string& name) { return AnimNameFrom(name).value_or(AnimName::n2_die_up); }

// The authored fields of a figure, set after its prefab made it and before its action point starts it.
void SetEnemy(EnemyController& enemy, const EnemyRecord& e) {
    enemy.gameObject().name = e.name;
    enemy.maxHealth = e.maxHealth;
    enemy.currentHealth = e.maxHealth;
    enemy.deadGainVelocity = e.deadGainVelocity;
    enemy.minExplosionForce = e.minExplosionForce;
    enemy.maxExplosionForce = e.maxExplosionForce;
    enemy.colliderAnim = AnimOf(e.colliderAnim);
    enemy.animTimes = e.animTimes;
    enemy.aimTimes = e.aimTimes;
    enemy.enemyFireTime = e.enemyFireTime;
    enemy.bossAimAndFireTimes = e.bossAimAndFireTimes;
}

void SetHostage(HostageController& hostage, const HostageRecord& h) {
    hostage.gameObject().name = h.name;
    hostage.deadGainVelocity = h.deadGainVelocity;
    hostage.minExplosionForce = h.minExplosionForce;
    hostage.maxExplosionForce = h.maxExplosionForce;
    hostage.colliderAnim = AnimOf(h.colliderAnim);
}

void SetAction(ActionTrigger& a, const ActionTriggerRecord& t) { static_cast<ActionSettings&>(a) = t; }

}  // namespace

engine::GameObject* LevelFile::Build(std::shared_ptr<const LevelRecord> record, engine::Scene& scene,
                                     engine::Transform* parent) {
    const LevelRecord& level = *record;
    const std::filesystem::path& data = level.dataFolder;
    engine::GameObject* root = scene.CreateGameObject(engine::Format("Level_{0:000}", level.levelIndex), parent);
    engine::Transform& rt = root->transform();

    Child(scene, "Background", rt);
    const std::shared_ptr<const engine::ShapeLibrary> art =
        data.empty() ? nullptr : engine::ShapeLibrary::Load(data / "art" / "props.json");
    engine::GameObject* grounds = Child(scene, "Grounds", rt);
    for (const GeometryRecord& g : level.grounds) {
        engine::GameObject* go = Child(scene, g.name, grounds->transform(), g.position);
        go->transform().SetLocalRotation(g.rotation);
        go->tag = g.tag;
        go->SetLayer(g.layer);
        engine::Collider2D* collider = nullptr;
        switch (g.shape) {
            case GeometryShape::Box: collider = go->AddComponent<engine::BoxCollider2D>(g.size); break;
            case GeometryShape::Polygon: collider = go->AddComponent<engine::PolygonCollider2D>(g.points); break;
            case GeometryShape::Edge: collider = go->AddComponent<engine::EdgeCollider2D>(g.points); break;
        }
        // A removal zone is an invisible trigger that takes stray bullets out of the level.
        if (g.tag == "DeactiveZone")
            collider->SetTrigger(true);
        else
            DrawGeometry(*go, g);
    }

    Child(scene, "StartPosition", rt, level.startPosition.position);
    if (level.minCamPosition) Child(scene, "MinCamPosition", rt, level.minCamPosition->position);
    if (level.maxCamPosition) Child(scene, "MaxCamPosition", rt, level.maxCamPosition->position);

    // The boss first: its action points name it.
    EnemyController* boss = nullptr;
    if (level.boss) {
        boss = OpponentPrefabs::CreateBoss(scene, &rt, level.boss->position, data, level.boss->isFlip);
        if (boss) {
            SetEnemy(*boss, *level.boss);
            boss->gameObject().name = "Boss";
            boss->isBoss = true;
        }
    }

    engine::GameObject* actions = Child(scene, "ActionTriggers", rt);
    std::vector<ActionTrigger*> built;
    built.reserve(level.actionTriggers.size());
    for (const ActionTriggerRecord& t : level.actionTriggers) {
        engine::GameObject* go = Child(scene, t.name, actions->transform(), t.position);
        TriggerArea(*go, t.size);
        auto* action = go->AddComponent<ActionTrigger>();
        SetAction(*action, t);
        action->trans = &go->transform();
        action->enemiesParent = &Child(scene, "Enemies", go->transform())->transform();
        action->hostagesParent = &Child(scene, "Hostages", go->transform())->transform();
        for (const EnemyRecord& e : t.enemies) {
            EnemyController* enemy = OpponentPrefabs::CreateEnemy(scene, action->enemiesParent, e.position, data, e.isFlip);
            if (!enemy) continue;
            SetEnemy(*enemy, e);
            if (e.balloon) OpponentPrefabs::CreateBalloon(scene, *enemy, e.balloon->position, e.balloon->radius, data);
        }
        for (const HostageRecord& h : t.hostages)
            if (HostageController* hostage =
                    OpponentPrefabs::CreateHostage(scene, action->hostagesParent, h.position, data, h.isFlip))
                SetHostage(*hostage, h);
        if (t.isBoss) action->boss = boss;
        if (t.isTutorial) action->tutorial = Child(scene, "Tutorial", go->transform())->AddComponent<Tutorial>();
        built.push_back(action);
    }
    // Chains by name, now that every action point exists (the loader made sure the names are there).
    for (size_t i = 0; i < built.size(); ++i) {
        const std::string& next = level.actionTriggers[i].nextActionTrigger;
        if (next.empty()) continue;
        for (size_t j = 0; j < built.size(); ++j)
            if (level.actionTriggers[j].name == next) built[i]->nextActionTrigger = built[j];
    }

    engine::GameObject* checkpoints = Child(scene, "CheckpointTriggers", rt);
    for (const CheckpointRecord& c : level.checkpoints) {
        engine::GameObject* go = Child(scene, c.name, checkpoints->transform(), c.position);
        TriggerArea(*go, c.size);
        auto* trigger = go->AddComponent<CheckpointTrigger>();
        trigger->spawmPositionTrans = &Child(scene, "SpawnPosition", go->transform(), c.spawnPosition)->transform();
        // Booth and light stand on the ground at the foot of the trigger area.
        const engine::Vector2 foot{0, -c.size.y / 2};
        engine::GameObject* light = Child(scene, "Light", go->transform());
        trigger->light = light;
        Art(scene, art.get(), "booth_light", light->transform(), foot, kGlowOrder);
        if (engine::SpriteRenderer* booth = Art(scene, art.get(), "booth_unlit", go->transform(), foot, kStandOrder)) {
            booth->gameObject().name = "Booth";
            trigger->boothSR = booth;
            trigger->boothSprs[0] = booth->shapes;
            if (const auto* lit = art->Get("booth_lit")) trigger->boothSprs[1] = *lit;
        }
    }

    engine::GameObject* shop = Child(scene, "ShopPosition", rt, level.shopPosition.position);
    TriggerArea(*shop, level.shopPosition.size);
    auto* shopTrigger = shop->AddComponent<ShopPosTrigger>();
    const engine::Vector2 shopFoot{0, -level.shopPosition.size.y / 2};
    engine::GameObject* lucky = Child(scene, "LuckyShop", shop->transform(), shopFoot);
    Art(scene, art.get(), "shop_lucky_wheel", lucky->transform(), {0, 0}, kStandOrder);
    Art(scene, art.get(), "shop_sign", lucky->transform(), {1.3f, 0}, kStandOrder - 1);
    engine::GameObject* gun = Child(scene, "GunShop", shop->transform(), shopFoot);
    Art(scene, art.get(), "shop_stall", gun->transform(), {0, 0}, kStandOrder - 1);
    Art(scene, art.get(), "shop_goods", gun->transform(), {0, 1.08f}, kStandOrder, 0.7f);
    Art(scene, art.get(), "shop_goods", gun->transform(), {2.0f, 0}, kStandOrder);
    Art(scene, art.get(), "lamp_wall", gun->transform(), {-1.0f, 2.0f}, kStandOrder);
    Art(scene, art.get(), "shop_sign", gun->transform(), {3.2f, 0}, kStandOrder - 2);
    shopTrigger->luckyShop = lucky;
    shopTrigger->gunShop = gun;
    shopTrigger->targetCameraFollow =
        &Child(scene, "TargetCameraFollow", shop->transform(), level.shopPosition.cameraTarget)->transform();

    engine::GameObject* end = Child(scene, "EndPosition", rt, level.endPosition.position);
    TriggerArea(*end, level.endPosition.size);
    end->AddComponent<EndPosTrigger>();
    Art(scene, art.get(), "flag_end", end->transform(), {0, -level.endPosition.size.y / 2}, kStandOrder);

    engine::GameObject* props = Child(scene, "Props", rt);
    for (const TankRecord& t : level.tanks)
        if (ExploseObstance* tank =
                OpponentPrefabs::CreateTank(scene, &props->transform(), t.position, t.radius, t.size, t.targetLayers,
                                           data))
            tank->gameObject().name = t.name;
    for (const WeightRecord& w : level.weights) {
        // The prefab makes one tree under "Props"; its root takes the authored name.
        const int before = props->transform().childCount();
        OpponentPrefabs::CreateWeight(scene, &props->transform(), w.position, w.size, w.lockPosition, w.jointDistance,
                                      data);
        if (props->transform().childCount() > before)
            props->transform().GetChild(before)->gameObject().name = w.name;
    }

    auto* map = root->AddComponent<LevelMap>();
    map->levelIndex = level.levelIndex;
    map->level = level.level;
    map->bGEffect = level.bGEffect;
    map->isBoss = level.isBoss;
    map->boss = boss;
    map->record = std::move(record);
    return root;
}
