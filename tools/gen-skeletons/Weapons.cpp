// The weapons the hands can hold, drawn in the hand's space: the grip at the fist (the origin), the
// barrel along +x, up along +y. The same drawing goes into both hand slots.
#include "Gen.h"

namespace gen {

namespace {

// The outline width Add hands to Outlined, in the same units as the shapes: about a twentieth of a
// pistol 0.23 long.
constexpr float kGunInk = 0.012f;

// A weapon under construction. The shapes keep the order of the Add calls, and the recipes add
// details after the body they sit on, so reordering calls can bury a groove or a lens under the
// part it decorates.
struct Gun {
    std::vector<VectorShape> shapes;
    // Pass ink = false for thin lines, pieces already drawn in kInk and flat markings, which an
    // outline would thicken or frame. Only one branch of the choice runs, so the shape is moved
    // once. Returning the gun lets calls be chained.
    Gun& Add(VectorShape s, bool ink = true) {
        shapes.push_back(ink ? Outlined(std::move(s), kGunInk) : std::move(s));
        return *this;
    }
};

// Works on its own copy and keeps the shape's colour as the gradient's first end. It goes inside
// Add, so the gradient is already set when Outlined receives the shape.
VectorShape Sheen(VectorShape s, Color to) {
    s.gradient = true;
    s.gradientTo = to;
    s.gradientAngle = 90;
    return s;
}

// A grip slanting back from the fist.
VectorShape Grip(Color c, float length = 0.1f) {
    // The top edge stays at y 0.035 whatever the length, so it always meets the body above. The
    // bottom lies 0.015 further back than the top, also at any length, so a longer grip looks
    // steeper.
    return Poly({{-0.04f, 0.035f}, {0.035f, 0.035f}, {0.02f, -length}, {-0.055f, -length + 0.008f}}, c);
}

// An open line from x0 at the rear to x1 at the front. Both ends stop at y 0.02, high enough to
// disappear under the body parts added later. It is ink-coloured already, so callers add it
// without an outline.
VectorShape TriggerGuard(float x0, float x1) {
    return Line({{x0, 0.02f}, {x0 + 0.005f, -0.025f}, {x1, -0.03f}, {x1 + 0.01f, 0.02f}}, 0.012f, kInk);
}

// Filled by position in the recipes. The four colours share a type, so changing their order here
// recolours every pistol without a compile error.
struct PistolStyle {
    float length;
    Color slide, frame, grip, accent;
};

// Every part but the grip, the guard and the rear grooves is placed from L, the slide's full
// length. The slide starts 0.05 behind the fist, so the muzzle end is at L - 0.05: for 0.23 it
// runs from -0.05 to 0.18.
Gun Pistol(const PistolStyle& s) {
    Gun g;
    const float L = s.length;
    g.Add(Grip(s.grip));
    g.Add(TriggerGuard(0.035f, 0.075f), false);
    g.Add(Box({L / 2 - 0.045f, 0.03f}, {L - 0.01f, 0.03f}, 0.008f, s.frame));
    g.Add(Sheen(Box({L / 2 - 0.05f, 0.062f}, {L, 0.045f}, 0.01f, s.slide), Shade(s.slide, 0.7f)));
    // Three grooves at x -0.035, -0.021 and -0.007. They are measured from the rear, which stays
    // put, so they don't move when the length changes.
    for (int i = 0; i < 3; ++i) {
        float x = -0.035f + 0.014f * static_cast<float>(i);
        g.Add(Line({{x, 0.045f}, {x, 0.078f}}, 0.005f, Shade(s.slide, 0.55f)), false);
    }
    g.Add(Box({L - 0.052f, 0.09f}, {0.014f, 0.012f}, 0.003f, s.accent));  // front sight
    g.Add(Box({L - 0.048f, 0.055f}, {0.012f, 0.022f}, 0.004f, kInk), false);  // muzzle
    return g;
}

// Has fixed measures and shares only the grip and guard with the other pistols. The cylinder
// follows the barrel and top strap so that it covers their rear ends, and the two dark lines then
// go on top of it.
Gun Revolver() {
    Gun g;
    g.Add(Grip(H(0x7a4a24), 0.11f));
    g.Add(TriggerGuard(0.02f, 0.06f), false);
    g.Add(Sheen(Box({0.16f, 0.068f}, {0.2f, 0.026f}, 0.01f, H(0xb8bcc4)), H(0x7d828c)));   // barrel
    g.Add(Box({0.06f, 0.085f}, {0.1f, 0.014f}, 0.006f, H(0x9aa0aa)));                       // top strap
    g.Add(Sheen(Box({0.045f, 0.05f}, {0.075f, 0.06f}, 0.02f, H(0xa8adb6)), H(0x6f747e)));   // cylinder
    g.Add(Line({{0.025f, 0.035f}, {0.025f, 0.065f}}, 0.006f, H(0x5a5f68)), false);
    g.Add(Line({{0.05f, 0.035f}, {0.05f, 0.065f}}, 0.006f, H(0x5a5f68)), false);
    g.Add(Poly({{-0.04f, 0.07f}, {-0.015f, 0.07f}, {-0.03f, 0.1f}}, H(0x5a5f68)));          // hammer
    g.Add(Box({0.25f, 0.088f}, {0.012f, 0.012f}, 0.003f, H(0x5a5f68)));
    return g;
}

Gun Magnum() {
    Gun g = Pistol({0.3f, H(0x2c4a7a), H(0x1c2c4a), H(0x222222), H(0xffffff)});
    // The scope spans x 0.01 to 0.15, and the lens circle sits on its front end.
    g.Add(Sheen(Box({0.08f, 0.115f}, {0.14f, 0.035f}, 0.015f, H(0x333840)), H(0x111418)));  // scope
    g.Add(Circle({0.15f, 0.115f}, 0.014f, H(0x8fd8ff)));
    // The two mounts run from y 0.085 to 0.098 and bridge the gap between the slide's top at
    // 0.0845 and the scope's underside at 0.0975. Move the scope and these must follow.
    g.Add(Line({{0.04f, 0.085f}, {0.04f, 0.098f}}, 0.01f, kInk), false);
    g.Add(Line({{0.12f, 0.085f}, {0.12f, 0.098f}}, 0.01f, kInk), false);
    return g;
}

// A body, a magazine below it, a barrel; the styles add their own pieces.
Gun Smg(float length, Color body, Color mag, Color barrel, bool stock) {
    // The body runs from x -0.03 to length - 0.13, and the barrel takes over there and ends at
    // length - 0.02: for 0.3, body to 0.17 and barrel to 0.28. The magazine stays at x 0.07 to
    // 0.115, so a length much below 0.24 would leave it hanging in front of the body.
    Gun g;
    if (stock) g.Add(Poly({{-0.06f, 0.07f}, {-0.2f, 0.06f}, {-0.21f, -0.02f}, {-0.17f, -0.02f}, {-0.06f, 0.03f}}, Shade(body, 0.8f)));
    g.Add(Grip(Shade(body, 0.75f), 0.09f));
    g.Add(Box({length - 0.075f, 0.055f}, {0.11f, 0.022f}, 0.008f, barrel));
    g.Add(Sheen(Box({length / 2 - 0.08f, 0.06f}, {length - 0.1f, 0.075f}, 0.014f, body), Shade(body, 0.7f)));
    g.Add(Poly({{0.07f, 0.03f}, {0.105f, 0.03f}, {0.115f, -0.13f}, {0.08f, -0.13f}}, mag));
    g.Add(TriggerGuard(0.03f, 0.06f), false);
    g.Add(Box({length / 2 - 0.08f, 0.104f}, {0.09f, 0.016f}, 0.005f, Shade(body, 0.6f)));  // top rail
    return g;
}

Gun Blaster(Color body, Color glow, float length, int coils) {
    Gun g;
    g.Add(Grip(H(0x3a3f4a), 0.1f));
    g.Add(TriggerGuard(0.03f, 0.07f), false);
    g.Add(Sheen(Poly({{-0.07f, 0.03f}, {length - 0.1f, 0.025f}, {length - 0.05f, 0.06f}, {length - 0.1f, 0.1f}, {-0.05f, 0.12f}}, body), Shade(body, 0.65f)));
    // Spreads the coils evenly from x 0.04 to length - 0.16: three on a length of 0.42 land at
    // 0.04, 0.15 and 0.26. The max keeps a single coil from dividing by zero and leaves it at
    // 0.04.
    for (int i = 0; i < coils; ++i) {
        float x = 0.04f + (length - 0.2f) * static_cast<float>(i) / static_cast<float>(std::max(coils - 1, 1));
        g.Add(Circle({x, 0.07f}, 0.018f, glow));
    }
    // Centred on the body's nose point; unlike the bodies, its gradient goes to a lighter colour,
    // white.
    VectorShape tip = Circle({length - 0.05f, 0.062f}, 0.028f, glow);
    g.Add(Sheen(tip, Color::White()));
    return g;
}

Gun Rifle(float length, Color body, Color wood, Color mag, bool curvedMag) {
    Gun g;
    g.Add(Poly({{-0.05f, 0.08f}, {-0.26f, 0.06f}, {-0.28f, -0.04f}, {-0.22f, -0.045f}, {-0.05f, 0.02f}}, wood));  // stock
    g.Add(Grip(Shade(body, 0.8f), 0.1f));
    // Either magazine starts above the receiver's lower edge at y 0.025 and is added before it, so
    // the receiver hides the joint.
    if (curvedMag) g.Add(Poly({{0.08f, 0.03f}, {0.125f, 0.03f}, {0.15f, -0.1f}, {0.12f, -0.16f}, {0.085f, -0.15f}, {0.1f, -0.06f}}, mag));
    else g.Add(Box({0.1f, -0.04f}, {0.045f, 0.15f}, 0.008f, mag));
    // Runs from x 0.34 to length, so length must be greater than 0.34: 0.55 gives a centre of
    // 0.445 and a width of 0.21. The handguard reaches 0.35 and covers the near end.
    g.Add(Box({(0.34f + length) / 2, 0.062f}, {length - 0.34f, 0.018f}, 0.006f, Shade(body, 0.6f)));  // barrel
    g.Add(Sheen(Box({0.08f, 0.06f}, {0.28f, 0.07f}, 0.012f, body), Shade(body, 0.7f)));  // receiver
    g.Add(Box({0.28f, 0.058f}, {0.14f, 0.05f}, 0.015f, wood));  // handguard
    g.Add(TriggerGuard(0.03f, 0.065f), false);
    return g;
}

}  // namespace

// Weapons() uses this same gun as pistol_0, so a change here shows in both.
std::vector<VectorShape> DefaultGun() { return Pistol({0.23f, H(0x2e3138), H(0x1e2026), H(0x2a2a2a), H(0xffffff)}).shapes; }

engine::AttachmentSet Weapons() {
    engine::AttachmentSet set;
    // The name serves as both key and attachment name, so the two can't drift apart. Putting a
    // name twice replaces the earlier weapon.
    auto put = [&](const std::string& name, Gun g) { set.attachments[name] = engine::Attachment{name, std::move(g.shapes)}; };

    // Pistols: the black service pistol, silver and wood, a revolver, the golden hand cannon,
    // a red sport pistol, a scoped magnum.
    put("pistol_0", Gun{DefaultGun()});
    put("pistol_1", Pistol({0.24f, H(0xc9ced6), H(0x8e949e), H(0x7a4a24), H(0x222222)}));
    put("pistol_2", Revolver());
    {
        Gun g = Pistol({0.29f, H(0xe8c24a), H(0xb8922a), H(0x1e1e1e), H(0xffffff)});
        // Only 0.008 high, less than the outline's 0.012, so ink would swallow it.
        g.Add(Box({0.13f, 0.062f}, {0.12f, 0.008f}, 0.003f, H(0xfff2b0)), false);  // engraving
        put("pistol_3", g);
    }
    {
        Gun g = Pistol({0.22f, H(0xe04848), H(0x2a2a2a), H(0x2a2a2a), H(0xffd23f)});
        g.Add(Box({0.06f, 0.062f}, {0.05f, 0.02f}, 0.004f, H(0xf4f4f4)), false);  // stripe
        put("pistol_4", g);
    }
    put("pistol_5", Magnum());

    // Submachine guns.
    {
        Gun g = Smg(0.3f, H(0x2b2d33), H(0x1c1d22), H(0x444850), false);
        put("smg_0", g);
    }
    {
        Gun g = Smg(0.36f, H(0xb8a47a), H(0x2b2b2b), H(0x3a3a3a), true);
        // Sits over the joint at x 0.23 where the body gives way to the barrel.
        g.Add(Circle({0.22f, 0.06f}, 0.03f, H(0x8a7a58)));  // round fore-end
        put("smg_1", g);
    }
    {
        Gun g = Smg(0.32f, H(0x4f6b3a), H(0x2b3322), H(0x2b2b2b), true);
        // Starts at x 0.29, just behind the barrel's end at 0.3, so the two overlap without a gap.
        g.Add(Sheen(Box({0.37f, 0.055f}, {0.16f, 0.04f}, 0.02f, H(0x3a3f44)), H(0x1e2226)));  // silencer
        put("smg_2", g);
    }
    {
        Gun g = Smg(0.34f, H(0xeeeeee), H(0xf08a24), H(0x333333), true);
        g.Add(Poly({{0.0f, 0.02f}, {0.14f, 0.02f}, {0.2f, -0.04f}, {0.06f, -0.04f}}, H(0xf08a24)));  // angular guard
        put("smg_3", g);
    }
    {
        // Built without Smg because the shell reaches behind the fist, from x -0.12 to 0.26, and
        // the magazine lies on top.
        Gun g;
        g.Add(Grip(H(0x5a5240), 0.085f));
        g.Add(Sheen(Box({0.07f, 0.045f}, {0.38f, 0.085f}, 0.04f, H(0xc8b88a)), H(0x8a7c58)));  // bullpup shell
        g.Add(Box({0.08f, 0.1f}, {0.26f, 0.025f}, 0.01f, Color(0.9f, 0.75f, 0.3f, 0.85f)));  // magazine on top
        g.Add(Box({0.285f, 0.045f}, {0.04f, 0.02f}, 0.006f, H(0x333333)));
        // Not cut out of the shell but painted over it in the grip's colour, so it must come after
        // the shell and match the grip.
        g.Add(Ellipse({-0.02f, 0.02f}, {0.07f, 0.05f}, H(0x5a5240)));  // thumb hole
        put("smg_4", g);
    }
    {
        // Passes false for the stock because a wooden one is added next.
        Gun g = Smg(0.36f, H(0x3a3a3a), H(0x3a3a3a), H(0x3a3a3a), false);
        g.Add(Poly({{-0.06f, 0.07f}, {-0.2f, 0.05f}, {-0.21f, -0.03f}, {-0.06f, 0.02f}}, H(0x8a5a2a)));  // wood stock
        g.Add(Box({0.25f, 0.035f}, {0.08f, 0.05f}, 0.02f, H(0x8a5a2a)));  // fore grip
        // Lies over the straight magazine Smg has already drawn and hides all but its ends.
        g.Add(Sheen(Circle({0.1f, -0.05f}, 0.07f, H(0x444444)), H(0x1e1e1e)));  // drum
        g.Add(Circle({0.1f, -0.05f}, 0.02f, H(0x888888)));
        put("smg_5", g);
    }

    // Super guns: glowing weapons of the future.
    put("super_0", Blaster(H(0xf2f4f8), H(0x3fe0f0), 0.42f, 3));
    {
        Gun g = Blaster(H(0x5a2a8a), H(0xff5af0), 0.44f, 2);
        g.Add(Sheen(Circle({0.33f, 0.065f}, 0.05f, H(0xff9af5)), H(0xb02ab0)));  // plasma orb
        put("super_1", g);
    }
    {
        Gun g;
        g.Add(Grip(H(0x2a2a2a), 0.1f));
        g.Add(Sheen(Box({0.12f, 0.06f}, {0.3f, 0.08f}, 0.015f, H(0x2e3440)), H(0x181c24)));
        g.Add(Box({0.3f, 0.085f}, {0.32f, 0.016f}, 0.004f, H(0x5a6270)));  // upper rail
        g.Add(Box({0.3f, 0.035f}, {0.32f, 0.016f}, 0.004f, H(0x5a6270)));  // lower rail
        // Runs along the middle of the gap between the rails, which is open from y 0.043 to 0.077.
        g.Add(Line({{0.16f, 0.06f}, {0.45f, 0.06f}}, 0.012f, H(0xff3a3a)), false);  // the charge between
        g.Add(Circle({0.05f, 0.06f}, 0.02f, H(0xff3a3a)));
        put("super_2", g);
    }
    {
        Gun g = Blaster(H(0xe8c24a), H(0x7aff6a), 0.4f, 1);
        // The fins stand at x 0.12, 0.18 and 0.24. Their bases at y 0.1 lie within the body, whose
        // top edge slopes from 0.12 down to 0.1, so no gap shows beneath them.
        for (int i = 0; i < 3; ++i) {
            float x = 0.12f + 0.06f * static_cast<float>(i);
            g.Add(Poly({{x, 0.1f}, {x + 0.03f, 0.1f}, {x + 0.015f, 0.15f}}, H(0xb8922a)));  // fins
        }
        put("super_3", g);
    }

    // Automatic guns.
    put("auto_0", Rifle(0.55f, H(0x3a3a3a), H(0x9a5a2a), H(0x3a3a3a), true));
    {
        Gun g = Rifle(0.55f, H(0x23252a), H(0x2e3036), H(0x23252a), false);
        g.Add(Sheen(Box({0.1f, 0.12f}, {0.14f, 0.035f}, 0.015f, H(0x3a3f48)), H(0x15171a)));  // scope
        g.Add(Circle({0.17f, 0.12f}, 0.014f, H(0xff5a3a)));
        put("auto_1", g);
    }
    {
        Gun g;
        g.Add(Grip(H(0x333333), 0.1f));
        g.Add(Box({0.02f, -0.08f}, {0.12f, 0.09f}, 0.012f, H(0x4f5a3a)));  // ammunition box
        g.Add(Sheen(Box({0.05f, 0.06f}, {0.2f, 0.1f}, 0.02f, H(0x5a5f68)), H(0x2a2e34)));
        // Barrels at y 0.035, 0.06 and 0.085. The clamps after them are centred on the middle one
        // and 0.095 high, enough to span all three.
        for (int i = 0; i < 3; ++i)
            g.Add(Box({0.33f, 0.035f + 0.025f * static_cast<float>(i)}, {0.38f, 0.016f}, 0.006f, H(0x8a9098)));  // barrels
        g.Add(Box({0.3f, 0.06f}, {0.03f, 0.095f}, 0.008f, H(0x3a3f48)));  // barrel clamp
        g.Add(Box({0.46f, 0.06f}, {0.03f, 0.095f}, 0.008f, H(0x3a3f48)));
        put("auto_2", g);
    }
    {
        Gun g = Rifle(0.6f, H(0x4a5a34), H(0x3a4628), H(0x2e3622), false);
        // Covers most of the narrow magazine Rifle has drawn; sharing its colour makes the two
        // read as one piece.
        g.Add(Box({0.1f, -0.05f}, {0.1f, 0.12f}, 0.01f, H(0x2e3622)));  // box magazine
        // Both legs start from one joint at the barrel and spread 0.05 to either side.
        g.Add(Line({{0.45f, 0.05f}, {0.5f, -0.06f}}, 0.012f, H(0x222222)), false);  // bipod
        g.Add(Line({{0.45f, 0.05f}, {0.4f, -0.06f}}, 0.012f, H(0x222222)), false);
        put("auto_3", g);
    }
    return set;
}

}  // namespace gen
