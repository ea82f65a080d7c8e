// The moves: every animation of the game's name list, as key poses of the rig. A pose gives each
// bone its turn from the set-up pose (standing straight, arms hanging, facing right) in degrees,
// counter-clockwise positive: a thigh at +90 is raised forward, a shin at -90 is a bent knee, an
// upper arm at +90 points forward and at +180 straight up, a torso below 0 leans forward.
#include <cmath>
#include <stdexcept>

#include "Gen.h"

namespace gen {

// Turns hand-set poses of the figure into the skeleton's animations. AddMoves takes stock poses
// such as a crouch, a lying body or a phase of the run, adjusts copies of them and strings them on
// a Move at chosen times. Done() then unpacks those poses into one rotation timeline per driven
// bone, scales the hip offsets by the figure's height and appends the animation to the skeleton
// data. Bones, slots and events are looked up there by name, so they have to be in place first.
// The list below is what the result is checked against at the end.
const char* const kAnimationNames[53] = {
    "none", "idle", "run", "n1_jump_air_aim", "n1_jump_twist_rollin", "n1_jump_twist_rollout", "n1_inclinedslide_aim",
    "n1_silde_straight_aim", "n1_changebullets", "n1_run_jump", "n1_run_slide", "n1_jump_landing", "shoot",
    "n1_jump_inclinedsilde", "n2_die_intheair_back", "n2_die_intheair_front", "n2_die_up", "n3_run_leanthewall",
    "n3_run_leanthewall1", "n3_run_leanthewall2", "n3_run_turnonthewall1", "n3_run_turnonthewall2", "n3_slide_die_up",
    "n3_slide_run", "n4_die", "n4_die_back2", "n4_die_back3", "n4_die_back4", "n5_die_back", "n5_die_frontface", "n5_help",
    "n5_jump_landing_flip", "n5_shop", "n6_shop2", "n6_die_up2", "n6_help_die_front", "n6_help_sit", "n6_help_sit_loop",
    "n7_pose01_baloon", "n7_pose01_baloon_die", "n7_pose01_char", "n7_pose01_char_die", "n7_pose02", "n7_pose02_die",
    "n7_pose02_die2", "n7_pose02_die3", "run2", "n8_bosshit_body", "n8_bosshit_body_back", "n8_bosshit_head_back",
    "n8_bosshit_head_front", "n9_die_frontface2", "n9_run_jump_noaim",
};

namespace {

using engine::KeyCurve;

// Height of the hip in the set-up pose as a share of the figure's height. Pose offsets count from
// there, so a hip meant to be 0.46 above the floor needs y = 0.46 - 0.88 = -0.42.
constexpr float kSetupHipHeight = 0.88f;

// A key pose. Defaults: standing easy with both guns held forward at the ready.
struct Pose {
    float hip = 0, x = 0, y = 0;  // whole-body turn about the hip; hip offset in figure heights
    float sx = 1, sy = 1;         // whole-body squash
    float torso = -3, head = 3;
    // Upper arm and forearm add up to 90 on both sides (50 + 40 and 46 + 44), which brings the
    // forearms to point straight forward.
    float aim = 0, uaF = 50, faF = 40, hF = 0, uaB = 46, faB = 44, hB = 0;
    float thF = 5, shF = -5, ftF = 0, thB = -5, shB = -4, ftB = 0;

    // Replaces y rather than adding to it, so a later change of y has to be made relative to the
    // result, as the bounces and shakes do with += and -=.
    Pose& Ground(float hipHeight) {  // hip height above the floor, in figure heights
        y = hipHeight - kSetupHipHeight;
        return *this;
    }
    // Resets the aim turn to 0 as well. The slide poses therefore call this first and set their
    // own aim afterwards.
    Pose& Aim() {  // arms straight along the aim
        aim = 0;
        uaF = 90, faF = 0, hF = 0, uaB = 93, faB = -3, hB = 0;
        return *this;
    }
    // Takes near upper arm, near forearm, far upper arm, far forearm, then the two hands. The
    // hands fall back to 0 when left out, so a call also clears hand turns copied from another
    // pose. The aim turn is not touched.
    Pose& Arms(float ua1, float fa1, float ua2, float fa2, float h1 = 0, float h2 = 0) {
        uaF = ua1, faF = fa1, uaB = ua2, faB = fa2, hF = h1, hB = h2;
        return *this;
    }
    Pose& Legs(float t1, float s1, float f1, float t2, float s2, float f2) {
        thF = t1, shF = s1, ftF = f1, thB = t2, shB = s2, ftB = f2;
        return *this;
    }
    Pose& Body(float h, float t, float hd) {
        hip = h, torso = t, head = hd;
        return *this;
    }
};

// Ties a bone's name to the Pose field that drives it, so that Done() can write all rotation
// timelines with one loop.
struct Track {
    const char* bone;
    float Pose::*angle;
};
// The hip has to stay first: Done() finds its timeline by position to add the translation and
// scale keys.
const Track kBody[] = {{"hip", &Pose::hip},     {"torso", &Pose::torso}, {"head", &Pose::head},   {"thighF", &Pose::thF},
                       {"shinF", &Pose::shF},   {"footF", &Pose::ftF},   {"thighB", &Pose::thB},  {"shinB", &Pose::shB},
                       {"footB", &Pose::ftB}};
// The aim bone belongs to this group so that arms-only animations carry it too.
const Track kArms[] = {{"aim", &Pose::aim},   {"upperArmF", &Pose::uaF}, {"foreArmF", &Pose::faF}, {"handF", &Pose::hF},
                       {"upperArmB", &Pose::uaB}, {"foreArmB", &Pose::faB}, {"handB", &Pose::hB}};

// One animation being written: key poses, faces and events.
class Move {
public:
    // With armsOnly set, Done() writes no body bones and no face, so such an animation holds no
    // keys for legs, torso, head, hip or expression.
    Move(engine::SkeletonData& data, const Build& build, const char* name, float duration, bool armsOnly = false)
        : data_(data), build_(build), armsOnly_(armsOnly) {
        anim_.name = name;
        anim_.duration = duration;
    }
    // Keys are kept in the order of the calls and are not sorted here, so call with rising times.
    // The pose is copied, and the caller may go on changing its own.
    Move& At(float t, const Pose& p, KeyCurve c = KeyCurve::EaseInOut()) {
        keys_.push_back({t, p, c});
        return *this;
    }
    // Has an effect only on animations that write the body, since Done() drops the collected faces
    // of an arms-only one.
    Move& Face(float t, const char* face) {
        faces_.push_back({t, face});
        return *this;
    }
    // The event is resolved to its index at once, and an unknown name throws instead of giving an
    // animation that silently lacks its event.
    Move& Event(float t, const char* name) {
        int e = data_.FindEvent(name);
        if (e < 0) throw std::logic_error(std::string("no event ") + name);
        anim_.events.push_back({t, e});
        return *this;
    }
    // Call once, as the last step: the finished animation is moved out into the skeleton data, and
    // without this call nothing of the Move is kept.
    void Done() {
        auto add = [&](const Track& tr) {
            engine::BoneTimeline t;
            t.bone = data_.FindBone(tr.bone);
            // Every key pose gives a key to every bone of the track, even where the angle does not
            // change.
            for (const Key& k : keys_) t.rotate.push_back({k.t, k.pose.*tr.angle, k.curve});
            anim_.bones.push_back(std::move(t));
        };
        for (const Track& tr : kArms) add(tr);
        if (!armsOnly_) {
            for (const Track& tr : kBody) add(tr);
            // The arm timelines were added first, so the first body timeline, the hip, sits at
            // index 7, the size of kArms. The reference stays valid because no further bone
            // timeline is added after this point.
            engine::BoneTimeline& hip = anim_.bones[static_cast<size_t>(std::size(kArms))];
            bool squash = false;
            for (const Key& k : keys_) {
                // Offsets are in figure heights, so the same move fits builds of different size: y
                // = -0.25 on a figure 200 units tall lowers the hip by 50.
                hip.translate.push_back({k.t, k.pose.x * build_.height, k.pose.y * build_.height, k.curve});
                squash = squash || k.pose.sx != 1 || k.pose.sy != 1;
            }
            // Scale keys are written only if some pose is squashed, but then for all keys, so that
            // the unsquashed ones hold the scale at 1 and the change runs between them.
            if (squash)
                for (const Key& k : keys_) hip.scale.push_back({k.t, k.pose.sx, k.pose.sy, k.curve});
            engine::SlotTimeline face;
            face.slot = data_.FindSlot("face");
            // Each body animation starts with an explicit face key at 0, so it does not depend on
            // the expression a previous animation left behind.
            face.attachment.push_back({0, "face"});
            for (const auto& [t, name] : faces_) {
                // A face at time 0 replaces that starting key instead of adding a second one at
                // the same time.
                if (t <= 0) face.attachment.front().name = name;
                else face.attachment.push_back({t, name});
            }
            anim_.slots.push_back(std::move(face));
        }
        anim_.Finish(static_cast<int>(data_.bones.size()), static_cast<int>(data_.slots.size()));
        data_.animations.push_back(std::move(anim_));
    }

private:
    struct Key {
        float t;
        Pose pose;
        KeyCurve curve;
    };
    engine::SkeletonData& data_;
    const Build& build_;
    bool armsOnly_;
    engine::Animation anim_;
    std::vector<Key> keys_;
    std::vector<std::pair<float, std::string>> faces_;
};

const KeyCurve kLinear{};
const KeyCurve kEaseIn = KeyCurve::Bezier(0.45f, 0, 0.9f, 0.6f);   // falling: slow start, fast end
const KeyCurve kEaseOut = KeyCurve::Bezier(0.1f, 0.5f, 0.5f, 1);   // a blow: fast start, settling

// ---- stock poses ----

Pose Ready() { return {}; }
Pose Aiming() { return Pose{}.Aim(); }

Pose Relaxed() {  // arms hanging, legs straight: the set-up pose
    Pose p;
    // Clears the slight forward lean and the raised head that a Pose has by default.
    p.torso = p.head = 0;
    p.Arms(0, 0, 0, 0).Legs(0, 0, 0, 0, 0, 0);
    return p;
}

// All turns scale with depth, and the arms keep the ready stance. Thigh, shin and foot cancel out
// on both legs (70 - 118 + 48 = 0 and 45 - 100 + 55 = 0), so the soles stay level at any depth.
// Depth 0.5 gives y = -0.13 and a front knee bent by 59.
Pose Crouch(float depth) {  // legs bent under the body; depth 0..1
    Pose p;
    p.y = -0.26f * depth;
    p.torso = -22 * depth;
    p.head = 16 * depth;
    p.Legs(70 * depth, -118 * depth, 48 * depth, 45 * depth, -100 * depth, 55 * depth);
    return p;
}

// Lying on the back, head towards -x. `thick` is the body's half thickness in figure heights.
Pose LieBack(float thick) {
    Pose p;
    // The hip turn of +90 tips the whole figure backward, and the hip comes to rest at the body's
    // half thickness: for thick = 0.16, y = -0.72. Falls that end here must approach with positive
    // hip turns.
    p.Body(90, 0, -18).Ground(thick);
    p.Arms(168, 6, 6, 4, 10, 0).Legs(12, -18, -20, -4, -6, -25);
    return p;
}

// Lying face down, head towards +x.
Pose LieFront(float thick) {
    Pose p;
    // The mirror case of lying on the back: the hip turn is -90, so falls that end here must
    // approach with negative hip turns.
    p.Body(-90, 0, 22).Ground(thick);
    p.Arms(-6, 8, -10, 6).Legs(0, -25, -60, -8, -10, -70);
    return p;
}

Pose Kneel() {  // the near knee up, the far knee on the floor
    Pose p;
    p.Ground(0.46f);
    p.torso = -6;
    p.head = 6;
    // The near thigh and shin cancel out, which leaves the shin upright under a raised knee. The
    // far thigh hangs straight and its shin lies back along the floor.
    p.Legs(85, -85, 0, 0, -90, 0);
    p.Arms(80, 12, 78, 14);
    return p;
}

Pose Sit() {  // on the floor, knees up, hands tied behind the back
    Pose p;
    p.Ground(0.26f);
    p.torso = 4;
    p.head = 2;
    p.Legs(118, -118, 5, 112, -112, 8);
    p.Arms(-28, 72, -34, 74);
    return p;
}

Pose Hang() {  // hanging from both hands over the head
    Pose p;
    p.torso = 0;
    p.head = 12;
    p.Arms(172, 4, 167, 9);
    p.Legs(12, -26, -35, -8, -32, -38);
    return p;
}

// The run cycle of one leg at phase 0..1 (0 = the heel touches down): thigh, shin, foot.
struct LegKey {
    float thigh, shin, foot;
};
// Blends linearly between five poses spaced 0.2 apart, with the last leading back to the first.
// Phase 0.5 gives f = 2.5, halfway between the third and fourth pose: thigh -29, shin -63, foot
// -28.5.
LegKey RunLeg(float phase) {
    static const LegKey keys[] = {{32, -12, 8}, {8, -38, 5}, {-32, -18, -32}, {-26, -108, -25}, {58, -96, 0}};
    // Wraps any phase into one cycle, so callers can pass phase + 0.5 or the closing 1.0 without
    // care.
    phase -= std::floor(phase);
    float f = phase * 5;
    // The modulo keeps the index in range should rounding bring the wrapped phase up to exactly 1:
    // f = 5 then gives the first pose, which is the right one.
    int i = static_cast<int>(f) % 5;
    float u = f - std::floor(f);
    const LegKey& a = keys[i];
    const LegKey& b = keys[(i + 1) % 5];
    return {a.thigh + (b.thigh - a.thigh) * u, a.shin + (b.shin - a.shin) * u, a.foot + (b.foot - a.foot) * u};
}

Pose RunAt(float phase, bool pumping) {
    Pose p;
    // The far leg runs the same cycle half a turn later, so one heel touches down at phase 0 and
    // the other at 0.5.
    LegKey f = RunLeg(phase), b = RunLeg(phase + 0.5f);
    p.Legs(f.thigh, f.shin, f.foot, b.thigh, b.shin, b.foot);
    // The factor 4 pi makes this repeat twice per cycle, once per foot. At phase 0.2 and 0.7 it is
    // 1 and the hip is lowest (-0.036); at 0.45 and 0.95 it is -1 and the hip is highest (+0.012).
    float step = std::cos(4 * engine::kPi * (phase - 0.2f));  // 1 at mid-stance of either foot
    p.y = -0.012f - 0.024f * step;
    p.torso = -14 + 2 * step;
    // Moves against the torso, so the two always add up to -3 and the head does not nod with each
    // step.
    p.head = 11 - 2 * step;
    float swing = std::sin(2 * engine::kPi * phase);
    // The pumping arms swing in opposition about 20 degrees: at phase 0.25 the near upper arm is
    // at -25 and the far one at 65. Otherwise both arms hold the guns forward and only bob with
    // the step.
    if (pumping) p.Arms(20 - 45 * swing, 95, 20 + 45 * swing, 95, -30, -30);
    else p.Arms(52 + 4 * step, 36, 48 + 4 * step, 40);
    return p;
}

// The duration must be the one the Move was made with, as the keys and the second step event are
// placed by it.
void RunCycle(Move& m, float duration, bool pumping) {
    // Ten steps put a key on each of the five poses in RunLeg for both legs. The eleventh key, at
    // phase 1, repeats phase 0, so the loop closes without a jump.
    const int n = 10;
    for (int i = 0; i <= n; ++i) {
        float ph = static_cast<float>(i) / n;
        m.At(duration * ph, RunAt(ph, pumping), kLinear);
    }
    // The events sit on the touchdowns: the near leg at phase 0, the far leg half a cycle later.
    m.Event(0, "runR").Event(duration / 2, "runL");
}

}  // namespace

// Fills the skeleton data with all animations for one build. Apart from the half thickness of the
// lying body, the poses are the same for every build; Done() applies the height. Poses shared
// between moves are copied before they are changed, so a change to a shared one reaches all of its
// users.
void AddMoves(engine::SkeletonData& data, const Build& build) {
    const float thick = 0.16f * build.bulk;  // half thickness of the body lying down
    auto move = [&](const char* name, float duration, bool armsOnly = false) { return Move(data, build, name, duration, armsOnly); };

    move("none", 0.5f).At(0, Relaxed()).At(0.5f, Relaxed()).Done();

    {  // breathing at the ready
        Pose in = Ready(), out = Ready();
        out.y = -0.012f;
        out.torso = -5;
        out.head = 5;
        // What the upper arms rise the forearms give back (53 + 37 and 49 + 41 are still 90), so
        // the guns lift without tilting. First and last key are the same pose, which lets the loop
        // join up.
        out.uaF = 53, out.faF = 37, out.uaB = 49, out.faB = 41;
        move("idle", 1.6f).At(0, in).At(0.8f, out).At(1.6f, in).Done();
    }
    {  // arms straight along the aim; the aim bone turns them
        Pose a = Aiming(), b = Aiming();
        b.uaF = 91, b.uaB = 94;
        move("shoot", 0.5f, true).At(0, a).At(0.25f, b).At(0.5f, a).Done();
    }
    {
        Move m = move("run", 0.6f);
        RunCycle(m, 0.6f, false);
        m.Done();
    }
    {
        Move m = move("run2", 0.6f);
        RunCycle(m, 0.6f, true);
        m.Done();
    }
    {  // reload: guns up, the far hand fetches a magazine from the belt and slaps it home
        Pose p0 = Ready(), up = Ready(), fetch = Ready(), bring = Ready(), slap = Ready(), back = Ready();
        up.Arms(30, 122, 24, 126, 20, 20);
        // Starts from the raised pose so that the near arm, holding its gun, stays put while only
        // the far arm and the aim turn move.
        fetch = up;
        fetch.Arms(30, 122, -18, 28, 20, 0);
        fetch.aim = -8;
        bring.Arms(34, 112, 38, 104, 25, 10);
        slap.Arms(36, 110, 46, 96, 34, 14);
        back.Arms(32, 118, 26, 124, 22, 20);
        move("n1_changebullets", 0.9f, true)
            .At(0, p0).At(0.15f, up).At(0.32f, fetch).At(0.5f, bring).At(0.58f, slap, kEaseOut).At(0.72f, back).At(0.9f, p0).Done();
    }
    {  // in the air, legs tucked, arms aiming
        Pose a = Aiming(), b = Aiming();
        a.y = 0.05f, a.torso = -8, a.head = 6;
        a.Legs(75, -96, -10, 36, -86, -20);
        b = a;
        b.y = 0.06f;
        b.Legs(69, -90, -5, 42, -80, -15);
        move("n1_jump_air_aim", 0.6f).At(0, a).At(0.3f, b).At(0.6f, a).Done();
    }

    // ---- jumps ----
    Pose push = Crouch(0.3f);
    // Legs and torso of the crouch are replaced here; what remains of it is the lowered hip (y =
    // -0.078) and the head turn.
    push.Legs(40, -32, 10, -36, -22, -35);
    push.torso = -18;
    // Both running jumps share body, legs and timing. The flag only picks the arms: held forward
    // with the guns, or thrown about. With aim set, the last pose keeps the default ready arms.
    auto runJump = [&](const char* name, bool aim) {
        Pose air = Ready(), tuck = Ready(), reach = Ready();
        air.y = 0.05f, air.torso = -10, air.head = 8;
        air.Legs(66, -50, 0, -40, -72, -20);
        tuck.y = 0.07f, tuck.torso = -8;
        tuck.Legs(82, -102, -5, 32, -92, -15);
        reach.Legs(30, -22, 5, 10, -32, -10);
        reach.torso = -8;
        if (!aim) {
            air.Arms(150, 20, -40, 30);
            tuck.Arms(125, 30, 110, 40);
            reach.Arms(80, 40, 70, 45);
        } else {
            air.Arms(70, 28, 66, 32);
            tuck.Arms(75, 20, 72, 24);
        }
        move(name, 0.8f).At(0, push).At(0.25f, air, kEaseOut).At(0.55f, tuck).At(0.8f, reach).Event(0.04f, "jump").Done();
    };
    runJump("n1_run_jump", true);
    runJump("n9_run_jump_noaim", false);

    Pose tucked = Ready();  // curled up in a forward flip
    tucked.y = 0.1f;
    tucked.torso = -35, tucked.head = -20;
    tucked.Legs(112, -140, 20, 104, -138, 20).Arms(70, 95, 62, 100);
    {
        Pose crouch = Crouch(0.35f), off = Ready(), spin = tucked;
        off.y = 0.05f, off.torso = -6;
        off.Legs(10, -8, -30, -12, -10, -35).Arms(135, 10, 128, 14);
        // The roll stops at -160, still curled up. The roll-out starts from the same pose, so the
        // two can be joined around a flight of any length.
        spin.hip = -160;
        move("n1_jump_twist_rollin", 0.5f).At(0, crouch).At(0.18f, off, kEaseOut).At(0.5f, spin).Event(0.02f, "jump").Done();
    }
    Pose land = Crouch(0.55f);
    {
        Pose spin = tucked, open = Ready(), down = land;
        spin.hip = -160;
        open.hip = -300, open.y = 0.05f;
        open.Legs(62, -70, 0, 52, -64, 0).Arms(95, 20, 90, 24);
        // The turn ends at -360 and not at 0, so it goes on in the same direction: -160, -300,
        // -360. The figure is upright again at the end.
        down.hip = -360;
        move("n1_jump_twist_rollout", 0.5f).At(0, spin).At(0.3f, open, kLinear).At(0.5f, down).Event(0.45f, "landing").Done();
    }
    {
        Pose open = Ready(), down = Crouch(0.8f), up = Ready();
        open.hip = -300, open.y = 0.06f;
        open.Legs(55, -60, 0, 45, -60, 0).Arms(110, 10, 100, 14);
        down.hip = up.hip = -360;  // a full turn: upright again, no spin back
        move("n5_jump_landing_flip", 0.6f).At(0, open).At(0.2f, down, kEaseOut).At(0.6f, up).Event(0.2f, "landing").Done();
    }
    {
        Pose down = Crouch(0.8f);
        down.Arms(40, 30, 30, 36);
        move("n1_jump_landing", 0.5f).At(0, down).At(0.12f, Crouch(0.7f), kEaseOut).At(0.5f, Ready()).Event(0, "landing").Done();
    }

    // ---- slides ----
    Pose incline = Aiming();
    incline.Ground(0.45f);
    // The torso leans back by 35 and the aim turns the arms forward again by 32, so the guns stay
    // nearly level. The flat slide does the same with 52 and -48.
    incline.torso = 35, incline.head = -12, incline.aim = -32;
    incline.Legs(76, -10, 12, 56, -58, 0);
    Pose flat = Aiming();
    flat.Ground(0.3f);
    flat.torso = 52, flat.head = -22, flat.aim = -48;
    flat.Legs(84, -4, 18, 26, -118, 10);
    {
        Pose shake = incline;
        shake.y += 0.012f, shake.torso += 2;
        move("n1_inclinedslide_aim", 0.5f).At(0, incline).At(0.25f, shake, kLinear).At(0.5f, incline, kLinear).Event(0, "sliding").Done();
        Pose shake2 = flat;
        shake2.y += 0.01f, shake2.torso -= 2;
        move("n1_silde_straight_aim", 0.5f).At(0, flat).At(0.25f, shake2, kLinear).At(0.5f, flat, kLinear).Event(0, "sliding").Done();
    }
    {
        Pose drop = RunAt(0.1f, false), slide = flat;
        // Of this run phase only the head and arms survive, as hip offset, torso and legs are set
        // anew below. That carries the arms smoothly from the run into the drop.
        drop.y = -0.2f, drop.torso = 10;
        drop.Legs(62, -30, 10, -10, -84, 0);
        // Arms() returns the pose itself, so the aim is set on the same slide pose. It is milder
        // than in the flat slide because the arms are bent here and not stretched out.
        slide.Arms(52, 36, 48, 40).aim = -30;
        move("n1_run_slide", 0.5f).At(0, RunAt(0, false)).At(0.15f, drop).At(0.5f, slide).Event(0.15f, "sliding").Done();
    }
    {
        Pose crouch = Crouch(0.35f), air = tucked, touch = incline;
        air.hip = 0, air.y = 0.06f;
        air.Arms(80, 30, 76, 34);
        // Touches down 0.05 deeper than the sliding pose and then rises into it, which gives the
        // contact some weight.
        touch.y -= 0.05f;
        move("n1_jump_inclinedsilde", 0.7f)
            .At(0, crouch).At(0.3f, air, kEaseOut).At(0.5f, touch).At(0.7f, incline).Event(0.02f, "jump").Event(0.5f, "sliding").Done();
    }
    {  // up from a slide into the run
        Pose rise = Ready();
        rise.y = -0.15f, rise.torso = -22;
        rise.Legs(72, -100, 10, -22, -44, -10);
        // Ends on phase 0 of the run, the pose the run animation starts with, so the change to it
        // shows no jump.
        move("n3_slide_run", 0.5f).At(0, flat).At(0.3f, rise).At(0.5f, RunAt(0, false)).Event(0.48f, "runR").Done();
    }

    // ---- deaths. Shot in front: thrown back, lands on the back. Shot in the back: pitched forward,
    // lands on the face.
    const Pose lieBack = LieBack(thick), lieFront = LieFront(thick);
    {
        Pose hit = Ready(), fly = Ready(), far = Ready();
        hit.torso = -28, hit.head = -22;
        hit.Arms(-35, 20, -45, 25);
        fly.hip = -38, fly.y = 0.05f, fly.torso = -10, fly.head = 15;
        fly.Arms(165, 25, 200, 20).Legs(-28, -42, -30, -8, -64, -35);
        far = fly;
        // Ends still in the air, at -78, close to the -76 from which n4_die_back4 starts its
        // landing on the face. The pair for the other direction ends at +82 and lands from +76.
        far.hip = -78, far.y = 0.06f;
        far.Arms(135, 35, 175, 30).Legs(-15, -20, -40, 10, -45, -40);
        move("n2_die_intheair_back", 0.8f).At(0, hit, kEaseOut).At(0.3f, fly).At(0.8f, far, kLinear).Face(0.05f, "face_dead").Done();
    }
    {
        Pose hit = Ready(), fly = Ready(), far = Ready();
        hit.torso = 22, hit.head = 30;
        hit.Arms(100, 20, 90, 24);
        fly.hip = 42, fly.y = 0.05f, fly.torso = 14, fly.head = 26;
        fly.Arms(145, 12, 122, 20).Legs(52, -30, 10, 30, -52, 0);
        far = fly;
        far.hip = 82, far.y = 0.06f;
        far.Arms(160, 20, 140, 30).Legs(40, -20, 0, 22, -40, -10);
        move("n2_die_intheair_front", 0.8f).At(0, hit, kEaseOut).At(0.3f, fly).At(0.8f, far, kLinear).Face(0.05f, "face_dead").Done();
    }
    // Shared fall onto the back: knees buckle, the body tips, hits the floor, bounces and lies
    // still. The key times are shares of the duration, so 0.9 s puts the impact at 0.72 s; only
    // the change of face has a fixed time.
    auto collapseBack = [&](const char* name, const Pose& from, Pose end, float duration) {
        Pose buckle = from, fall = lieBack, bounce = end;
        // The minimum keeps a low start low: from standing the hip drops to -0.25, while from the
        // flat slide it stays at -0.58 instead of rising first.
        buckle.y = std::min(from.y, -0.25f), buckle.hip = from.hip + 15, buckle.torso = -15, buckle.head = -25;
        buckle.Legs(60, -100, 20, 40, -90, 20).Arms(40, 30, 30, 30);
        fall.hip = 62, fall.y = -0.5f;
        fall.Legs(40, -60, 0, 20, -50, 0).Arms(110, 30, 60, 20);
        // The bounce is taken from the end pose, so a spread variant keeps its own limbs through
        // it. It lifts the hip by 0.035 and turns it back from 90 to 85.
        bounce.hip -= 5, bounce.y += 0.035f;
        move(name, duration)
            .At(0, from)
            .At(duration * 0.28f, buckle)
            .At(duration * 0.6f, fall, kEaseIn)
            .At(duration * 0.8f, end, kEaseIn)
            .At(duration * 0.9f, bounce, kEaseOut)
            .At(duration, end)
            .Face(0.05f, "face_dead")
            .Done();
    };
    collapseBack("n2_die_up", Ready(), lieBack, 0.9f);
    {
        Pose spread = lieBack;
        spread.Arms(172, 8, 150, 20).Legs(28, -10, -20, -6, -4, -30);
        collapseBack("n6_die_up2", Ready(), spread, 1.0f);
        collapseBack("n3_slide_die_up", flat, lieBack, 0.8f);
    }
    // The counterpart that ends face down, with one more stage: an early lurch that throws the
    // chest forward before the stumble. Here the hip turns run negative, -30, -62, -90, and the
    // bounce goes back to -85.
    auto fallFront = [&](const char* name, const Pose& from, float duration) {
        Pose lurch = from, stumble = Ready(), fall = lieFront, bounce = lieFront;
        lurch.torso = from.torso - 28, lurch.head = -28;
        lurch.Arms(-40, 25, -50, 30);
        stumble.hip = -30, stumble.y = std::min(from.y, -0.1f), stumble.torso = -20, stumble.head = -10;
        stumble.Legs(42, -30, 0, -32, -40, -20).Arms(60, 30, 70, 30);
        fall.hip = -62, fall.y = -0.4f;
        fall.Arms(100, 20, 95, 20).Legs(10, -20, -20, -20, -30, -40);
        bounce.hip += 5, bounce.y += 0.035f;
        move(name, duration)
            .At(0, from)
            .At(duration * 0.12f, lurch, kEaseOut)
            .At(duration * 0.42f, stumble)
            .At(duration * 0.72f, fall, kEaseIn)
            .At(duration * 0.86f, lieFront, kEaseIn)
            .At(duration * 0.93f, bounce, kEaseOut)
            .At(duration, lieFront)
            .Face(0.05f, "face_dead")
            .Done();
    };
    fallFront("n4_die_back2", Ready(), 0.9f);
    fallFront("n5_die_back", Ready(), 0.9f);
    {  // dropped to the knees, then forward onto the face
        Pose jolt = Ready(), knees = Ready(), tip = lieFront;
        jolt.torso = -20, jolt.head = -15;
        // Both thighs hang nearly straight with the shins folded back, so the hip height of 0.47
        // is about that of the kneeling pose.
        knees.Ground(0.47f);
        knees.torso = -12, knees.head = -25;
        knees.Legs(0, -90, 0, -4, -92, 0).Arms(15, 15, 10, 15);
        tip.hip = -45, tip.y = -0.55f;
        tip.Legs(5, -80, 0, 0, -85, 0).Arms(60, 20, 50, 20);
        move("n4_die", 1.0f)
            .At(0, Ready()).At(0.12f, jolt, kEaseOut).At(0.4f, knees, kEaseIn).At(0.7f, tip).At(0.85f, lieFront, kEaseIn).At(1.0f, lieFront)
            .Face(0.05f, "face_dead").Done();
    }
    {  // landing poses of a body that flew
        Pose fb = lieFront, bb = lieBack;
        // The same as Ground(thick + 0.12): the body begins a little above its resting height and
        // 14 degrees short of flat, then drops the rest of the way.
        fb.hip = -76, fb.y = thick - kSetupHipHeight + 0.12f;
        bb.hip = 76, bb.y = thick - kSetupHipHeight + 0.12f;
        Pose fBounce = lieFront, bBounce = lieBack;
        fBounce.hip -= 4, fBounce.y += 0.03f;
        bBounce.hip += 4, bBounce.y += 0.03f;
        move("n4_die_back4", 0.45f).At(0, fb, kEaseIn).At(0.15f, lieFront, kEaseOut).At(0.28f, fBounce).At(0.45f, lieFront).Face(0, "face_dead").Done();
        move("n9_die_frontface2", 0.45f).At(0, bb, kEaseIn).At(0.15f, lieBack, kEaseOut).At(0.28f, bBounce).At(0.45f, lieBack).Face(0, "face_dead").Done();
    }
    {  // the balloon is gone: arms still up, legs kicking, tipping as it drops
        Pose a = Hang(), b = Hang(), c = Hang();
        b.hip = 8, b.head = 25;
        b.Arms(190, 25, 150, 30).Legs(40, -70, -20, -25, -20, -40);
        c.hip = -22, c.head = 5;
        c.Arms(160, 10, 185, 15).Legs(-10, -30, -40, 30, -80, -20);
        move("n4_die_back3", 1.0f).At(0, a).At(0.3f, b, kEaseOut).At(0.65f, c).At(1.0f, b).Face(0.02f, "face_scared").Face(0.5f, "face_dead").Done();
    }
    {  // shot in the face: head snaps back, arms fly up, thrown back
        Pose snap = Ready(), fly = Ready();
        snap.torso = 26, snap.head = 42;
        snap.Arms(140, 15, 120, 25).Legs(20, -10, 0, 0, -10, 0);
        fly = snap;
        fly.hip = 72, fly.y = 0.05f, fly.torso = 12, fly.head = 30;
        fly.Arms(165, 10, 150, 20).Legs(45, -25, 0, 25, -45, -10);
        move("n5_die_frontface", 0.8f).At(0, Ready()).At(0.1f, snap, kEaseOut).At(0.8f, fly).Face(0.03f, "face_dead").Done();
    }

    // ---- hostage ----
    Pose help = Relaxed();
    help.head = 10;
    help.Legs(6, -8, 0, -6, -6, 0);
    {
        Pose a = help, b = help;
        // The two poses swap which arm is higher (150 against 128, then 132 against 148), so going
        // back and forth between them reads as waving.
        a.Arms(150, 25, 128, 40);
        b.Arms(132, 45, 148, 22);
        b.y = -0.02f;
        a.head = 12, b.head = 6;
        move("n5_help", 1.0f).At(0, a).At(0.5f, b).At(1.0f, a).Face(0, "face_scared").Done();
    }
    {
        Pose squat = Crouch(0.7f);
        squat.Arms(-20, 60, -25, 60);
        Pose sit = Sit();
        // Ends on the exact pose from which the sitting loop below starts and to which it returns.
        move("n6_help_sit", 0.8f).At(0, help).At(0.4f, squat).At(0.8f, sit).Face(0, "face_scared").Done();
        Pose rock = sit;
        rock.torso = -6, rock.head = 14;
        rock.Arms(-32, 70, -38, 72);
        move("n6_help_sit_loop", 1.6f).At(0, sit).At(0.8f, rock).At(1.6f, sit).Face(0, "face_scared").Done();
    }
    {
        Pose from = help;
        from.Arms(165, 15, 155, 25);
        Pose snap = from, end = lieBack;
        snap.torso = 25, snap.head = 30;
        end.Arms(170, 10, 160, 15);
        Pose fall = lieBack;
        fall.hip = 50, fall.y = -0.4f;
        fall.Arms(170, 10, 160, 20);
        move("n6_help_die_front", 0.9f).At(0, from).At(0.12f, snap, kEaseOut).At(0.55f, fall, kEaseIn).At(0.75f, end, kEaseIn).At(0.9f, end)
            .Face(0.05f, "face_dead").Done();
    }

    // ---- hanging under a balloon ----
    {
        Pose a = Hang(), b = Hang();
        b.hip = 4, b.head = 8;
        b.Legs(0, -42, -30, 10, -18, -40);
        move("n7_pose01_baloon", 1.6f).At(0, a).At(0.8f, b).At(1.6f, a).Face(0, "face_scared").Done();
        Pose limp = Hang();
        limp.head = -38, limp.torso = -4;
        limp.Arms(176, 0, 174, 2).Legs(2, -6, -45, -2, -8, -48);
        move("n7_pose01_baloon_die", 0.8f).At(0, a).At(0.15f, b, kEaseOut).At(0.8f, limp).Face(0.03f, "face_dead").Done();

        Pose c = Hang(), d = Hang();  // one hand on the string, the other free to shoot
        c.Arms(80, 12, 170, 6);
        c.head = 2;
        d = c;
        d.hip = 4;
        d.Legs(0, -42, -30, 10, -18, -40);
        move("n7_pose01_char", 1.6f).At(0, c).At(0.8f, d).At(1.6f, c).Done();
        Pose limp2 = limp;
        // Only the near arm, which held the gun, falls. The far one stays up at 174, since the
        // body still hangs from that hand.
        limp2.Arms(8, 5, 174, 2);
        move("n7_pose01_char_die", 0.8f).At(0, c).At(0.15f, d, kEaseOut).At(0.8f, limp2).Face(0.03f, "face_dead").Done();
    }

    // ---- kneeling ----
    const Pose kneel = Kneel();
    {
        Pose breathe = kneel;
        breathe.y -= 0.01f, breathe.torso -= 2;
        move("n7_pose02", 1.2f).At(0, kneel).At(0.6f, breathe).At(1.2f, kneel).Done();
        Pose snapB = kneel, fallB = lieBack;
        snapB.torso = 20, snapB.head = 30;
        fallB.hip = 45, fallB.y = -0.5f;
        // From the knees the body goes straight to a half-tipped pose at 45 and then flat at 90,
        // with no buckling stage. The second variant mirrors this with -45 and -90.
        move("n7_pose02_die", 0.8f).At(0, kneel).At(0.1f, snapB, kEaseOut).At(0.45f, fallB, kEaseIn).At(0.65f, lieBack, kEaseIn).At(0.8f, lieBack)
            .Face(0.03f, "face_dead").Done();
        Pose snapF = kneel, fallF = lieFront;
        snapF.torso = -30, snapF.head = -30;
        fallF.hip = -45, fallF.y = -0.5f;
        move("n7_pose02_die2", 0.8f).At(0, kneel).At(0.1f, snapF, kEaseOut).At(0.45f, fallF, kEaseIn).At(0.65f, lieFront, kEaseIn).At(0.8f, lieFront)
            .Face(0.03f, "face_dead").Done();
    }
    {  // flattened by a falling weight
        Pose hit = Ready(), squash = Ready(), flat2 = Ready();
        hit.head = -30, hit.torso = -10;
        squash.sx = 1.15f, squash.sy = 0.6f;
        // The squash shrinks the body around the hip, so the hip must come down with it. The terms
        // before the last give the hip's height over the floor, 0.82 * 0.6 * 0.8 + 0.06 = 0.454,
        // and the set-up height is then taken off: y = -0.426.
        squash.y = 0.82f * 0.6f * 0.8f + 0.06f - kSetupHipHeight;
        squash.Legs(50, -90, 20, -40, -60, 20).Arms(100, 10, 80, 20);
        flat2.sx = 1.3f, flat2.sy = 0.36f;
        // Flatter still: 0.82 * 0.36 * 0.5 + 0.05 puts the hip at 0.198 over the floor, so y =
        // -0.682. Changing sy alone would leave the body floating or sunk in the ground.
        flat2.y = 0.82f * 0.36f * 0.5f + 0.05f - kSetupHipHeight;
        flat2.torso = 0, flat2.head = -10;
        flat2.Legs(82, -8, 0, -82, 8, 0).Arms(150, 10, -60, 10);
        move("n7_pose02_die3", 0.5f).At(0, hit, kEaseOut).At(0.12f, squash, kEaseOut).At(0.3f, flat2, kEaseOut).At(0.5f, flat2).Face(0.02f, "face_dead").Done();
    }

    // ---- boss hit reactions: a jolt, then back to the ready stance ----
    auto jolt = [&](const char* name, float hip, float torso, float head, float x) {
        Pose hit = Ready();
        hit.hip = hip, hit.torso = torso, hit.head = head, hit.x = x;
        // The upper arms follow the torso: a torso of 20 gives 70 and 66, one of -20 gives 30 and
        // 26.
        hit.Arms(50 + torso, 40, 46 + torso, 44);
        Pose recover = Ready();
        // Leaves about a third of the jolt on the way back. The -3 is the default lean of the
        // torso, so 20 fades to 3 and then to -3.
        recover.hip = hip * 0.3f, recover.torso = torso * 0.3f - 3, recover.head = head * 0.3f;
        // The second face key restores the normal face before the animation ends, so the hurt look
        // does not stay on.
        move(name, 0.55f).At(0, Ready()).At(0.07f, hit, kEaseOut).At(0.3f, recover).At(0.55f, Ready()).Face(0, "face_hurt").Face(0.45f, "face").Done();
    };
    jolt("n8_bosshit_body", 5, 20, 12, -0.03f);
    jolt("n8_bosshit_body_back", -5, -20, -10, 0.03f);
    jolt("n8_bosshit_head_back", -2, -8, -35, 0.01f);
    jolt("n8_bosshit_head_front", 2, 10, 35, -0.02f);

    // ---- cover against a wall ----
    Pose cover = Ready();  // back to the wall, guns up by the face
    cover.torso = 10, cover.head = 5, cover.hip = 3;
    cover.Legs(12, -6, 0, -6, -4, 0).Arms(25, 130, 20, 136, 10, 10);
    {
        // The braking step shared by the three wall moves. They start alike, with the same step
        // event, and differ only in their last pose: standing, crouched or peeking out.
        Pose stop = RunAt(0.3f, false);
        stop.Legs(22, -10, 5, -12, -30, -10);
        stop.torso = -4;
        move("n3_run_leanthewall", 0.5f).At(0, RunAt(0, false)).At(0.25f, stop).At(0.5f, cover).Event(0.22f, "runL").Done();
        Pose low = cover;
        low.y = -0.3f;
        low.Legs(82, -112, 30, 52, -102, 40);
        move("n3_run_leanthewall1", 0.6f).At(0, RunAt(0, false)).At(0.25f, stop).At(0.6f, low).Event(0.22f, "runL").Done();
        Pose peek = Ready();
        peek.torso = -20, peek.head = -4;
        peek.Legs(18, -22, 5, -22, -10, -5).Arms(60, 30, 56, 34);
        move("n3_run_leanthewall2", 0.6f).At(0, RunAt(0, false)).At(0.25f, stop).At(0.6f, peek).Event(0.22f, "runL").Done();
    }
    {  // up the wall and over: a back flip, and a front flip with the legs split
        Pose plant = Ready();
        plant.y = 0.05f, plant.torso = -10;
        plant.Legs(92, -62, 10, -22, -30, -20).Arms(80, 30, 70, 40);
        Pose back = tucked;
        // Positive turns go backward: 0, 180, 360. The second wall move goes the other way, 0,
        // -200, -360. Both reach a full turn, so the figure lands upright.
        back.hip = 180;
        back.torso = -30;
        Pose down = land;
        down.hip = 360;
        // The landing pose is given twice, which holds it for the last 0.05 s.
        move("n3_run_turnonthewall1", 0.75f).At(0, RunAt(0, false)).At(0.2f, plant).At(0.45f, back, kLinear).At(0.7f, down).At(0.75f, down)
            .Event(0.05f, "jump").Event(0.68f, "landing").Done();
        Pose split = Ready();
        split.hip = -200, split.y = 0.1f;
        split.Legs(82, -5, 0, -82, -5, 0).Arms(150, 10, 30, 10);
        Pose down2 = land;
        down2.hip = -360;
        move("n3_run_turnonthewall2", 0.75f).At(0, RunAt(0, false)).At(0.2f, plant).At(0.45f, split, kLinear).At(0.7f, down2).At(0.75f, down2)
            .Event(0.05f, "jump").Event(0.68f, "landing").Done();
    }

    // ---- at the shop ----
    {  // one gun raised by the face, the other hanging easy, chin up
        Pose a = Relaxed(), b;
        a.torso = 3, a.head = 8;
        a.Arms(38, 132, 6, 12, 12, 0).Legs(8, -4, 0, -10, -2, 0);
        b = a;
        b.head = 2, b.torso = 1, b.y = -0.008f;
        move("n5_shop", 1.6f).At(0, a).At(0.8f, b).At(1.6f, a).Done();
    }
    {  // arms folded, tapping a foot
        Pose a = Relaxed(), tap;
        a.torso = 2, a.head = 4;
        a.Arms(36, 118, 30, 122, -30, -30).Legs(8, -4, 0, -8, -2, 0);
        tap = a;
        // Only the near foot and the head move. The foot lifts by 22 and returns to 0, with the
        // leg still, so it taps about the ankle.
        tap.ftF = 22, tap.head = -2;
        // Two taps, at 0.3 and 0.9, followed by a rest from 1.2 to 1.6 before the loop starts
        // over.
        move("n6_shop2", 1.6f).At(0, a).At(0.3f, tap).At(0.6f, a).At(0.9f, tap).At(1.2f, a).At(1.6f, a).Done();
    }

    // Catches a listed name that no move above was written for. It does not notice the reverse, a
    // move whose name is missing from the list, so a new animation needs an entry in both places.
    for (const char* name : kAnimationNames)
        if (!data.FindAnimation(name)) throw std::logic_error(std::string("no moves for ") + name);
}

}  // namespace gen
