#pragma once
// The recipes of the world art and the interface icons: each function below fills one file's named
// sets of vector shapes. The look follows the figures of tools/gen-skeletons: bold cartoon shapes with
// the same dark ink outline, light from the top left, gradients for volume.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ShapeMake.h"

#include "engine/render/ShapeLibrary.h"

namespace art {

using engine::Color;
using engine::ShapeKind;
using engine::Vector2;
using engine::VectorShape;
using Shapes = std::vector<VectorShape>;
using Sets = engine::ShapeLibrary::Sets;

// ---- The files ----
void World(Sets& sets);    // world.json: ground, platforms, metal, girders, crates, rocks, ropes, chains
void Props(Sets& sets);    // props.json: tanks, weights, locks, balloons, booths, shop, flag, lamps, waterfall, shadow
void Sky(Sets& sets);      // sky.json: skies, moon, stars, clouds, skylines, hills, rain and snow particles
void Effects(Sets& sets);  // effects.json: coin, muzzle flash, blood, explosion, smoke, sparks, bullet, debris
void Icons(Sets& sets);    // icons.json: interface icons in a 1 x 1 box around the origin
void ChapterPictures(Sets& sets);  // icons.json too: the home screen's chapter pictures, 1.5625 x 1
void Promote(Sets& sets);  // promote.json: app icons of the maker's games, in the icons' box
// One icon's shapes (unit box), for art that shows an icon (the shop's sign).
Shapes Icon(const std::string& name);
// The program's menu icon: DIR/hicolor/NxN/apps/korvane.png at the usual sizes and
// DIR/hicolor/scalable/apps/korvane.svg. False, with a message on stderr, when one cannot be written.
bool WriteAppIcons(const std::filesystem::path& dir);

// ---- Palette and line ----
extern const Color kInk;  // the outline colour of every drawing (the figures' ink)
constexpr float kLine = 0.035f;       // outline of props, world units
constexpr float kThinLine = 0.022f;   // details and small parts (the figures' own outline)
constexpr float kIconLine = 0.045f;   // outline of icons, in their unit box

Color Hex(uint32_t rgb);
Color Hexa(uint32_t rgba);
Color Shade(Color c, float f);  // f < 1 darker, > 1 lighter
Color Alpha(Color c, float a);

// ---- Shapes ----
using engine::shapes::Box;
using engine::shapes::Capsule;
using engine::shapes::Circle;
using engine::shapes::Ellipse;
using engine::shapes::Line;
using engine::shapes::Poly;
VectorShape Rect(float x0, float y0, float x1, float y1, Color col);  // corners, no rounding

// A gradient from the shape's colour to `to` along `angle` degrees (90: bottom to top).
VectorShape Grad(VectorShape s, Color to, float angle = 90);
// The shape with the ink outline.
VectorShape Ink(VectorShape s, float width = kLine);
// The shape with an outline of its own colour.
VectorShape Edge(VectorShape s, Color c, float width);

// A stroke with an ink border and round ends: the ink line, then the colour over it (polylines have
// no outline of their own).
void InkedLine(Shapes& out, std::vector<Vector2> pts, float width, Color col, float ink = kLine);

// ---- Points ----
// On a circle (or ellipse with `ry`) from a0 to a1 degrees, counter-clockwise, both ends included.
std::vector<Vector2> Arc(Vector2 c, float r, float a0, float a1, int steps, float ry = -1);
// A star of `n` tips, outer and inner radius, the first tip at `rotation` degrees.
std::vector<Vector2> Star(Vector2 c, float outer, float inner, int n, float rotation = 90);
// A regular polygon of `n` corners.
std::vector<Vector2> Ngon(Vector2 c, float r, int n, float rotation = 90);
// A bumpy outline: a circle whose radius wanders by `rough` (0..1) with `seed`.
std::vector<Vector2> Blob(Vector2 c, Vector2 radii, int n, float rough, uint32_t seed);
std::vector<Vector2> Join(std::vector<Vector2> a, const std::vector<Vector2>& b);

// ---- Whole sets ----
void Move(Shapes& shapes, Vector2 by);
void ScaleAll(Shapes& shapes, float by);  // lengths, radii and line widths
void Append(Shapes& to, const Shapes& from);

// A small deterministic random source for the recipes (xorshift), the same on every machine.
class Dice {
public:
    explicit Dice(uint32_t seed) : s_(seed ? seed : 1u) {}
    float Next();                      // [0, 1)
    float Range(float lo, float hi);   // [lo, hi)
    int Int(int lo, int hiInclusive);

private:
    uint32_t s_;
};

}  // namespace art
