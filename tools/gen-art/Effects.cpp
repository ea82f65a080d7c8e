// Effects of play: the gold coin, the muzzle flash, blood, the explosion, smoke, sparks, the bullet
// and the splinters of broken crates and rocks.
//
// Placement: centred on the origin unless said otherwise. The muzzle flash starts at the origin (the
// barrel's tip) and points along +x; the bullet points along +x with its tip at the origin. Particle
// shapes ("_particle") fit the particle system's unit box. Sizes: coin 0.5 across, explosion 2.4.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

// Builds each effect as a stack of flat shapes, usually dark and wide at the back, pale and small
// in front, and files it under the name by which it is looked up. Irregular outlines and scattered
// drops come from Blob and Dice with fixed seeds, so every run gives the same art. The order of
// the draws is therefore part of the look: adding or moving one changes whatever is drawn after it
// from the same dice.
const Color kWhite = Hex(0xffffff);
const Color kFlameCore = Hex(0xfff6c8), kFlame = Hex(0xffc22e), kFlameOuter = Hex(0xff6a1f), kFlameDeep = Hex(0xd8361c);
const Color kBlood = Hex(0xc8182a), kBloodDark = Hex(0x7e0c18);
const Color kSmoke = Hex(0x5a5f6b), kSmokeLight = Hex(0x8d929e);

Shapes Coin() {
    Shapes s = Icon("icon_coin");
    // Outlines shrink along with the shape: one of 0.045 becomes about 0.025, close to the 0.022
    // that CoinEdge uses.
    ScaleAll(s, 0.55f);
    return s;
}

// The coin turned edge-on, for a spin: the same coin squashed, with its rim showing.
Shapes CoinEdge() {
    Shapes s;
    s.push_back(Ink(Grad(Ellipse({0.02f, 0}, {0.14f, 0.5f}, Hex(0xa8650c)), Hex(0xd88a12), 0), kThinLine));
    // The face lies 0.04 left of the back ellipse and ends at x 0.04 where the back ends at 0.09,
    // so a 0.05 strip of rim shows on the right. The gradients run left to right.
    s.push_back(Ink(Grad(Ellipse({-0.02f, 0}, {0.12f, 0.5f}, Hex(0xd88a12)), Hex(0xffe98a), 0), kThinLine));
    return s;
}

Shapes MuzzleFlash() {
    Shapes s;
    // Fans points from -70 to 70 degrees, long and short in turn, and flattens them to 55% in
    // height. Seeding from the length gives the three layers different ragged edges.
    auto spikes = [](float length, float width, int n, float jitter) {
        std::vector<Vector2> pts = {{0, -width * 0.5f}};
        Dice d(static_cast<uint32_t>(length * 1000));
        for (int i = 0; i <= n; ++i) {
            float t = static_cast<float>(i) / n;
            float a = (-70.f + 140.f * t) * engine::kDeg2Rad;
            float r = (i % 2 ? length * 0.55f : length) * (1 + d.Range(-jitter, jitter));
            // Stretches the middle spike, which points along +x at angle 0: the outer layer's tip
            // is at 0.62 * 1.25 = 0.775. With n = 6 the middle index is odd and would otherwise be
            // a short one.
            if (i == n / 2) r = length * 1.25f;
            pts.push_back({std::cos(a) * r, std::sin(a) * r * 0.55f});
        }
        pts.push_back({0, width * 0.5f});
        return pts;
    };
    s.push_back(Poly(spikes(0.62f, 0.22f, 8, 0.12f), Alpha(kFlameOuter, 0.9f)));
    s.push_back(Poly(spikes(0.46f, 0.16f, 8, 0.1f), kFlame));
    s.push_back(Poly(spikes(0.28f, 0.1f, 6, 0.05f), kFlameCore));
    s.push_back(Ellipse({0.06f, 0}, {0.16f, 0.12f}, kWhite));
    return s;
}

Shapes BloodSplat() {
    Shapes s;
    s.push_back(Poly(Blob({0, 0}, {0.34f, 0.26f}, 18, 0.28f, 5), kBloodDark));
    s.push_back(Poly(Blob({0.02f, 0.02f}, {0.28f, 0.21f}, 18, 0.25f, 9), kBlood));
    Dice d(13);
    for (int i = 0; i < 7; ++i) {
        // 6.28 is just under a full turn. The drops land on a ring outside most of the splat,
        // flattened to 80% in height like the pool.
        float a = d.Range(0, 6.28f), r = d.Range(0.36f, 0.55f);
        Vector2 p{std::cos(a) * r, std::sin(a) * r * 0.8f};
        s.push_back(Circle(p, d.Range(0.025f, 0.06f), kBlood));
    }
    s.push_back(Ellipse({-0.08f, 0.07f}, {0.12f, 0.06f}, Alpha(kWhite, 0.3f)));
    return s;
}

Shapes BloodDrop() {
    Shapes s;
    s.push_back(Poly(Join({{0, 0.5f}}, Arc({0, -0.12f}, 0.36f, 20, 160, 10)), kBlood));
    // Ends at 380 rather than 20 so that the arc passes under the drop; from 160 to 20 it would go
    // back over the top. The lowest point is -0.12 - 0.36 = -0.48, within the unit box.
    s.push_back(Poly(Join({{0, 0.5f}}, Arc({0, -0.12f}, 0.36f, 160, 380, 14)), kBlood));
    s.push_back(Circle({-0.1f, -0.05f}, 0.08f, Alpha(kWhite, 0.4f)));
    return s;
}

// A ball of fire in puffs, with a ring of smoke behind it.
Shapes ExplosionPuff() {
    Shapes s;
    Dice d(29);
    for (int i = 0; i < 9; ++i) {
        float a = 40.f * static_cast<float>(i) * engine::kDeg2Rad;
        Vector2 p{std::cos(a) * 0.78f, std::sin(a) * 0.7f};
        s.push_back(Circle(p, d.Range(0.36f, 0.48f), Alpha(kSmoke, 0.9f)));
    }
    for (int i = 0; i < 9; ++i) {
        // Turned 10 degrees from the dark ring and set closer in, so the dark puffs show round and
        // between the light ones.
        float a = (40.f * static_cast<float>(i) + 10) * engine::kDeg2Rad;
        Vector2 p{std::cos(a) * 0.62f, std::sin(a) * 0.55f + 0.06f};
        s.push_back(Circle(p, d.Range(0.3f, 0.4f), Alpha(kSmokeLight, 0.85f)));
    }
    // Only the outermost fire has the ink line; the hotter layers inside blend without borders.
    // Each layer has its own seed, so their bumps don't line up.
    s.push_back(Ink(Poly(Blob({0, 0}, {0.8f, 0.74f}, 22, 0.16f, 31), kFlameDeep)));
    s.push_back(Poly(Blob({0.02f, 0.04f}, {0.66f, 0.6f}, 20, 0.16f, 37), kFlameOuter));
    s.push_back(Poly(Blob({0.0f, 0.06f}, {0.48f, 0.44f}, 18, 0.14f, 41), kFlame));
    s.push_back(Poly(Blob({-0.04f, 0.08f}, {0.28f, 0.26f}, 14, 0.12f, 43), kFlameCore));
    return s;
}

Shapes SmokeParticle() {
    Shapes s;
    s.push_back(Circle({0.1f, -0.06f}, 0.34f, Alpha(kSmoke, 0.8f)));
    s.push_back(Circle({-0.14f, 0.04f}, 0.3f, Alpha(kSmoke, 0.8f)));
    s.push_back(Circle({0.02f, 0.12f}, 0.32f, Alpha(kSmokeLight, 0.85f)));
    return s;
}

Shapes FireParticle() {
    Shapes s;
    s.push_back(Circle({0, 0}, 0.5f, Alpha(kFlameOuter, 0.85f)));
    s.push_back(Circle({-0.04f, 0.04f}, 0.32f, kFlame));
    s.push_back(Circle({-0.06f, 0.06f}, 0.16f, kFlameCore));
    return s;
}

Shapes SparkParticle() {
    Shapes s;
    s.push_back(Poly(Star({0, 0}, 0.5f, 0.12f, 4, 0), Alpha(Hex(0xffe680), 0.95f)));
    s.push_back(Circle({0, 0}, 0.12f, kWhite));
    return s;
}

Shapes Bullet() {
    Shapes s;
    // The trail starts fully clear at the tail and grows to 0.8 opacity at the front. It runs on
    // to -0.1, under the body that is painted next, so no gap opens between them.
    s.push_back(Grad(Capsule({-0.55f, 0}, {-0.1f, 0}, 0.035f, Alpha(kFlame, 0)), Alpha(kFlameCore, 0.8f), 0));
    std::vector<Vector2> body = Join({{-0.16f, -0.035f}, {-0.06f, -0.035f}}, Arc({-0.06f, 0}, 0.035f, -90, 90, 6));
    body = Join(body, {{-0.16f, 0.035f}});
    // The nose arc ends at -0.06 + 0.035 = -0.025; the shift brings the tip to the origin and the
    // base to -0.135.
    for (Vector2& p : body) p.x += 0.025f;
    s.push_back(Ink(Grad(Poly(body, Hex(0xc8663a)), Hex(0xffd08a)), 0.012f));
    return s;
}

Shapes Impact() {
    Shapes s;
    s.push_back(Poly(Star({0, 0}, 0.3f, 0.1f, 6, 15), Alpha(kFlame, 0.9f)));
    // Six tips stand 60 degrees apart, so turning this star 30 degrees from the one behind puts
    // its tips between the larger ones.
    s.push_back(Poly(Star({0, 0}, 0.18f, 0.07f, 6, 45), kFlameCore));
    s.push_back(Circle({0, 0}, 0.06f, kWhite));
    return s;
}

Shapes Splinter() {
    Shapes s;
    s.push_back(Poly({{-0.5f, -0.08f}, {0.4f, -0.14f}, {0.5f, 0.02f}, {0.2f, 0.14f}, {-0.45f, 0.1f}}, Hex(0xc98a4b)));
    s.push_back(Line({{-0.35f, 0}, {0.3f, -0.02f}}, 0.05f, Hex(0x8e5a2b)));
    return s;
}

Shapes Pebble() {
    Shapes s;
    s.push_back(Poly({{-0.5f, -0.3f}, {0.3f, -0.45f}, {0.5f, 0.05f}, {0.1f, 0.45f}, {-0.42f, 0.25f}}, Hex(0x6f7888)));
    s.push_back(Poly({{-0.35f, 0.1f}, {0.05f, 0.35f}, {0.1f, 0.05f}}, Hex(0xa7afbb)));
    return s;
}

Shapes Confetti() {
    Shapes s;
    s.push_back(Rect(-0.5f, -0.25f, 0.5f, 0.25f, kWhite));
    return s;
}

}  // namespace

// Assigning replaces a set already stored under the same name and leaves the other names in `sets`
// alone.
void Effects(Sets& sets) {
    sets["coin"] = Coin();
    sets["coin_edge"] = CoinEdge();
    sets["muzzle_flash"] = MuzzleFlash();
    sets["blood_splat"] = BloodSplat();
    sets["blood_particle"] = BloodDrop();
    sets["explosion_puff"] = ExplosionPuff();
    sets["smoke_particle"] = SmokeParticle();
    sets["fire_particle"] = FireParticle();
    sets["spark_particle"] = SparkParticle();
    sets["bullet"] = Bullet();
    sets["bullet_impact"] = Impact();
    sets["splinter_particle"] = Splinter();
    sets["pebble_particle"] = Pebble();
    sets["confetti_particle"] = Confetti();
}

}  // namespace art
