// Who the figures are: twelve hero outfits, nine henchmen, nine bosses and the hostage.
#include "Gen.h"

namespace gen {

namespace {

// Builds the outfit tables as plain data for the drawing side to read. Make fills the seven fields
// that every figure must choose, and the lines after it change only what sets that figure apart;
// whatever is left alone keeps the defaults of Look, so a new default there shows up in every
// outfit that doesn't override it. The list functions return fresh vectors, keep no state and can
// be called in any order. Styles are plain strings, so the compiler won't catch a misspelt one:
// take them from the lists beside Look's fields. The text arguments become std::string and must
// not be null.
Look Make(const char* name, Color shirt, Color pants, const char* top, const char* hairStyle, Color hair, Color skin) {
    Look l;
    l.name = name;
    l.shirt = shirt;
    l.pants = pants;
    l.top = top;
    l.hairStyle = hairStyle;
    l.hair = hair;
    l.skin = skin;
    return l;
}

// Skin tones shared across the lists, so a change to one recolours each figure that uses it;
// kLight appears in all four lists. Unless Color::Hex can run at compile time, these get their
// values during static initialization, so don't call the list functions from another file's static
// initializer, which might run first.
const Color kLight = H(0xf6cfa8), kTan = H(0xe0a878), kBrown = H(0xb0774b), kDark = H(0x7a4a2c);
}  // namespace

// Each figure sits in its own block, so the name l can be reused and no setting leaks from one
// outfit into the next. The result keeps the order of the blocks, with "01" at index 0 and "12" at
// index 11.
std::vector<Look> HeroLooks() {
    std::vector<Look> v;
    {  // the agent: black suit, red tie, shades
        Look l = Make("01", H(0x394050), H(0x30343f), "suit", "short", H(0x2a1c14), kLight);
        // For a suit the second colour is the tie. As 0xRRGGBB, 0xd83a3a splits into red 216,
        // green 58 and blue 58.
        l.shirt2 = H(0xd83a3a);
        l.mask = "shades";
        // push_back stores a copy, so any change to l has to come before this line to reach the
        // list.
        v.push_back(l);
    }
    {  // commando: green tank top, red headband
        Look l = Make("02", H(0x5c7a3a), H(0x4d5a36), "tank", "short", H(0x5a3a22), kTan);
        l.hat = "headband";
        l.hatColor = H(0xd83a3a);
        l.shoes = H(0x3b3226);
        l.beltColor = H(0x2e2a22);
        v.push_back(l);
    }
    {  // cowboy
        Look l = Make("03", H(0x8a5a32), H(0x3a5a8c), "vest", "short", H(0x6b4423), kTan);
        l.shirt2 = H(0xe8dcc0);
        l.hat = "cowboy";
        l.hatColor = H(0xa8763e);
        l.shoes = H(0x5a3820);
        l.beard = true;
        v.push_back(l);
    }
    {  // ninja
        Look l = Make("04", H(0x1f2030), H(0x1f2030), "tshirt", "short", H(0x111111), kLight);
        // Mask and hat are separate fields, so a figure can have both, as here with a headband
        // along with the balaclava. Each takes its own colour: maskColor for the one, hatColor for
        // the other.
        l.mask = "balaclava";
        l.maskColor = H(0x262838);
        l.hat = "headband";
        l.hatColor = H(0xc0262d);
        // Any colour that isn't clear puts gloves on the figure; leaving this line out would give
        // bare hands, because the default is Color::Clear().
        l.gloves = H(0x262838);
        l.shoes = H(0x111111);
        v.push_back(l);
    }
    {  // SWAT
        Look l = Make("05", H(0x243552), H(0x243552), "armor", "short", H(0x222222), kBrown);
        l.shirt2 = H(0xffd23f);
        l.hat = "helmet";
        l.hatColor = H(0x1c2a40);
        l.mask = "goggles";
        l.maskColor = H(0x333333);
        l.gloves = H(0x222222);
        v.push_back(l);
    }
    {  // street: orange hoodie, beanie
        Look l = Make("06", H(0xf08a24), H(0x3d5f9e), "hoodie", "short", H(0x3a2616), kTan);
        l.shirt2 = H(0xf4f4f4);
        l.hat = "beanie";
        l.hatColor = H(0x8a8f99);
        l.shoes = H(0xf4f4f4);
        v.push_back(l);
    }
    {  // detective: trench coat, fedora
        Look l = Make("07", H(0xc8a86a), H(0x4a4038), "coat", "short", H(0x2a1c14), kLight);
        l.shirt2 = H(0xf2efe6);
        l.hat = "fedora";
        l.hatColor = H(0x5a4a3a);
        l.shoes = H(0x3a2a1e);
        v.push_back(l);
    }
    {  // biker: leather jacket, blond mohawk, beard
        Look l = Make("08", H(0x2b2b2b), H(0x34425c), "jacket", "mohawk", H(0xf2c94c), kLight);
        l.shirt2 = H(0xd83a3a);
        l.beard = true;
        l.gloves = H(0x2b2b2b);
        v.push_back(l);
    }
    {  // pilot: olive flight suit, aviator goggles
        // Top and trousers get the same 0x6b7a45, which makes them read as one piece. They are
        // still two arguments, so a recolour has to change both.
        Look l = Make("09", H(0x6b7a45), H(0x6b7a45), "jacket", "short", H(0x7a4a24), kTan);
        l.shirt2 = H(0xe6e0c8);
        l.hat = "cap";
        l.hatColor = H(0x4a5530);
        l.mask = "shades";
        // Replaces the near-black default 0x111111 with brown; the agent's shades, which set no
        // maskColor, keep that default.
        l.maskColor = H(0x4a3010);
        v.push_back(l);
    }
    {  // sailor: striped shirt, beret
        Look l = Make("10", H(0xf4f4f4), H(0x233a6e), "stripes", "curly", H(0x1a1a1a), kDark);
        l.shirt2 = H(0x2d55a8);
        l.hat = "beret";
        l.hatColor = H(0xc0262d);
        // Sleeves are long by default, so a short-sleeved figure has to say so; otherwise the
        // forearm takes the top's colour instead of showing skin.
        l.sleeves = false;
        v.push_back(l);
    }
    {  // cyber: purple jacket, glowing visor, spiky hair
        // The hair's 0x3fe0d0 returns in shirt2 and the shoes as the accent of this outfit, so the
        // three should change together.
        Look l = Make("11", H(0x6a3fb5), H(0x2a2440), "jacket", "spiky", H(0x3fe0d0), kLight);
        l.shirt2 = H(0x3fe0d0);
        l.mask = "visor";
        l.maskColor = H(0x11a8c8);
        l.gloves = H(0x2a2440);
        l.shoes = H(0x3fe0d0);
        v.push_back(l);
    }
    {  // gold: red coat, bandana, eye patch
        Look l = Make("12", H(0xb3262d), H(0x2a2a2a), "coat", "long", H(0x1a1a1a), kBrown);
        l.shirt2 = H(0xf2d066);
        l.hat = "bandana";
        l.hatColor = H(0x222222);
        l.mask = "eyepatch";
        l.beard = true;
        l.beltColor = H(0xd9a63a);
        v.push_back(l);
    }
    return v;
}

// The "e" prefix keeps these names apart from the heroes' bare numbers and the bosses' "b" names,
// so "01", "e01" and "b01" are three different skins.
std::vector<Look> EnemyLooks() {
    std::vector<Look> v;
    {  // tracksuit thug with a cap
        Look l = Make("e01", H(0x7d8590), H(0x3e434c), "hoodie", "short", H(0x1a1a1a), kTan);
        l.shirt2 = H(0xf4f4f4);
        l.hat = "cap";
        l.hatColor = H(0x2b2b2b);
        v.push_back(l);
    }
    {  // red hoodie
        Look l = Make("e02", H(0xb8322f), H(0x2c2c34), "hoodie", "bald", H(0x1a1a1a), kBrown);
        l.shirt2 = H(0x1a1a1a);
        l.mask = "bandit";
        l.maskColor = H(0x222222);
        v.push_back(l);
    }
    {  // balaclava
        Look l = Make("e03", H(0x303236), H(0x303236), "jacket", "short", H(0x111111), kLight);
        l.shirt2 = H(0x5a5e66);
        l.mask = "balaclava";
        l.maskColor = H(0x1c1c1c);
        l.gloves = H(0x1c1c1c);
        v.push_back(l);
    }
    {  // soldier
        Look l = Make("e04", H(0x55663a), H(0x4a5634), "armor", "short", H(0x2a1c14), kTan);
        l.shirt2 = H(0x2a2a2a);
        l.hat = "helmet";
        l.hatColor = H(0x46542e);
        l.shoes = H(0x2e2a22);
        v.push_back(l);
    }
    {  // gangster: pinstripe suit, fedora
        Look l = Make("e05", H(0x3a3346), H(0x3a3346), "suit", "short", H(0x111111), kLight);
        l.shirt2 = H(0xd9b44a);
        l.hat = "fedora";
        l.hatColor = H(0x1f1a26);
        v.push_back(l);
    }
    {  // bald biker with a beard
        // Make asks for a hair colour even when the style is "bald". Look has no separate field
        // for the colour of a beard.
        Look l = Make("e06", H(0x4a3020), H(0x2c3445), "vest", "bald", H(0x5a3a22), kTan);
        l.shirt2 = H(0x6e6e6e);
        l.beard = true;
        l.sleeves = false;
        v.push_back(l);
    }
    {  // escaped prisoner
        // Nothing is overridden here, so shirt2 stays white, the shoes stay 0x222222, and there is
        // no hat, mask, beard or gloves.
        Look l = Make("e07", H(0xf07a22), H(0xf07a22), "prison", "spiky", H(0x6b4423), kLight);
        v.push_back(l);
    }
    {  // hockey mask
        Look l = Make("e08", H(0x2f3d2f), H(0x2a2a2a), "jacket", "long", H(0x3a2a1a), kLight);
        l.shirt2 = H(0x8a1c1c);
        l.mask = "hockey";
        l.maskColor = H(0xeeeade);
        v.push_back(l);
    }
    {  // mercenary: tactical vest, beret
        Look l = Make("e09", H(0x2b2f36), H(0x5e5a48), "vest", "short", H(0x1a1a1a), kDark);
        l.shirt2 = H(0x767a5e);
        l.hat = "beret";
        l.hatColor = H(0x1f3a5a);
        l.mask = "shades";
        v.push_back(l);
    }
    return v;
}

// Built the same way as the other lists, and nothing in a Look makes a figure bigger: height and
// bulk belong to Build, which is passed to BuildFigure separately.
std::vector<Look> BossLooks() {
    std::vector<Look> v;
    {  // bruiser: bald, black tank, gold chain belt
        Look l = Make("b01", H(0x1f1f1f), H(0x3a3f4a), "tank", "bald", H(0x1a1a1a), kTan);
        l.beltColor = H(0xd9a63a);
        l.beard = true;
        v.push_back(l);
    }
    {  // the general: cap, medals
        Look l = Make("b02", H(0x3f4a2c), H(0x3f4a2c), "armor", "short", H(0x8a8a8a), kLight);
        l.shirt2 = H(0xd9a63a);
        l.hat = "cap";
        l.hatColor = H(0x2f3820);
        l.mask = "shades";
        v.push_back(l);
    }
    {  // the executioner: red hood-mask
        Look l = Make("b03", H(0x3a1a1a), H(0x221414), "vest", "bald", H(0x111111), kBrown);
        l.shirt2 = H(0x5a2a2a);
        l.mask = "balaclava";
        l.maskColor = H(0x8a1414);
        l.sleeves = false;
        v.push_back(l);
    }
    {  // the juggernaut: grey armour and helmet
        Look l = Make("b04", H(0x5a6270), H(0x3a4048), "armor", "short", H(0x111111), kLight);
        l.shirt2 = H(0xff4f3f);
        l.hat = "helmet";
        l.hatColor = H(0x474e5a);
        l.mask = "visor";
        l.maskColor = H(0xd83a3a);
        l.gloves = H(0x2b2f36);
        v.push_back(l);
    }
    {  // the outlaw
        Look l = Make("b05", H(0x5a3a24), H(0x2b2b2b), "coat", "long", H(0x2a1c14), kTan);
        l.shirt2 = H(0x9a2a2a);
        l.hat = "cowboy";
        l.hatColor = H(0x2b2420);
        l.mask = "bandit";
        l.maskColor = H(0x9a2a2a);
        v.push_back(l);
    }
    {  // the gang boss: white suit
        Look l = Make("b06", H(0xeeeeee), H(0xeeeeee), "suit", "short", H(0x111111), kDark);
        l.shirt2 = H(0x1a1a1a);
        l.hat = "fedora";
        // The hat doesn't follow the suit by itself; without this line it would be the default
        // dark grey 0x333333.
        l.hatColor = H(0xeeeeee);
        l.shoes = H(0xf4f4f4);
        l.beard = true;
        v.push_back(l);
    }
    {  // the hacker lord: cyber jacket, visor
        Look l = Make("b07", H(0x1f2a3a), H(0x141c28), "jacket", "mohawk", H(0xff3fa8), kLight);
        l.shirt2 = H(0xff3fa8);
        l.mask = "visor";
        // The visor repeats the pink of the hair and shirt2, three separate values to keep in
        // step.
        l.maskColor = H(0xff3fa8);
        v.push_back(l);
    }
    {  // the warlord: black armour, red headband, scar patch
        Look l = Make("b08", H(0x262626), H(0x262626), "armor", "long", H(0x111111), kBrown);
        l.shirt2 = H(0xc0262d);
        l.hat = "headband";
        l.hatColor = H(0xc0262d);
        l.mask = "eyepatch";
        v.push_back(l);
    }
    {  // the tycoon: top hat
        Look l = Make("b09", H(0x4a1f5a), H(0x1a1a1a), "suit", "short", H(0xdddddd), kLight);
        l.shirt2 = H(0xd9a63a);
        l.hat = "tophat";
        l.hatColor = H(0x151515);
        l.mask = "glasses";
        l.beard = true;
        l.hair = H(0xdddddd);
        v.push_back(l);
    }
    return v;
}

std::vector<Look> HostageLooks() {
    Look l = Make("victim01", H(0xf2f2ee), H(0x6a6f78), "suit", "short", H(0x6b4423), kLight);
    // Assignments after Make win, so the hostage ends up in a "tshirt" coloured 0xdfe8f2. To
    // change the top or its colour, edit these lines and not the arguments above.
    l.top = "tshirt";
    l.shirt = H(0xdfe8f2);
    l.shirt2 = H(0x3a7ad8);
    l.mask = "glasses";
    l.shoes = H(0x5a3820);
    // A list of one, so that the hostage has the same type as the other figures and can go through
    // BuildFigure like them.
    return {l};
}

}  // namespace gen
