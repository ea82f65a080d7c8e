#pragma once
// The recipes of the game's figures: one humanoid rig (hero, enemies, bosses, the hostage), their
// skins drawn as outlined vector shapes, the moves of every animation name, and the weapons.
#include <map>
#include <string>
#include <vector>

#include "engine/render/ShapeMake.h"

#include "engine/anim/SkeletonData.h"

namespace gen {

using engine::Color;
using engine::Vector2;
using engine::VectorShape;

// Colours in the recipes are written 0xRRGGBB.
inline Color H(uint32_t rgb) { return Color::Hex(rgb); }

// How a figure is built: its height, its bulk and how it is drawn.
struct Build {
    float height = 1;  // scale of every length and of the moves' offsets
    float bulk = 1;    // thickness of limbs and torso
};

// One skin's look. Colours of the parts; styles pick among the drawings of Looks.cpp.
struct Look {
    std::string name;
    Color skin = Color::Hex(0xf2c29b);
    Color hair = Color::Hex(0x3b2a20);
    Color shirt = Color::Hex(0x2f6fd6);
    Color shirt2 = Color::Hex(0xffffff);  // second colour of the top (stripes, shirt under a jacket, tie)
    Color pants = Color::Hex(0x2c3445);
    Color shoes = Color::Hex(0x222222);
    Color gloves = Color::Clear();  // clear: bare hands
    Color hatColor = Color::Hex(0x333333);
    Color maskColor = Color::Hex(0x111111);
    Color beltColor = Color::Hex(0x4a3526);
    std::string top = "tshirt";   // tshirt, jacket, vest, hoodie, tank, suit, coat, armor, stripes, prison
    std::string hairStyle = "short";  // short, long, spiky, mohawk, bald, bun, curly
    std::string hat;   // cap, beanie, helmet, cowboy, bandana, beret, fedora, tophat, headband
    std::string mask;  // balaclava, shades, bandit, goggles, hockey, eyepatch, visor, glasses
    bool beard = false;
    bool sleeves = true;  // long sleeves: the forearm in the top's colour
};

// The rig's bones in the order of the data.
struct RigBone {
    std::string name;
    std::string parent;
    float length, x, y, rotation;
};
std::vector<RigBone> RigBones(const Build& build);

// Fills bones, slots, skins (the looks plus the shared default skin) and events of a figure.
void BuildFigure(engine::SkeletonData& data, const Build& build, const std::vector<Look>& looks);

// The looks of each figure.
std::vector<Look> HeroLooks();
std::vector<Look> EnemyLooks();
std::vector<Look> BossLooks();
std::vector<Look> HostageLooks();

// Every animation of the game's name list, and "shoot" among them.
void AddMoves(engine::SkeletonData& data, const Build& build);
extern const char* const kAnimationNames[53];

// The weapons: "pistol_0".."pistol_5", "smg_0".."smg_5", "super_0".."super_3", "auto_0".."auto_3".
engine::AttachmentSet Weapons();
// A plain pistol, the figures' set-up gun ("01/gun").
std::vector<VectorShape> DefaultGun();

// Drawing helpers shared by the looks and the weapons.
Color Shade(Color c, float f);  // f < 1 darker, > 1 lighter
extern const Color kInk;        // the outline colour
VectorShape Outlined(VectorShape s, float width);
using engine::shapes::Box;
using engine::shapes::Capsule;
using engine::shapes::Circle;
using engine::shapes::Ellipse;
using engine::shapes::Line;
using engine::shapes::Poly;

}  // namespace gen
