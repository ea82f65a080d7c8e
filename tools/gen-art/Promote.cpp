// The app icons of the maker's other games, shown where they are promoted (settings and quit dialogs,
// the more-games grid). Each is a rounded tile in the 1 x 1 box around the origin, drawn like the
// interface icons: bold shapes, the ink outline, light from the top left.
#include "Art.h"

namespace art {
namespace {

// Draws small tile pictures as lists of shapes painted in the order they are pushed. A builder
// first calls Tile() for the background and then adds its own picture on top, from back to front.
// Promote() runs the builders and stores the results under their "game_" names.
const Color kWhite = Hex(0xffffff);

// Must be called before anything else is pushed, since it covers nearly the whole box. The side of
// 0.94 leaves 0.03 around it for the outline. The pale ellipse at the upper left is the tile's
// gloss.
void Tile(Shapes& s, Color bottom, Color top) {
    s.push_back(Ink(Grad(Box({0, 0}, {0.94f, 0.94f}, 0.2f, bottom), top), kIconLine));
    s.push_back(Ellipse({-0.2f, 0.3f}, {0.36f, 0.12f}, Alpha(kWhite, 0.22f)));
}

Shapes SkyRaid() {
    Shapes s;
    Tile(s, Hex(0x2a7fd4), Hex(0x9fe0ff));
    s.push_back(Ellipse({0.22f, -0.26f}, {0.4f, 0.14f}, Alpha(kWhite, 0.8f)));
    s.push_back(Ellipse({-0.24f, 0.12f}, {0.3f, 0.1f}, Alpha(kWhite, 0.7f)));
    const Color body = Hex(0xd9dee8), dark = Hex(0x6b7a90);
    // Both wings start inside the fuselage, which spans y = -0.035 to 0.115 and is pushed after
    // them, so their roots are hidden.
    s.push_back(Ink(Poly({{-0.06f, 0.02f}, {0.12f, 0.02f}, {-0.12f, -0.3f}, {-0.2f, -0.3f}}, dark), kIconLine * 0.8f));
    s.push_back(Ink(Poly({{-0.06f, 0.06f}, {0.1f, 0.06f}, {-0.1f, 0.3f}, {-0.18f, 0.3f}}, dark), kIconLine * 0.8f));
    s.push_back(Ink(Grad(Capsule({-0.32f, 0.04f}, {0.3f, 0.04f}, 0.075f, dark), body), kIconLine));
    s.push_back(Ink(Poly({{-0.36f, 0.04f}, {-0.26f, 0.04f}, {-0.34f, 0.2f}, {-0.4f, 0.2f}}, body), kIconLine * 0.8f));
    s.push_back(Ellipse({0.18f, 0.07f}, {0.12f, 0.06f}, Hex(0x3ad0ff)));
    // The exhaust reaches x = -0.5, past the tile's edge at -0.47 and exactly to the edge of the
    // unit box, so it has no room to grow.
    s.push_back(Poly({{-0.42f, 0.04f}, {-0.5f, 0.0f}, {-0.5f, 0.08f}}, Hex(0xffb02e)));
    return s;
}

Shapes TankBrawl() {
    Shapes s;
    Tile(s, Hex(0xd8561e), Hex(0xffc94a));
    s.push_back(Rect(-0.44f, -0.44f, 0.44f, -0.24f, Alpha(Hex(0x5a2a10), 0.55f)));
    const Color olive = Hex(0x4f6b2a), oliveLight = Hex(0x8fb04a);
    // Gun, turret, hull and track are pushed in that order, each covering the lower or inner edge
    // of the one before. The gun's muzzle ends at about 0.42 + 0.045 = 0.465, just inside the
    // tile's 0.47.
    s.push_back(Ink(Grad(Capsule({0.02f, 0.08f}, {0.42f, 0.2f}, 0.045f, Hex(0x39421f)), Hex(0x6b7a3a)), kIconLine * 0.8f));
    s.push_back(Ink(Grad(Ellipse({-0.04f, 0.02f}, {0.36f, 0.24f}, olive), oliveLight), kIconLine));
    s.push_back(Ink(Grad(Box({0, -0.14f}, {0.7f, 0.2f}, 0.08f, olive), oliveLight), kIconLine));
    s.push_back(Ink(Box({0, -0.28f}, {0.72f, 0.14f}, 0.07f, Hex(0x2b2f22)), kIconLine));
    for (float x : {-0.24f, -0.08f, 0.08f, 0.24f}) s.push_back(Circle({x, -0.28f}, 0.045f, Hex(0x9aa08a)));
    s.push_back(Poly(Star({0.3f, 0.3f}, 0.1f, 0.045f, 5), Hex(0xfff3b0)));
    return s;
}

Shapes Ricochet() {
    Shapes s;
    Tile(s, Hex(0x5b2aa8), Hex(0xc07cff));
    // Shared by the target's three discs, so they stay concentric if it moves.
    const Vector2 target{0.2f, 0.16f};
    s.push_back(Ink(Circle(target, 0.22f, Hex(0xe8343f)), kIconLine));
    s.push_back(Circle(target, 0.15f, kWhite));
    s.push_back(Circle(target, 0.08f, Hex(0xe8343f)));
    s.push_back(Rect(-0.44f, -0.36f, 0.44f, -0.3f, Hex(0xb8c2d0)));
    // The bullet's path bends at (-0.1, -0.3), exactly on the ledge's top edge, where the spark is
    // drawn. It ends on the target, 0.1 from its centre; ledge, path, spark and bullet have to
    // move together.
    s.push_back(Line({{-0.36f, 0.2f}, {-0.1f, -0.3f}, {0.12f, 0.1f}}, 0.035f, Alpha(kWhite, 0.85f)));
    s.push_back(Circle({-0.1f, -0.3f}, 0.05f, Hex(0xffe08a)));
    s.push_back(Ink(Capsule({0.06f, 0.02f}, {0.12f, 0.1f}, 0.035f, Hex(0xe0a93a)), kIconLine * 0.6f));
    return s;
}

Shapes Korvane() {
    Shapes s;
    Tile(s, Hex(0x141a30), Hex(0x3a4a7a));
    const Color red = Hex(0xff4d4d);
    s.push_back(Edge(Circle({0, 0}, 0.26f, Alpha(kWhite, 0)), red, 0.06f));
    // The strokes run from 0.38 in to 0.14, so the ring at radius 0.26 crosses them at their
    // middle and the centre stays open for the dot.
    for (auto [a, b] : {std::pair{Vector2{0, 0.38f}, Vector2{0, 0.14f}}, {Vector2{0, -0.38f}, Vector2{0, -0.14f}},
                        {Vector2{0.38f, 0}, Vector2{0.14f, 0}}, {Vector2{-0.38f, 0}, Vector2{-0.14f, 0}}})
        s.push_back(Line({a, b}, 0.06f, red));
    s.push_back(Circle({0, 0}, 0.05f, red));
    return s;
}

}  // namespace

// Replaces entries that already have these names.
void Promote(Sets& sets) {
    sets["game_skyraid"] = SkyRaid();
    sets["game_tankbrawl"] = TankBrawl();
    sets["game_ricochet"] = Ricochet();
    sets["game_korvane"] = Korvane();
}

}  // namespace art
