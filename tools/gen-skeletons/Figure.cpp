// The humanoid rig shared by every figure, and the drawing of each skin's parts onto it. Parts are
// drawn in figure space as the figure stands in its set-up pose (facing right, feet at the origin)
// and then moved into their bone's space, so a drawing reads like the figure it is.
#include <cmath>
#include <stdexcept>

#include "Gen.h"
#include "engine/core/Transform.h"

namespace gen {

using engine::ShapeKind;
using Affine = engine::Transform::Affine;

const Color kInk = Color::Hex(0x1b1b24);

Color Shade(Color c, float f) {
    auto ch = [f](float v) { return engine::Mathf::Clamp01(f < 1 ? v * f : v + (1 - v) * (f - 1)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Works on its own copy, so the caller's shape is unchanged and calls can be nested with Gradient.
VectorShape Outlined(VectorShape s, float width) {
    s.outline = kInk;
    s.outlineWidth = width;
    return s;
}
namespace {

// Points on a circle from angle a0 to a1 (degrees, counter-clockwise), both included.
std::vector<Vector2> Arc(Vector2 c, float r, float a0, float a1, int steps = 12) {
    std::vector<Vector2> pts;
    // Gives steps + 1 points. With a1 below a0 the arc runs clockwise, which the ring shapes use
    // for their inner edge.
    for (int i = 0; i <= steps; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * engine::kDeg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// The first point of b follows the last of a in one outline. For a crescent or ring the second arc
// must therefore run the opposite way, or the edges would cross.
std::vector<Vector2> Join(std::vector<Vector2> a, const std::vector<Vector2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The figure's key points in its set-up pose.
struct Body {
    // Height and bulk of the build. The coordinates below are multiples of h; bulk widens parts
    // and thickens limbs but leaves the joint heights alone.
    float h, b;
    float hipY, shoulderY, elbowY, wristY, kneeY, ankleY, neckY;
    Vector2 headC;
    float headR;
    // Begins as a bare factor; the constructor scales it to the sideways distance of a leg from
    // the centre.
    float legX = 0.035f;
    float ink;
    // These heights must agree with the offsets in RigBones, or a part would turn about a point
    // beside its joint. For h = 1 they are hip 0.88, shoulder 1.30, elbow 1.01, wrist 0.74, knee
    // 0.47 and ankle 0.06. The lower joints are derived from the upper ones, so the assignment
    // order matters.
    explicit Body(const Build& build) : h(build.height), b(build.bulk) {
        hipY = 0.88f * h;
        neckY = 1.38f * h;
        shoulderY = 1.30f * h;
        elbowY = shoulderY - 0.29f * h;
        wristY = elbowY - 0.27f * h;
        kneeY = hipY - 0.41f * h;
        ankleY = kneeY - 0.41f * h;
        // The head takes up a quarter of the extra bulk: b = 1.4 enlarges it by 1.1, from 0.2 to
        // 0.22 for h = 1.
        headR = 0.2f * h * (1 + (b - 1) * 0.25f);
        // Slightly less than a radius above the neck, so the head overlaps it and leaves no gap.
        headC = {0.03f * h, neckY + headR * 0.95f};
        legX *= h * b;
        // Outlines grow with the figure, and by 30 % of its extra bulk, so a large figure does not
        // look thinly drawn.
        ink = 0.022f * h * (1 + (b - 1) * 0.3f);
    }
};

}  // namespace

// The numbers are length, x, y and rotation, with position and rotation relative to the parent. A
// parent must stand before its children, because BuildFigure looks it up among the bones already
// added. The torso is turned by 90 degrees, so the x of "aim" runs upwards: 0.88 + 0.42 = 1.30 h,
// the shoulder height in Body. "aim" turns back by -90 to face forward, and the upper arms turn by
// another -90 to hang down.
std::vector<RigBone> RigBones(const Build& build) {
    const float h = build.height;
    // The same formula as legX in Body; change both together, or the legs are drawn beside their
    // bones.
    const float legX = 0.035f * h * build.bulk;
    return {
        {"root", "", 0, 0, 0, 0},
        {"hip", "root", 0, 0, 0.88f * h, 0},
        {"torso", "hip", 0.5f * h, 0, 0, 90},
        {"head", "torso", 0.4f * h, 0.5f * h, 0, 0},
        {"aim", "torso", 0.1f * h, 0.42f * h, 0, -90},
        {"upperArmB", "aim", 0.29f * h, 0, 0, -90},
        {"foreArmB", "upperArmB", 0.27f * h, 0.29f * h, 0, 0},
        {"handB", "foreArmB", 0.06f * h, 0.27f * h, 0, 0},
        {"gun2", "handB", 0, 0.02f * h, 0, 0},
        {"upperArmF", "aim", 0.29f * h, 0, 0, -90},
        {"foreArmF", "upperArmF", 0.27f * h, 0.29f * h, 0, 0},
        {"handF", "foreArmF", 0.06f * h, 0.27f * h, 0, 0},
        {"gun", "handF", 0, 0.02f * h, 0, 0},
        {"thighB", "hip", 0.41f * h, -legX, 0, -90},
        {"shinB", "thighB", 0.41f * h, 0.41f * h, 0, 0},
        {"footB", "shinB", 0.16f * h, 0.41f * h, 0, 90},
        {"thighF", "hip", 0.41f * h, legX, 0, -90},
        {"shinF", "thighF", 0.41f * h, 0.41f * h, 0, 0},
        {"footF", "shinF", 0.16f * h, 0.41f * h, 0, 90},
    };
}

namespace {

// Slots back to front: far arm, far leg, body, near leg, head and what is worn on it, near arm.
struct SlotDef {
    // The slot name is also the key under which the drawing functions file their shapes.
    const char* name;
    const char* bone;
    // The name of the attachment shown in the set-up pose.
    const char* attachment;
};
// The far gun comes before its hand and the near gun before the near hand, so the fingers cover
// the grip. Face, beard, hair, mask and hat share the head bone and follow it together; a mask
// covers the face and a hat covers the hair because they come later.
const SlotDef kSlots[] = {
    {"upperArmB", "upperArmB", "upperArmB"}, {"foreArmB", "foreArmB", "foreArmB"}, {"gun2", "gun2", "01/gun"},
    {"handB", "handB", "handB"},             {"thighB", "thighB", "thighB"},       {"shinB", "shinB", "shinB"},
    {"footB", "footB", "footB"},             {"pelvis", "hip", "pelvis"},          {"torso", "torso", "torso"},
    {"thighF", "thighF", "thighF"},          {"shinF", "shinF", "shinF"},          {"footF", "footF", "footF"},
    {"head", "head", "head"},                {"face", "head", "face"},             {"beard", "head", "beard"},
    {"hair", "head", "hair"},                {"mask", "head", "mask"},             {"hat", "head", "hat"},
    {"upperArmF", "upperArmF", "upperArmF"}, {"foreArmF", "foreArmF", "foreArmF"}, {"gun", "gun", "01/gun"},
    {"handF", "handF", "handF"},
};

// The first pair is the bone's x axis in its parent's space, the second its y axis, then the
// position. At 90 degrees and scale 1 the x axis is (0, 1), pointing up.
Affine Local(const engine::BoneData& b) {
    float rad = b.rotation * engine::kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * b.scaleX, sn * b.scaleX, -sn * b.scaleY, cs * b.scaleY, b.x, b.y};
}

// Moves a shape drawn in figure space into the space of a bone whose set-up world rotation is a
// multiple of 90 degrees (so boxes and ellipses stay boxes and ellipses).
VectorShape IntoBone(VectorShape s, const Affine& world) {
    // The world matrix takes bone space to figure space, so its inverse brings the drawing the
    // other way.
    Affine inv = world.Inverse();
    for (Vector2& p : s.points) p = inv.Apply(p);
    s.center = inv.Apply(s.center);
    // The bone's world angle, read from the direction of its x axis.
    float rot = std::atan2(world.b, world.a) * engine::kRad2Deg;
    float quarter = std::round(rot / 90);
    // The small tolerance absorbs rounding from the sines and cosines multiplied along the bone
    // chain. At other angles a box described by width and height alone could not be kept upright.
    if (std::fabs(rot - quarter * 90) > 0.01f) throw std::logic_error("part drawn on a bone that is not axis aligned");
    // Size is not transformed like the points, so a quarter turn has to swap width and height. The
    // thigh at -90 degrees gives quarter -1 and swaps; the foot, back at 0, does not.
    if (static_cast<int>(std::fabs(quarter)) % 2 == 1) std::swap(s.size.x, s.size.y);
    // Cancels the bone's turn: an angle of 0 on the torso, at 90 degrees, is stored as -90 and
    // appears as 0 again in the set-up pose.
    s.gradientAngle -= rot;
    return s;
}

using Parts = std::map<std::string, std::vector<VectorShape>>;

// Shapes pile up in the order of the calls, so a detail is added after what it lies on. An ink of
// 0 leaves the outline settings of the shape as they are.
void Add(Parts& parts, const std::string& slot, VectorShape s, float ink) {
    parts[slot].push_back(ink > 0 ? Outlined(std::move(s), ink) : std::move(s));
}

VectorShape Gradient(VectorShape s, Color to, float angle = 90) {
    s.gradient = true;
    s.gradientTo = to;
    s.gradientAngle = angle;
    return s;
}

// ---- the parts of one look ----

void Limbs(Parts& p, const Body& B, const Look& L) {
    const float b = B.b, h = B.h;
    // Pass 0 draws the near limbs, with suffix F, and pass 1 the far ones, with suffix B.
    for (int far = 0; far < 2; ++far) {
        const char* s = far ? "B" : "F";
        // The far side is darkened to 80 %, so that two limbs of one colour can be told apart
        // where they cross.
        float f = far ? 0.8f : 1.0f;
        auto sh = [f](Color c) { return Shade(c, f); };
        // The offsets match the hip joints of thighF and thighB in RigBones. The arms need none,
        // since both hang from the aim bone at x = 0.
        float x = far ? -B.legX : B.legX;
        bool bareArms = L.top == "tank";
        Color sleeve = bareArms ? L.skin : L.shirt;
        if (L.top == "suit" || L.top == "jacket" || L.top == "coat") sleeve = L.shirt;
        Add(p, std::string("upperArm") + s, Gradient(Capsule({0, B.shoulderY}, {0, B.elbowY}, 0.072f * h * b, sh(sleeve)), sh(Shade(sleeve, 0.85f)), 0), B.ink);
        if (L.top == "armor")
            Add(p, std::string("upperArm") + s, Ellipse({0, B.shoulderY - 0.02f * h}, {0.2f * h * b, 0.16f * h * b}, sh(Shade(L.shirt, 1.2f))), B.ink);
        // A tank top leaves the forearm bare even when the look asks for sleeves; the cuff below
        // follows the same test.
        Color fore = L.sleeves && !bareArms ? sleeve : L.skin;
        Add(p, std::string("foreArm") + s, Capsule({0, B.elbowY}, {0, B.wristY}, 0.062f * h * b, sh(fore)), B.ink);
        if (L.sleeves && !bareArms)
            Add(p, std::string("foreArm") + s, Box({0, B.wristY + 0.035f * h}, {0.14f * h * b, 0.05f * h}, 0.02f * h, sh(Shade(fore, 0.75f))), B.ink);
        // A glove colour with alpha 0 stands for bare hands.
        Color hand = L.gloves.a > 0 ? L.gloves : L.skin;
        Add(p, std::string("hand") + s, Circle({0, B.wristY - 0.045f * h}, 0.066f * h * b, sh(hand)), B.ink);
        Add(p, std::string("thigh") + s, Gradient(Capsule({x, B.hipY}, {x, B.kneeY}, 0.095f * h * b, sh(L.pants)), sh(Shade(L.pants, 0.8f)), 0), B.ink);
        // Stops 0.03 h above the ankle, where the shoe takes over.
        Add(p, std::string("shin") + s, Capsule({x, B.kneeY}, {x, B.ankleY + 0.03f * h}, 0.082f * h * b, sh(L.pants)), B.ink);
        // The shoe: a rounded toe forward, a darker sole.
        Add(p, std::string("foot") + s, Box({x + 0.05f * h, 0.055f * h}, {0.27f * h * b, 0.12f * h}, 0.05f * h, sh(L.shoes)), B.ink);
        // Centred at half its height, so the sole reaches from 0 up to 0.028 h and rests on the
        // ground line. Without ink it reads as part of the shoe.
        Add(p, std::string("foot") + s, Box({x + 0.05f * h, 0.014f * h}, {0.27f * h * b, 0.028f * h}, 0.012f * h, sh(Shade(L.shoes, 0.5f))), 0);
    }
}

void Trunk(Parts& p, const Body& B, const Look& L) {
    const float b = B.b, h = B.h;
    // For h = 1 the trunk reaches from 0.83 to 1.41, a height of 0.58: below the hip joint and
    // above the neck point, so neighbouring parts overlap it.
    const float w = 0.38f * h * b, top = B.neckY + 0.03f * h, bottom = B.hipY - 0.05f * h;
    const float cy = (top + bottom) / 2, hgt = top - bottom;
    // Hips and belt.
    Add(p, "pelvis", Box({0, B.hipY - 0.02f * h}, {0.34f * h * b, 0.2f * h}, 0.07f * h, L.pants), B.ink);
    bool coat = L.top == "coat";
    // extraDown lengthens the box downwards only, as the centre drops by half of what the height
    // gains. For a coat at h = 1 the height grows from 0.58 to 0.86 and the centre falls from 1.12
    // to 0.98, so the top stays at 1.41.
    auto body = [&](Color c, float extraDown = 0) {
        return Gradient(Box({0, cy - extraDown / 2}, {w, hgt + extraDown}, 0.12f * h * b, c), Shade(c, 0.8f), 0);
    };
    if (coat) Add(p, "torso", body(L.shirt, 0.28f * h), B.ink);
    else if (L.top == "vest") Add(p, "torso", body(L.shirt2), B.ink);
    else Add(p, "torso", body(L.shirt), B.ink);
    // The figure faces right, so fx is the front edge and details are placed back from it in
    // fractions of w.
    const float fx = w / 2;  // the chest side (forward)
    if (L.top == "jacket" || L.top == "suit" || coat) {
        // The shirt showing at the front, a lapel line, and for a suit a tie.
        Color inner = L.top == "suit" ? Color::Hex(0xf4f4f4) : L.shirt2;
        Add(p, "torso", Poly({{fx - 0.13f * w, top - 0.01f * h}, {fx - 0.01f * w, top - 0.02f * h}, {fx - 0.02f * w, cy - 0.05f * h}}, inner), B.ink * 0.7f);
        if (L.top == "suit")
            Add(p, "torso", Poly({{fx - 0.06f * w, top - 0.04f * h}, {fx - 0.015f * w, top - 0.05f * h}, {fx - 0.03f * w, cy - 0.02f * h}, {fx - 0.07f * w, cy}}, L.shirt2), B.ink * 0.6f);
        Add(p, "torso", Line({{fx - 0.2f * w, top - 0.02f * h}, {fx - 0.08f * w, cy - 0.1f * h}, {fx - 0.06f * w, bottom + 0.02f * h}}, 0.012f * h, Shade(L.shirt, 0.6f)), 0);
    } else if (L.top == "vest") {
        // The trunk below was filled with shirt2, so here that is the undershirt and L.shirt
        // colours the vest laid over it.
        Add(p, "torso", Poly({{-fx + 0.02f * w, top - 0.06f * h}, {fx - 0.25f * w, top - 0.04f * h}, {fx - 0.04f * w, cy}, {fx - 0.02f * w, bottom + 0.04f * h},
                              {-fx + 0.02f * w, bottom + 0.04f * h}},
                             L.shirt),
            B.ink * 0.8f);
        Add(p, "torso", Box({0.05f * w, cy - 0.06f * h}, {0.22f * w, 0.07f * h}, 0.01f * h, Shade(L.shirt, 0.8f)), B.ink * 0.6f);
    } else if (L.top == "hoodie") {
        Add(p, "torso", Circle({-fx + 0.1f * w, top - 0.02f * h}, 0.12f * h * b, Shade(L.shirt, 0.85f)), B.ink);
        Add(p, "torso", Box({0.1f * w, bottom + 0.11f * h}, {0.5f * w, 0.1f * h}, 0.03f * h, Shade(L.shirt, 0.85f)), B.ink * 0.7f);
        Add(p, "torso", Line({{fx - 0.15f * w, top - 0.02f * h}, {fx - 0.17f * w, cy}}, 0.01f * h, L.shirt2), 0);
    } else if (L.top == "armor") {
        Add(p, "torso", Box({0.05f * w, cy + 0.04f * h}, {0.85f * w, 0.5f * hgt}, 0.06f * h, Shade(L.shirt, 1.25f)), B.ink);
        for (int i = 0; i < 3; ++i)
            Add(p, "torso", Box({0.05f * w, bottom + (0.06f + 0.06f * static_cast<float>(i)) * h}, {0.8f * w, 0.045f * h}, 0.015f * h, Shade(L.shirt, 0.9f)), B.ink * 0.6f);
        Add(p, "torso", Circle({0.2f * w, cy + 0.08f * h}, 0.035f * h, L.shirt2), B.ink * 0.6f);
    } else if (L.top == "stripes") {
        for (int i = 0; i < 4; ++i) {
            // The stripes sit at 0.2, 0.4, 0.6 and 0.8 of the height. They are a little narrower
            // than the trunk, to stay off its outline, and have no ink of their own.
            float y = bottom + hgt * (0.2f + 0.2f * static_cast<float>(i));
            Add(p, "torso", Box({0, y}, {w * 0.96f, 0.045f * h}, 0.01f * h, L.shirt2), 0);
        }
    } else if (L.top == "prison") {
        Add(p, "torso", Box({0.2f * w, cy + 0.08f * h}, {0.3f * w, 0.09f * h}, 0.01f * h, Color::Hex(0xf4f4f4)), B.ink * 0.6f);
        Add(p, "torso", Line({{0.1f * w, cy + 0.08f * h}, {0.3f * w, cy + 0.08f * h}}, 0.015f * h, kInk), 0);
    } else if (L.top == "tank") {
        Add(p, "torso", Line({{fx - 0.3f * w, top - 0.005f * h}, {fx - 0.05f * w, top - 0.08f * h}}, 0.02f * h, Shade(L.shirt, 0.7f)), 0);
    } else {  // t-shirt: a collar
        // Also reached by a top name that matches no branch above, so such a look gets a plain
        // shirt.
        Add(p, "torso", Line({{fx - 0.25f * w, top - 0.01f * h}, {fx - 0.05f * w, top - 0.05f * h}}, 0.018f * h, Shade(L.shirt, 0.7f)), 0);
    }
    // Belt with a buckle, over the top's hem.
    Add(p, "pelvis", Box({0, B.hipY + 0.05f * h}, {0.35f * h * b, 0.05f * h}, 0.015f * h, L.beltColor), B.ink * 0.7f);
    // Moves outwards with bulk so it keeps its place on the belt, but does not itself get wider.
    Add(p, "pelvis", Box({0.12f * h * b, B.hipY + 0.05f * h}, {0.05f * h, 0.05f * h}, 0.01f * h, Color::Hex(0xd9b44a)), B.ink * 0.5f);
}

// Features are placed in multiples of the head radius from its centre, so they scale with the head
// and keep their layout on any build. The shapes go to separate slots, and their order in kSlots
// decides what covers what between them.
void Head(Parts& p, const Body& B, const Look& L) {
    const Vector2 c = B.headC;
    const float r = B.headR, h = B.h;
    // Added first, so that the head circle hides its upper end.
    Add(p, "head", Circle({c.x - 0.05f * r, B.neckY + 0.02f * h}, 0.1f * h * B.b, Shade(L.skin, 0.85f)), B.ink);  // neck
    Add(p, "head", Circle(c, r, L.skin), B.ink);
    Add(p, "head", Circle({c.x + 0.93f * r, c.y - 0.08f * r}, 0.16f * r, L.skin), B.ink * 0.8f);  // nose
    Add(p, "head", Circle({c.x + 0.93f * r, c.y - 0.08f * r}, 0.15f * r, L.skin), 0);
    Add(p, "head", Circle({c.x - 0.12f * r, c.y - 0.05f * r}, 0.2f * r, Shade(L.skin, 0.9f)), B.ink * 0.8f);  // ear
    const Color hair = L.hair;
    if (L.hairStyle != "bald") {
        // A crescent: the outer arc runs from 35 to 200 degrees, over the crown to the back of the
        // head, and the smaller inner arc returns from 200 to 80. The front stays open for the
        // face.
        std::vector<Vector2> cap = Join(Arc(c, r * 1.07f, 35, 200), Arc({c.x - 0.1f * r, c.y + 0.05f * r}, r * 0.75f, 200, 80, 8));
        if (L.hairStyle == "mohawk") {
            // A band from 1.02 to 1.45 radii across the crown, narrower at the outer edge. This
            // style has no cap and no sideburn.
            Add(p, "hair", Poly(Join(Arc(c, r * 1.02f, 40, 160, 8), Arc(c, r * 1.45f, 150, 50, 8)), hair), B.ink);
        } else {
            // The base for the other styles, which add shapes to it. A style name not tested below
            // gets just this cap and the sideburn.
            Add(p, "hair", Poly(cap, hair), B.ink);
            if (L.hairStyle == "long")
                Add(p, "hair", Poly({{c.x - 0.55f * r, c.y + 0.6f * r}, {c.x - 1.05f * r, c.y}, {c.x - 1.1f * r, c.y - 1.3f * r}, {c.x - 0.45f * r, c.y - 1.25f * r},
                                     {c.x - 0.3f * r, c.y - 0.2f * r}},
                                    hair),
                    B.ink);
            if (L.hairStyle == "spiky")
                for (int i = 0; i < 4; ++i) {
                    // Spikes stand at 60, 95, 130 and 165 degrees, from the front of the crown to
                    // the back.
                    float a = (60.f + 35.f * static_cast<float>(i)) * engine::kDeg2Rad;
                    Vector2 base{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
                    // The tip lies 0.3 rad further round than the base, so the spikes lean
                    // backwards.
                    Vector2 tip{c.x + std::cos(a + 0.3f) * r * 1.45f, c.y + std::sin(a + 0.3f) * r * 1.45f};
                    // The two base corners are moved along the tangent of the head, forward by 0.2
                    // and back by 0.25 radii, which gives the spike its width.
                    Add(p, "hair", Poly({{base.x + 0.2f * r * std::sin(a), base.y - 0.2f * r * std::cos(a)}, tip, {base.x - 0.25f * r * std::sin(a), base.y + 0.25f * r * std::cos(a)}}, hair), B.ink);
                }
            if (L.hairStyle == "bun") Add(p, "hair", Circle({c.x - 0.75f * r, c.y + 0.75f * r}, 0.32f * r, hair), B.ink);
            if (L.hairStyle == "curly")
                for (int i = 0; i < 6; ++i) {
                    // Six curls, 30 degrees apart from 40 to 190, overlap into a ragged edge.
                    float a = (40.f + 30.f * static_cast<float>(i)) * engine::kDeg2Rad;
                    Add(p, "hair", Circle({c.x + std::cos(a) * r, c.y + std::sin(a) * r}, 0.3f * r, hair), B.ink);
                }
            // Has no outline, so it merges with the cap instead of looking stuck on.
            Add(p, "hair", Poly({{c.x + 0.15f * r, c.y + 0.55f * r}, {c.x + 0.02f * r, c.y - 0.2f * r}, {c.x - 0.12f * r, c.y + 0.45f * r}}, hair), 0);  // sideburn
        }
    } else {
        // A bald head still fills the hair slot, with a lightened patch of skin.
        Add(p, "hair", Ellipse({c.x + 0.2f * r, c.y + 0.65f * r}, {0.35f * r, 0.16f * r}, Shade(L.skin, 1.35f)), 0);  // shine
    }
    // Follows the jaw from 200 to 340 degrees and returns across the cheek. It takes the hair
    // colour, also when the head is bald.
    if (L.beard)
        Add(p, "beard", Poly(Join(Arc(c, r * 1.04f, 200, 340, 10), {{c.x + 0.75f * r, c.y - 0.25f * r}, {c.x + 0.3f * r, c.y - 0.4f * r}, {c.x - 0.1f * r, c.y - 0.1f * r}}), hair), B.ink);

    const Color hc = L.hatColor;
    const float ink = B.ink;
    if (L.hat == "cap") {
        // The dome is closed by a point at the back, slightly above the middle of the head. The
        // peak is a separate shape reaching forward to 1.55 radii.
        Add(p, "hat", Poly(Join(Arc(c, r * 1.1f, 5, 175, 14), {{c.x - r * 1.1f, c.y + 0.1f * r}}), hc), ink);
        Add(p, "hat", Poly({{c.x + 0.6f * r, c.y + 0.28f * r}, {c.x + 1.55f * r, c.y + 0.18f * r}, {c.x + 1.5f * r, c.y + 0.05f * r}, {c.x + 0.6f * r, c.y + 0.1f * r}}, Shade(hc, 0.8f)), ink);
        Add(p, "hat", Circle({c.x, c.y + 1.1f * r}, 0.1f * r, Shade(hc, 1.3f)), ink * 0.6f);
    } else if (L.hat == "beanie") {
        Add(p, "hat", Poly(Join(Arc(c, r * 1.12f, 0, 180, 14), {{c.x - 1.12f * r, c.y + 0.12f * r}}), hc), ink);
        // The folded rim is wider than the dome and is added after it, so it covers the dome's
        // lower edge.
        Add(p, "hat", Box({c.x, c.y + 0.12f * r}, {2.3f * r, 0.32f * r}, 0.1f * r, Shade(hc, 0.8f)), ink);
        Add(p, "hat", Circle({c.x - 0.1f * r, c.y + 1.2f * r}, 0.2f * r, Shade(hc, 1.2f)), ink);
    } else if (L.hat == "helmet") {
        Add(p, "hat", Gradient(Poly(Join(Arc(c, r * 1.2f, -5, 190, 16), {{c.x - 1.15f * r, c.y - 0.2f * r}}), hc), Shade(hc, 0.7f)), ink);
        Add(p, "hat", Box({c.x + 0.05f * r, c.y + 0.02f * r}, {2.5f * r, 0.18f * r}, 0.08f * r, Shade(hc, 0.75f)), ink);
        Add(p, "hat", Line({{c.x + 0.2f * r, c.y}, {c.x + 0.45f * r, c.y - 0.95f * r}}, 0.05f * r, Shade(hc, 0.5f)), 0);
    } else if (L.hat == "cowboy") {
        // The brim goes first; crown and band are laid over it.
        Add(p, "hat", Ellipse({c.x + 0.05f * r, c.y + 0.62f * r}, {3.0f * r, 0.42f * r}, Shade(hc, 0.85f)), ink);
        // The middle point at 1.35 radii lies below its neighbours at 1.5, which makes the crease
        // in the crown.
        Add(p, "hat", Poly({{c.x - 0.75f * r, c.y + 0.6f * r}, {c.x - 0.6f * r, c.y + 1.5f * r}, {c.x, c.y + 1.35f * r}, {c.x + 0.6f * r, c.y + 1.5f * r},
                            {c.x + 0.75f * r, c.y + 0.6f * r}},
                           hc),
            ink);
        Add(p, "hat", Box({c.x, c.y + 0.78f * r}, {1.45f * r, 0.2f * r}, 0.05f * r, L.shirt2), ink * 0.6f);
    } else if (L.hat == "bandana" || L.hat == "headband") {
        // Both kinds share this ring and the two knot ends behind the head. The second arc runs
        // back from 175 to 10 degrees, to close the ring without crossing it.
        Add(p, "hat", Poly(Join(Arc(c, r * 1.06f, 10, 175, 12), Arc(c, r * 0.8f, 175, 10, 12)), hc), ink);
        // What sets a bandana apart: a further shape that covers the crown.
        if (L.hat == "bandana") Add(p, "hat", Poly(Join(Arc(c, r * 1.08f, 45, 170, 12), {{c.x - r, c.y + 0.6f * r}}), hc), ink);
        Add(p, "hat", Poly({{c.x - r, c.y + 0.45f * r}, {c.x - 1.75f * r, c.y + 0.1f * r}, {c.x - 1.6f * r, c.y - 0.15f * r}, {c.x - 0.95f * r, c.y + 0.2f * r}}, Shade(hc, 0.85f)), ink);
        Add(p, "hat", Poly({{c.x - r, c.y + 0.35f * r}, {c.x - 1.55f * r, c.y - 0.45f * r}, {c.x - 1.35f * r, c.y - 0.55f * r}, {c.x - 0.9f * r, c.y + 0.15f * r}}, Shade(hc, 0.75f)), ink);
    } else if (L.hat == "beret") {
        Add(p, "hat", Poly(Join(Arc({c.x - 0.15f * r, c.y + 0.55f * r}, r * 0.95f, -10, 190, 14), {{c.x + 0.7f * r, c.y + 0.4f * r}}), hc), ink);
        Add(p, "hat", Circle({c.x - 0.1f * r, c.y + 1.5f * r}, 0.1f * r, Shade(hc, 0.8f)), ink * 0.6f);
    } else if (L.hat == "fedora") {
        Add(p, "hat", Ellipse({c.x, c.y + 0.6f * r}, {2.6f * r, 0.34f * r}, Shade(hc, 0.85f)), ink);
        Add(p, "hat", Poly({{c.x - 0.85f * r, c.y + 0.6f * r}, {c.x - 0.7f * r, c.y + 1.4f * r}, {c.x + 0.7f * r, c.y + 1.35f * r}, {c.x + 0.8f * r, c.y + 0.6f * r}}, hc), ink);
        Add(p, "hat", Box({c.x, c.y + 0.8f * r}, {1.62f * r, 0.22f * r}, 0.03f * r, L.shirt2), ink * 0.6f);
    } else if (L.hat == "tophat") {
        Add(p, "hat", Ellipse({c.x, c.y + 0.62f * r}, {2.4f * r, 0.3f * r}, hc), ink);
        // With a height of 1.55 about a centre at 1.4, the tube starts at 0.625 radii, level with
        // the middle of the brim.
        Add(p, "hat", Box({c.x, c.y + 1.4f * r}, {1.5f * r, 1.55f * r}, 0.08f * r, hc), ink);
        Add(p, "hat", Box({c.x, c.y + 0.85f * r}, {1.52f * r, 0.22f * r}, 0.02f * r, L.shirt2), ink * 0.6f);
    }

    const Color mc = L.maskColor;
    // The same point as the eye in DefaultParts. Move both together, or glasses and openings miss
    // the eye of the face beneath.
    const Vector2 eye{c.x + 0.5f * r, c.y + 0.12f * r};
    if (L.mask == "balaclava") {
        // Upper half of two. It ends at 0.3 radii and the lower half starts at -0.1, which leaves
        // a slit around the eye at 0.12.
        Add(p, "mask", Poly(Join(Arc(c, r * 1.04f, 20, 215, 16), {{c.x + 0.2f * r, c.y + 0.3f * r}, {c.x + 1.0f * r, c.y + 0.34f * r}}), mc), ink);
        Add(p, "mask", Poly(Join(Arc(c, r * 1.04f, 215, 345, 12), {{c.x + 1.02f * r, c.y - 0.1f * r}, {c.x + 0.2f * r, c.y - 0.1f * r}}), mc), ink);
    } else if (L.mask == "shades") {
        Add(p, "mask", Box({eye.x + 0.12f * r, eye.y + 0.02f * r}, {0.62f * r, 0.3f * r}, 0.1f * r, mc), ink * 0.7f);
        Add(p, "mask", Line({{eye.x - 0.2f * r, eye.y + 0.08f * r}, {c.x - 0.2f * r, eye.y + 0.04f * r}}, 0.06f * r, mc), 0);
        Add(p, "mask", Line({{eye.x + 0.02f * r, eye.y + 0.08f * r}, {eye.x + 0.18f * r, eye.y + 0.12f * r}}, 0.04f * r, Color(1, 1, 1, 0.6f)), 0);
    } else if (L.mask == "bandit") {
        // Starts just below the eye and ends in a point at 1.25 radii, under the chin, so the eye
        // stays visible.
        Add(p, "mask", Poly({{c.x - 0.3f * r, c.y - 0.05f * r}, {c.x + 1.12f * r, c.y - 0.05f * r}, {c.x + 0.95f * r, c.y - 0.75f * r}, {c.x + 0.4f * r, c.y - 1.25f * r},
                             {c.x - 0.2f * r, c.y - 0.8f * r}},
                            mc),
            ink);
    } else if (L.mask == "goggles") {
        // The strap comes first, so the lens hides its front end.
        Add(p, "mask", Line({{c.x - r, eye.y + 0.05f * r}, {eye.x, eye.y + 0.05f * r}}, 0.14f * r, Shade(mc, 0.6f)), 0);
        Add(p, "mask", Circle({eye.x + 0.12f * r, eye.y + 0.04f * r}, 0.3f * r, mc), ink);
        Add(p, "mask", Circle({eye.x + 0.12f * r, eye.y + 0.04f * r}, 0.2f * r, Color::Hex(0x8fd8ff)), ink * 0.6f);
    } else if (L.mask == "hockey") {
        Add(p, "mask", Ellipse({c.x + 0.62f * r, c.y - 0.05f * r}, {0.8f * r, 1.9f * r}, mc), ink);
        // The mask covers the face slot beneath it, so the eye hole is painted on in ink.
        Add(p, "mask", Ellipse({eye.x + 0.1f * r, eye.y}, {0.22f * r, 0.16f * r}, kInk), 0);
        for (int i = 0; i < 3; ++i) Add(p, "mask", Circle({c.x + 0.75f * r, c.y - (0.35f + 0.2f * static_cast<float>(i)) * r}, 0.05f * r, kInk), 0);
        Add(p, "mask", Line({{c.x + 0.5f * r, c.y + 0.55f * r}, {c.x + 0.6f * r, c.y + 0.3f * r}}, 0.06f * r, Color::Hex(0xc0392b)), 0);
    } else if (L.mask == "eyepatch") {
        Add(p, "mask", Line({{c.x - 0.9f * r, c.y + 0.55f * r}, {eye.x, eye.y}}, 0.06f * r, kInk), 0);
        Add(p, "mask", Ellipse({eye.x + 0.05f * r, eye.y}, {0.34f * r, 0.3f * r}, mc), ink * 0.6f);
    } else if (L.mask == "visor") {
        VectorShape v = Box({eye.x + 0.05f * r, eye.y + 0.02f * r}, {1.0f * r, 0.28f * r}, 0.12f * r, mc);
        // The gradient runs sideways, to a tint 60 % of the way to white.
        Add(p, "mask", Gradient(v, Shade(mc, 1.6f), 0), ink * 0.8f);
    } else if (L.mask == "glasses") {
        // An alpha of 0.35 lets the eye of the current face show through the lens.
        Add(p, "mask", Circle({eye.x + 0.08f * r, eye.y}, 0.22f * r, Color(0.8f, 0.9f, 1.0f, 0.35f)), ink * 0.7f);
        Add(p, "mask", Line({{eye.x - 0.14f * r, eye.y + 0.05f * r}, {c.x - 0.2f * r, eye.y + 0.02f * r}}, 0.04f * r, kInk), 0);
    }
}

// Shared by every skin: the faces an animation can show, and the set-up gun.
void DefaultParts(Parts& p, const Body& B) {
    const Vector2 c = B.headC;
    const float r = B.headR;
    const Vector2 eye{c.x + 0.5f * r, c.y + 0.12f * r};
    // tilt is in head radii; it lowers the rear end and raises the front end by the same amount.
    // At 0.06 they are 0.24 and 0.38 above the eye; a negative tilt slopes the brow down towards
    // the front.
    auto brow = [&](float tilt) {
        return Line({{eye.x - 0.2f * r, eye.y + 0.3f * r - tilt * r}, {eye.x + 0.2f * r, eye.y + 0.32f * r + tilt * r}}, 0.07f * r, kInk);
    };
    // drop lowers the front corner: 0.02 is almost level, as the rear lies at 0.48 and the front
    // at 0.47, while 0.12 turns the mouth down.
    auto mouth = [&](float drop) {
        return Line({{c.x + 0.5f * r, c.y - 0.48f * r}, {c.x + 0.78f * r, c.y - (0.45f + drop) * r}}, 0.06f * r, kInk);
    };
    // Calm and ready.
    p["face"] = {Ellipse(eye, {0.15f * r, 0.26f * r}, kInk), Circle({eye.x + 0.03f * r, eye.y + 0.06f * r}, 0.035f * r, Color::White()), brow(0.06f), mouth(0.02f)};
    // Shot: a cross for the eye, an open mouth.
    p["face_dead"] = {Line({{eye.x - 0.12f * r, eye.y - 0.12f * r}, {eye.x + 0.12f * r, eye.y + 0.12f * r}}, 0.07f * r, kInk),
                      Line({{eye.x - 0.12f * r, eye.y + 0.12f * r}, {eye.x + 0.12f * r, eye.y - 0.12f * r}}, 0.07f * r, kInk),
                      Ellipse({c.x + 0.68f * r, c.y - 0.5f * r}, {0.22f * r, 0.14f * r}, kInk)};
    // Frightened: a wide eye, raised brow, a round mouth.
    p["face_scared"] = {Circle(eye, 0.13f * r, Color::White()), Circle({eye.x + 0.04f * r, eye.y}, 0.06f * r, kInk), brow(-0.12f),
                        Ellipse({c.x + 0.68f * r, c.y - 0.52f * r}, {0.16f * r, 0.2f * r}, kInk)};
    // Index 0 is the eye here and the white of the eye in the next line, so these shapes must stay
    // first in their lists.
    p["face"][0].outlineWidth = 0;
    // A thin outline sets the white of the eye off from the skin.
    p["face_scared"][0] = Outlined(p["face_scared"][0], B.ink * 0.6f);
    // Hurt: squeezed eye, grimace.
    p["face_hurt"] = {Line({{eye.x - 0.12f * r, eye.y + 0.04f * r}, {eye.x + 0.1f * r, eye.y - 0.04f * r}, {eye.x + 0.13f * r, eye.y + 0.06f * r}}, 0.06f * r, kInk),
                      brow(-0.15f), mouth(0.12f)};
}

// Files a look's parts into its skin. The attachment is named after its slot, which is how the
// set-up attachment of that slot finds it.
void Into(engine::Skin& skin, const engine::SkeletonData& data, const std::vector<Affine>& world, const Parts& parts) {
    for (const auto& [slot, shapes] : parts) {
        int s = data.FindSlot(slot);
        // Catches a slot name in the drawing functions that is absent from kSlots.
        if (s < 0) throw std::logic_error("no slot " + slot);
        const Affine& bone = world[static_cast<size_t>(data.slots[static_cast<size_t>(s)].bone)];
        engine::Attachment a{slot, {}};
        for (const VectorShape& shape : shapes) a.shapes.push_back(IntoBone(shape, bone));
        skin.Add(s, std::move(a));
    }
}

}  // namespace

// Fills the skeleton in dependent steps: bones, their world matrices, the slots that refer to
// them, the shared skin, then one skin per look. Rig and drawings come from the same build, which
// is what keeps them aligned. The list of looks must not be empty, because the first one names the
// set-up skin.
void BuildFigure(engine::SkeletonData& data, const Build& build, const std::vector<Look>& looks) {
    for (const RigBone& b : RigBones(build)) {
        engine::BoneData bd;
        bd.name = b.name;
        bd.parent = b.parent.empty() ? -1 : data.FindBone(b.parent);
        bd.length = b.length;
        bd.x = b.x;
        bd.y = b.y;
        bd.rotation = b.rotation;
        data.bones.push_back(bd);
    }
    std::vector<Affine> world;
    // world runs parallel to data.bones. A parent's matrix must already be there when its child is
    // reached, which the order in RigBones ensures.
    for (const engine::BoneData& b : data.bones)
        world.push_back(b.parent < 0 ? Local(b) : world[static_cast<size_t>(b.parent)] * Local(b));
    // Slots are added in the order of kSlots, so changing that table also changes what is drawn in
    // front.
    for (const SlotDef& s : kSlots) data.slots.push_back({s.name, data.FindBone(s.bone), s.attachment, Color::White()});
    data.aimBone = data.FindBone("aim");
    data.events = {"runL", "runR", "jump", "landing", "sliding"};

    const Body body(build);
    engine::Skin shared(std::string(engine::SkeletonData::kDefaultSkin));
    Parts faces;
    DefaultParts(faces, body);
    // Into cannot be used here: the four faces are separate attachments of one slot, and a name
    // such as "face_dead" is no slot, so it would throw.
    for (const auto& [name, shapes] : faces) {
        engine::Attachment a{name, {}};
        for (const VectorShape& shape : shapes) a.shapes.push_back(IntoBone(shape, world[static_cast<size_t>(data.FindBone("head"))]));
        shared.Add(data.FindSlot("face"), std::move(a));
    }
    for (const char* slot : {"gun", "gun2"}) {
        // The gun is not passed through IntoBone; its shapes are taken as they come, as
        // coordinates of the gun bone. Both slots hold one under the same name, matching their
        // entries in kSlots.
        engine::Attachment gun{"01/gun", DefaultGun()};
        for (VectorShape& s : gun.shapes) {  // the guns scale with the hands that hold them
            // Every length has to be scaled, including radii, corners and outline, or the
            // proportions would change on a figure whose height is not 1.
            for (Vector2& p : s.points) p = p * build.height;
            s.center = s.center * build.height;
            s.size = s.size * build.height;
            s.radius *= build.height;
            s.cornerRadius *= build.height;
            s.outlineWidth *= build.height;
        }
        shared.Add(data.FindSlot(slot), std::move(gun));
    }
    data.skins.push_back(std::move(shared));

    for (const Look& look : looks) {
        Parts parts;
        Limbs(parts, body, look);
        Trunk(parts, body, look);
        Head(parts, body, look);
        engine::Skin skin(look.name);
        Into(skin, data, world, parts);
        data.skins.push_back(std::move(skin));
    }
    data.setupSkin = looks.front().name;
    // A slot whose part no skin draws (no figure of this kind wears a beard) starts empty.
    for (size_t i = 0; i < data.slots.size(); ++i) {
        // Must come after the last skin is added. One skin that has the attachment is enough to
        // keep it, and the shared skin counts, so the face and gun slots stay filled.
        bool drawn = false;
        for (const engine::Skin& skin : data.skins) drawn = drawn || skin.Find(static_cast<int>(i), data.slots[i].attachment);
        if (!drawn) data.slots[i].attachment.clear();
    }
}

}  // namespace gen
