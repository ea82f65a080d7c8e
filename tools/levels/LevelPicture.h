#pragma once
// `korvane-levels draw`: one picture of a whole level for its author - geometry by tag, the hero's
// path and actions, enemies, hostages, props, checkpoints, shop and end, and every aim window's sweep.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct LevelRecord;

namespace levelpicture {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// What the picture uses for each kind of thing; tests look for these colours.
namespace colours {
inline constexpr Rgba kSky{26, 30, 44}, kGrid{44, 50, 68}, kGround{130, 98, 66}, kMetal{150, 170, 190},
    kZone{220, 60, 60, 90}, kPath{250, 220, 70}, kAction{80, 200, 230}, kEnemy{225, 50, 50}, kBoss{160, 20, 120},
    kHostage{70, 210, 90}, kHeroSweep{255, 120, 120, 150}, kEnemySweep{255, 170, 40, 140}, kTank{250, 140, 20},
    kWeight{190, 190, 200}, kBalloon{240, 110, 200}, kCheckpoint{90, 140, 255}, kShop{190, 120, 255},
    kEnd{255, 255, 255}, kText{235, 235, 235};
}

class Canvas {
public:
    Canvas(int width, int height, Rgba fill);
    int width() const { return w_; }
    int height() const { return h_; }
    Rgba At(int x, int y) const;

    void Blend(int x, int y, Rgba c);
    void FillPolygon(const std::vector<engine::Vector2>& pts, Rgba c);  // pixel coordinates
    void Line(engine::Vector2 a, engine::Vector2 b, float width, Rgba c);
    void Circle(engine::Vector2 centre, float radius, Rgba c);
    void Ring(engine::Vector2 centre, float radius, float width, Rgba c);
    void Text(engine::Vector2 at, const std::string& text, Rgba c, int scale = 2);
    bool SavePng(const std::filesystem::path& file) const;

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// World units to pixels: `pixelsPerUnit` across, the level's whole extent with a margin.
Canvas Draw(const LevelRecord& level, float pixelsPerUnit = 24);

// The world point a pixel of Draw's picture shows the centre of (for tests and for reading the picture).
struct Frame {
    float minX, maxY, pixelsPerUnit;
    engine::Vector2 ToPixel(engine::Vector2 world) const {
        return {(world.x - minX) * pixelsPerUnit, (maxY - world.y) * pixelsPerUnit};
    }
};
Frame FrameOf(const LevelRecord& level, float pixelsPerUnit = 24);

}  // namespace levelpicture
