// The interface canvas and the panels of the home screen, the play screen and the end of a level, laid out
// from data/scene/ui.json; the dialog panels are added by their own builder.
//
// ui.json: "canvas" (sortingOrder), "sprites" (named pictures: an icon of data/art/icons.json or one shape,
// with a native size), "panels" (one node tree per panel, in drawing order) and "topBar" (the header gold
// counter, drawn above the panels). A node: "name", "anchor" [minX, minY, maxX, maxY], "pivot", "pos",
// "size", "active", "image" {style (of "styles"), color, to (gradient), radius, circle, outline, outlineWidth,
// sprite, fill, raycast}, "text" {value, size, color, align, bold}, "button" (press scale), "group" (a canvas group),
// "row"/"column" {spacing}, "repeat" (copies named name0, name1, ...), "children".
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/ui/UI.h"
#include "game/challenge/GameplayController.h"
#include "game/core/GameController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/presentation/EffectLook.h"
#include "game/scene/DataReader.h"
#include "game/scene/GameSceneParts.h"
#include "game/scene/UIMotionData.h"
#include "game/ui/ProgressHome.h"
#include "game/ui/UIComingPanel.h"
#include "game/ui/UIEndGamePanel.h"
#include "game/ui/UIHeaderGoldButton.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UILockLevelPanel.h"
#include "game/ui/UILoseGamePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlayBulletOn.h"
#include "game/ui/UIPlayPanel.h"
#include "game/ui/UIRandomPanel.h"
#include "game/ui/UITopPanel.h"
#include "game/ui/UIWinGamePanel.h"

using json = nlohmann::json;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// Reads the layout file and builds its node trees; every fault is reported by the reader.
class InterfaceBuilder {
public:
    // Loads the icon library before any sprite is read, because MakeSprite looks its icons up
    // there. A failed load is recorded and the build goes on: icons_ stays null, and a sprite that
    // asks for an icon then reports its own fault. The reader is kept by reference, so it has to
    // outlive the builder.
    InterfaceBuilder(DataReader& r, const std::filesystem::path& dataFolder) : r_(r) {
        icons_ = engine::ShapeLibrary::Load(dataFolder / "art" / "icons.json");
        if (!icons_) r_.Fail("sprites", "data/art/icons.json could not be read");
    }

    // Named image looks that a node's "image" {"style": name} starts from.
    void ReadStyles(const json& styles) {
        // Has to run before the first Build, since AddImage looks styles up while the nodes are
        // made. A value that is not an object is dropped, and styles_ stays the empty object it
        // starts as.
        if (styles.is_object()) styles_ = styles;
    }

    // Has to run before the first Build as well: a node or a panel section finds its picture by
    // name in sprites_, and a name that is not there yet counts as a fault.
    void ReadSprites(const json& sprites) {
        if (!sprites.is_object()) return;
        for (const auto& [name, entry] : sprites.items()) sprites_[name] = MakeSprite(entry, "sprites." + name);
    }

    // Images that name the same picture share one sprite object. An unknown name is reported and
    // gives null, which the callers store as it is and build on.
    SpriteRef Sprite(const std::string& name, const std::string& where) {
        auto it = sprites_.find(name);
        if (it != sprites_.end()) return it->second;
        r_.Fail(where, "no sprite named \"" + name + "\"");
        return nullptr;
    }

    // An unknown name still takes its place in the list, as a null, while an entry that is not a
    // string is reported and left out, so the later ones move up: ["a", 5, "b"] gives two sprites,
    // with "b" at index 1. The list is empty when the field cannot be read.
    std::vector<SpriteRef> SpriteList(const json& object, const std::string& where, const char* field) {
        std::vector<SpriteRef> out;
        const json* list = r_.Member(object, where, field, true, false);
        if (!list) return out;
        for (const auto& name : *list) {
            if (name.is_string()) out.push_back(Sprite(name.get<std::string>(), where + "." + field));
            else r_.Fail(where + "." + field, "expected sprite names");
        }
        return out;
    }

    // The result starts as the fallback and is handed to the effect reader to overwrite, so a
    // colour it leaves alone comes back as the fallback.
    Color ReadColor(const json& object, const std::string& where, const char* field, Color fallback) {
        Color c = fallback;
        EffectLook::ReadColor(r_, object, where, field, c);
        return c;
    }

    // Makes one node with its whole subtree, or several copies of it. "repeat" 3 on "Dot" gives
    // Dot0, Dot1 and Dot2, and "repeat" 1 gives Dot0, not Dot; only 0 or no "repeat" keeps the
    // plain name. The copies read the same node, so they start with the same position and their
    // children have the same names. The first copy is returned, so a caller that files the result
    // by name knows only that one.
    GameObject* Build(const json& node, Transform* parent, const std::string& where) {
        std::string name;
        r_.Read(node, where, "name", name, true);
        int repeat = 0;
        r_.Read(node, where, "repeat", repeat, false, 0, 64);
        if (repeat == 0) return BuildOne(node, parent, name, where);
        GameObject* first = nullptr;
        for (int i = 0; i < repeat; ++i) {
            GameObject* go = BuildOne(node, parent, name + std::to_string(i), where);
            if (!first) first = go;
        }
        return first;
    }

private:
    // Makes either an icon or one single shape. An "icon" wins: the circle, radius and colour
    // fields are then not read. The box, 100 x 100 unless "size" says otherwise, is both the scale
    // of the shapes and the native size of the sprite.
    SpriteRef MakeSprite(const json& entry, const std::string& where) {
        std::vector<float> size{100, 100};
        ReadFloats(entry, where, "size", size, 2);
        const Vector2 box{size[0], size[1]};
        std::vector<engine::VectorShape> shapes;
        std::string icon;
        r_.Read(entry, where, "icon", icon, false);
        if (!icon.empty()) {
            // The library may have failed to load, so it is tested before the lookup. With no
            // library or no such icon the sprite is still made, only without shapes, so its users
            // get a valid pointer.
            const auto* set = icons_ ? icons_->Get(icon) : nullptr;
            if (!set) r_.Fail(where, "no icon named \"" + icon + "\"");
            else for (engine::VectorShape s : *set) shapes.push_back(Scaled(s, box));
        } else {
            engine::VectorShape s;
            bool circle = false;
            r_.Read(entry, where, "circle", circle, false);
            s.kind = circle ? engine::ShapeKind::Circle : engine::ShapeKind::RoundedRect;
            s.size = box;
            // Half of the shorter side, so that a circle fits inside the box: 120 x 80 gives a
            // radius of 40. The rounding of a rectangle's corners is the separate cornerRadius,
            // read next.
            s.radius = std::min(box.x, box.y) / 2;
            r_.Read(entry, where, "radius", s.cornerRadius, false, 0, 2000);
            ShapeColors(entry, where, s);
            shapes.push_back(s);
        }
        return engine::Sprite::FromShapes(std::move(shapes), box);
    }

    // The icons are drawn in a 1 x 1 box; a sprite wants them in its own canvas units.
    static engine::VectorShape Scaled(engine::VectorShape s, Vector2 box) {
        // One factor serves both axes, so an icon is never stretched: in a 200 x 100 box k is 100,
        // and a point at (0.5, -0.2) lands at (50, -20). Line and outline widths take the same
        // factor, or strokes would come out far too thin for the enlarged drawing. The shape is a
        // copy, so the shared library stays as it was loaded.
        const float k = std::min(box.x, box.y);
        for (Vector2& p : s.points) p = {p.x * k, p.y * k};
        s.center = {s.center.x * k, s.center.y * k};
        s.size = {s.size.x * k, s.size.y * k};
        s.radius *= k;
        s.cornerRadius *= k;
        s.lineWidth *= k;
        s.outlineWidth *= k;
        return s;
    }

    // Used for named sprites and for the shape of a node's image, so both understand the same
    // colour fields. The plain colour is read first because the gradient's end colour falls back
    // on it. An "outlineWidth" counts only beside an "outline", which alone gives a width of 4.
    void ShapeColors(const json& entry, const std::string& where, engine::VectorShape& s) {
        s.color = ReadColor(entry, where, "color", Color::White());
        if (entry.contains("to")) {
            s.gradient = true;
            s.gradientTo = ReadColor(entry, where, "to", s.color);
        }
        if (entry.contains("outline")) {
            s.outline = ReadColor(entry, where, "outline", Color::Black());
            s.outlineWidth = 4;
            r_.Read(entry, where, "outlineWidth", s.outlineWidth, false, 0, 100);
        }
    }

    // Expects `out` to arrive with at least `count` defaults in it. A missing list or one of the
    // wrong length changes nothing. An entry that is not a number stops the reading there, but the
    // numbers before it are already stored: [10, "x"] over {0, 0} leaves {10, 0}.
    void ReadFloats(const json& object, const std::string& where, const char* field, std::vector<float>& out,
                    size_t count) {
        const json* list = r_.Member(object, where, field, true, false);
        if (!list) return;
        if (list->size() != count) {
            r_.Fail(where + "." + field, "expected " + std::to_string(count) + " numbers");
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!(*list)[i].is_number()) {
                r_.Fail(where + "." + field, "expected numbers");
                return;
            }
            out[i] = (*list)[i].get<float>();
        }
    }

    // Makes one object: first its rectangle, then the components its fields ask for, then its
    // children, and last its active state. `name` comes in separately because a repeated node
    // carries its copy number in it.
    GameObject* BuildOne(const json& node, Transform* parent, const std::string& name, const std::string& where) {
        GameObject* go = engine::CreateUIObject(name, parent);
        auto* rt = go->GetComponent<engine::RectTransform>();
        // These defaults hold for the fields a node leaves out: a 100 x 100 box, anchored at the
        // centre of its parent and turning on its own centre.
        std::vector<float> anchor{0.5f, 0.5f, 0.5f, 0.5f}, pivot{0.5f, 0.5f}, pos{0, 0}, size{100, 100};
        ReadFloats(node, where, "anchor", anchor, 4);
        ReadFloats(node, where, "pivot", pivot, 2);
        ReadFloats(node, where, "pos", pos, 2);
        ReadFloats(node, where, "size", size, 2);
        rt->SetAnchors({anchor[0], anchor[1]}, {anchor[2], anchor[3]});
        rt->SetPivot({pivot[0], pivot[1]});
        rt->SetSizeDelta({size[0], size[1]});
        rt->SetAnchoredPosition({pos[0], pos[1]});

        if (const json* image = r_.Member(node, where, "image", false, false)) AddImage(*go, *image, where + ".image");
        if (const json* text = r_.Member(node, where, "text", false, false)) AddText(*go, *text, where + ".text");
        bool button = false, group = false;
        r_.Read(node, where, "button", button, false);
        r_.Read(node, where, "group", group, false);
        if (button) go->AddComponent<engine::Button>()->pressedScale = 0.94f;
        if (group) go->AddComponent<engine::CanvasGroup>();
        // The two layout kinds differ only in the component they add, so one loop handles both,
        // telling them apart by the first letter. The cast gives both branches the common base
        // type, which the settings below are written through.
        for (const char* kind : {"row", "column"}) {
            const json* layout = r_.Member(node, where, kind, false, false);
            if (!layout) continue;
            engine::HorizontalOrVerticalLayoutGroup* g =
                kind[0] == 'r' ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(
                                     go->AddComponent<engine::HorizontalLayoutGroup>())
                               : go->AddComponent<engine::VerticalLayoutGroup>();
            r_.Read(*layout, where, "spacing", g->spacing, false, -1000, 1000);
            g->childAlignment = engine::TextAnchor::MiddleCenter;
            // Without forced expansion the children are not spread over the spare room; they stand
            // together around the middle, "spacing" apart. A negative spacing makes them overlap.
            g->childForceExpandWidth = g->childForceExpandHeight = false;
        }
        // Build calls BuildOne and BuildOne calls Build, so the tree goes as deep as the file
        // nests it. The path grows with each level to lead a fault back to its node: the third
        // child of UIHomePanel in the first panel is "panels[0].UIHomePanel[2]".
        if (const json* children = r_.Member(node, where, "children", true, false)) {
            for (size_t i = 0; i < children->size(); ++i)
                Build((*children)[i], &go->transform(), where + "." + name + "[" + std::to_string(i) + "]");
        }
        // Read last, so a hidden object gets its components and children in the same way as a
        // visible one before it is switched off.
        bool active = true;
        r_.Read(node, where, "active", active, false);
        if (!active) go->SetActive(false);
        return go;
    }

    // Works on a merged copy of the node, so that a style and the node's own fields can be read as
    // if they were one object.
    void AddImage(GameObject& go, const json& node, const std::string& where) {
        json image = node;
        std::string style;
        r_.Read(node, where, "style", style, false);
        if (!style.empty()) {
            // ReadStyles checks only the outer object, so the single style is checked here. With
            // an unknown style the fault is logged and the node's own fields still make the image.
            auto it = styles_.find(style);
            if (it == styles_.end() || !it->is_object()) {
                r_.Fail(where, "no style named \"" + style + "\"");
            } else {
                image = *it;
                // The node's fields go over those of the style: a style with radius 20 and a
                // colour, used by a node with radius 8, gives radius 8 in the style's colour.
                // Values are replaced whole, not merged deeper. A "style" inside a style is not
                // followed, because the name was taken from the node.
                for (const auto& [key, value] : node.items()) image[key] = value;
            }
        }
        auto* img = go.AddComponent<engine::Image>();
        std::string sprite;
        r_.Read(image, where, "sprite", sprite, false);
        // With a sprite, "color" is the tint of the picture, and the shape fields such as radius,
        // gradient and outline are not read. Without one, the colours go into the shape and the
        // image's own colour stays white, so they are not applied twice.
        if (!sprite.empty()) {
            img->sprite = Sprite(sprite, where);
            img->preserveAspect = true;
            img->color = ReadColor(image, where, "color", Color::White());
        } else {
            img->shape.kind = engine::ShapeKind::RoundedRect;
            bool circle = false;
            r_.Read(image, where, "circle", circle, false);
            if (circle) img->shape.kind = engine::ShapeKind::Circle;
            r_.Read(image, where, "radius", img->shape.cornerRadius, false, 0, 2000);
            ShapeColors(image, where, img->shape);
            img->color = Color::White();
        }
        std::string fill;
        r_.Read(image, where, "fill", fill, false);
        // A horizontal fill is the one kind the layout knows, meant for pictures used as bars. Any
        // other word is reported and the image keeps the fill method it was made with.
        if (fill == "horizontal") img->fillMethod = engine::Image::FillMethod::Horizontal;
        else if (!fill.empty()) r_.Fail(where, "fill must be \"horizontal\"");
        // Off unless the layout asks for it, so a decoration lying over a button does not take its
        // taps. An image that should catch touches has to set "raycast" itself.
        bool raycast = false;
        r_.Read(image, where, "raycast", raycast, false);
        img->raycastTarget = raycast;
    }

    void AddText(GameObject& go, const json& text, const std::string& where) {
        auto* t = go.AddComponent<engine::Text>();
        r_.Read(text, where, "value", t->text, false);
        r_.Read(text, where, "size", t->fontSize, false, 4, 400);
        // Taken from the size just read, so this has to follow it. A size of 40 lets the text
        // shrink down to 20 to fit its box.
        t->minFontSize = t->fontSize / 2;
        t->bestFit = true;
        t->color = ReadColor(text, where, "color", Color::White());
        std::string align = "center";
        r_.Read(text, where, "align", align, false);
        // Only "left" and "right" are looked for; any other word centres the text and no fault is
        // logged for it.
        t->alignment = align == "left" ? engine::TextAlign::Left
                       : align == "right" ? engine::TextAlign::Right
                                          : engine::TextAlign::Center;
        t->verticalAlignment = engine::TextVAlign::Middle;
        r_.Read(text, where, "bold", t->bold, false);
    }

    DataReader& r_;
    // Null when the icon file could not be loaded.
    std::shared_ptr<const engine::ShapeLibrary> icons_;
    std::unordered_map<std::string, SpriteRef> sprites_;
    json styles_ = json::object();
};

// Finds the named objects of a panel; a missing one is a fault of the layout file.
class PanelParts {
public:
    // Lives only while a panel is being wired. The click handlers must therefore capture the panel
    // component and not this object or its references.
    PanelParts(DataReader& r, GameObject& root) : r_(r), root_(root) {}

    // Looks only below the root, never at the root itself. When a name occurs more than once the
    // first match counts, so a panel that holds other panels with equal names needs a PanelParts
    // for each of them, as WireEnd does.
    GameObject* Object(const std::string& name) {
        GameObject* go = Find(root_.transform(), name);
        if (!go) r_.Fail(root_.name, "no object named \"" + name + "\"");
        return go;
    }
    template <class T>
    T* Get(const std::string& name) {
        // Object has already reported a missing object, so the second fault is kept for an object
        // that is there but lacks the component. Either way the caller gets null.
        GameObject* go = Object(name);
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (go && !c) r_.Fail(root_.name + "." + name, "is missing its component");
        return c;
    }
    template <class F>
    void OnClick(const std::string& name, F&& handler) {
        // When the button is missing, Get reports it and the handler is dropped; the rest of the
        // panel is still wired.
        if (auto* b = Get<engine::Button>(name)) b->onClick.Add(std::forward<F>(handler));
    }

private:
    // Goes depth first in child order: a child is tested, then everything below it, then its next
    // sibling. A deep match under the first child thus comes before a direct match in the second.
    static GameObject* Find(Transform& t, const std::string& name) {
        for (Transform* child : t.children()) {
            if (child->gameObject().name == name) return &child->gameObject();
            if (GameObject* go = Find(*child, name)) return go;
        }
        return nullptr;
    }
    DataReader& r_;
    GameObject& root_;
};

// A card that pops in each time its panel is shown (the animator plays its default state when switched on).
void AddPopIn(PanelParts& p) {
    // The card has to be called "Frame" in the layout. It grows from 85% to full size in 0.18
    // seconds, and the default state has to carry the same name as the state added here.
    GameObject* frame = p.Object("Frame");
    if (!frame) return;
    auto* anim = frame->AddComponent<engine::UIAnimator>();
    anim->useUnscaledTime = true;  // popups open over a paused game too
    anim->AddState("Open", {.duration = 0.18f, .scale = engine::Curve::Between(0.85f, 1)});
    anim->defaultState = "Open";
}

// The manager object of the scene (its static instance is set only when the build ends).
UIManager* FindManager(engine::Scene& scene) {
    // Looks only at the root objects of the scene; a UIManager further down would not be found.
    for (Transform* root : scene.roots())
        if (auto* m = root->gameObject().GetComponent<UIManager>()) return m;
    return nullptr;
}

// The object jumps to 1.25 times its size and settles back to 1 within a quarter of a second when
// `trigger` is fired. It uses unscaled time, so it also runs while the game is paused.
void AddPulse(GameObject& go, const char* trigger) {
    auto* anim = go.AddComponent<engine::UIAnimator>();
    anim->useUnscaledTime = true;
    anim->AddState("Pulse", {.duration = 0.25f, .scale = engine::Curve::Between(1.25f, 1)});
    anim->AddTrigger(trigger, "Pulse");
}

// The strings are object names in the layout, so renaming a node there means renaming it here too.
// A missing one is logged and leaves its field null, and the others are still filled in.
void WireHome(DataReader& r, InterfaceBuilder& b, const json& data, GameObject& go) {
    auto* home = go.AddComponent<UIHomePanel>();
    PanelParts p(r, go);
    home->levelTxt = p.Get<engine::Text>("LevelText");
    home->levelTxtFade = p.Get<engine::Text>("LevelTextFade");
    home->logo = p.Object("Logo");
    home->logoFade = p.Object("LogoFade");
    home->redNote = p.Object("RedNote");
    home->redNote_RicoletMode = p.Object("RedNote_RicoletMode");
    home->updateAvailable = p.Object("UpdateAvailable");

    // "ProgressHome" is used twice: as the object inside the panel that gets the component, and
    // below as the section of the layout file with its pictures and colours. Without the object
    // the section is not read at all.
    auto* strip = p.Object("ProgressHome") ? p.Object("ProgressHome")->AddComponent<ProgressHome>() : nullptr;
    if (strip) {
        const json* s = r.Member(data, "ProgressHome", "ProgressHome", false, true);
        // Stands in for a missing section, so the reads below can run without a null test at each
        // one and simply find no fields.
        const json empty = json::object();
        const json& sj = s ? *s : empty;
        // Two steps for each picture: read the sprite name from the section, then look it up among
        // the named sprites.
        auto one = [&](const char* field) {
            std::string name;
            r.Read(sj, "ProgressHome", field, name, true);
            return b.Sprite(name, std::string("ProgressHome.") + field);
        };
        strip->normalLevel = one("normalLevel");
        strip->bossLevel = one("bossLevel");
        strip->passBossLevel = one("passBossLevel");
        strip->nextBossLevel = one("nextBossLevel");
        strip->randomPreview = one("randomPreview");
        strip->chapPreviews = b.SpriteList(sj, "ProgressHome", "chapPreviews");
        strip->passColor = b.ReadColor(sj, "ProgressHome", "passColor", Color::White());
        strip->currentColor = b.ReadColor(sj, "ProgressHome", "currentColor", Color::White());
        strip->newColor = b.ReadColor(sj, "ProgressHome", "newColor", Color::White());
        strip->currentChapImg = p.Get<engine::Image>("CurrentChapter");
        strip->nextChapImg = p.Get<engine::Image>("NextChapter");
        GameObject* points = p.Object("Points");
        if (points) {
            // The points enter the list in child order, so their order in the layout file is their
            // index. The first child of a point is its picture and gets the looping pulse; a point
            // without children is listed but has nothing to animate.
            for (Transform* point : points->transform().children()) {
                strip->pointList.emplace_back(&point->gameObject());
                if (Transform* picture = point->GetChild(0)) {
                    auto* anim = picture->gameObject().AddComponent<engine::UIAnimator>();
                    anim->useUnscaledTime = true;
                    anim->AddState("Current", {.duration = 0.9f, .loop = true,
                                               .scale = engine::Curve::Between(1.15f, 0.95f)});
                    anim->defaultState = "Current";
                    // Every picture gets the pulse, but switched off, so a point stays still until
                    // its animator is enabled.
                    anim->SetEnabled(false);
                }
            }
            // Too few points are a fault of the layout, but the strip is attached with those it
            // has.
            if (strip->pointList.size() < 15) r.Fail("ProgressHome", "needs at least 15 points");
        }
        home->progressHome = strip;
    }

    // The handlers run long after this function has returned, so they capture the component
    // pointer by value. The component sits on the panel that holds these buttons.
    p.OnClick("PlayButton", [home] { home->OnClick_PlayButton(); });
    p.OnClick("ChallengeButton", [home] { home->OnClick_ChallengeButton(); });
    p.OnClick("SettingButton", [home] { home->OnClick_SettingButton(); });
    p.OnClick("GunButton", [home] { home->OnClick_GunInventoryButton(); });
    p.OnClick("SkinButton", [home] { home->OnClick_SkinInventoryButton(); });
    p.OnClick("DailyMissionButton", [home] { home->OnClick_DailyMissionButton(); });
    p.OnClick("UpdateAvailable", [home] { home->OnClick_UpdateNowButton(); });
    p.OnClick("QuitButton", [home] { home->OnClick_QuitButton(); });
}

// The boss-fight banner fades as a whole and never takes the taps meant for the hero.
void WireBossFightBanner(DataReader& r, const json& settings, UIPlayPanel& play) {
    // Dereferences play.bossFight at once; WirePlay calls this only after checking that the object
    // was found.
    auto* group = play.bossFight->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    play.bossFightMotion = AddUIMotion(r, settings, "UIPlayPanel", "bossFightMotion", *play.bossFight);
}

// Fills the play panel in three parts: its named objects, the rows of bullets and stage markers
// taken from child order, and the touch surface that passes fingers on to the game.
void WirePlay(DataReader& r, InterfaceBuilder& b, const json& data, GameObject& go) {
    auto* play = go.AddComponent<UIPlayPanel>();
    PanelParts p(r, go);
    play->headerTxt = p.Get<engine::Text>("LevelText");
    play->header = p.Object("Header");
    play->replayBtObj = p.Object("ReplayButton");
    play->bossFight = p.Object("BossFight");
    play->boss = p.Object("Boss");
    play->healthImg = p.Get<engine::Image>("HealthFill");
    play->playFakePanel = p.Get<engine::CanvasGroup>("PlayFakePanel");
    // Lets touches pass through this overlay to what lies beneath it, such as the touch surface.
    if (play->playFakePanel) play->playFakePanel->blocksRaycasts = false;
    // Without this section the panel keeps its own fill speed and gets no banner motion. The stage
    // sprites stay empty too, which the check on their number then reports.
    const json* s = r.Member(data, "UIPlayPanel", "UIPlayPanel", false, false);
    // The lower bound keeps zero and negative speeds out.
    if (s) r.Read(*s, "UIPlayPanel", "speedFill", play->speedFill, false, 0.01f, 100);
    if (s && play->bossFight) WireBossFightBanner(r, *s, *play);
    if (s) play->stageSprs = b.SpriteList(*s, "UIPlayPanel", "stageSprs");
    // At least two sprites are needed, the plain marker first and the current one second. A
    // shorter list is reported but still stored.
    if (play->stageSprs.size() < 2) r.Fail("UIPlayPanel", "stageSprs needs a plain and a current marker");

    if (GameObject* bullets = p.Object("Bullets")) {
        for (Transform* icon : bullets->transform().children()) {
            // The icon itself goes into the list, while its first child, the lit picture, gets the
            // components that put it out. An icon without a child is still counted as a bullet.
            play->bullets.emplace_back(&icon->gameObject());
            if (Transform* lit = icon->GetChild(0)) {
                lit->gameObject().AddComponent<UIPlayBulletOn>();
                auto* anim = lit->gameObject().AddComponent<engine::UIAnimator>();
                anim->useUnscaledTime = true;
                // Putting a bullet out takes 0.2 seconds: the lit picture grows to 1.6 times its
                // size while it fades to nothing, then is deactivated, which leaves the icon
                // underneath.
                anim->AddState("BulletOff", {.duration = 0.2f,
                                             .scale = engine::Curve::Between(1, 1.6f),
                                             .alpha = engine::Curve::Between(1, 0),
                                             .deactivateAtEnd = true});
                lit->gameObject().AddComponent<engine::CanvasGroup>();
            }
        }
    }
    if (GameObject* stages = p.Object("Stages"))
        for (Transform* stage : stages->transform().children()) play->stages.emplace_back(&stage->gameObject());

    // Touches anywhere on the play screen go to the hero's trigger; the buttons lie above it.
    if (GameObject* touch = p.Object("TouchSurface")) {
        auto* surface = touch->AddComponent<engine::EventTrigger>();
        // In a challenge level the finger aims and a release fires: the challenge controller takes it.
        auto challenge = [] {
            // Looked up at each touch and not once at wiring time, because the mode can change
            // between levels and the static instances are not set yet while the scene is built.
            // Null means the touch belongs to the main-mode hero.
            return GameController::instance && GameController::instance->gameMode == GameMode::Ricolet
                       ? Ricolet::GameplayController::instance.get()
                       : nullptr;
        };
        // The unqualified PlayerController is the main-mode one, not the class of the same name in
        // Ricolet. It and its playerFire are tested because a touch may come when there is no
        // hero.
        surface->onPointerDown.Add([challenge](engine::PointerEventData&) {
            if (Ricolet::GameplayController* flow = challenge()) flow->OnMouseButtonDown();
            else if (PlayerController::instance && PlayerController::instance->playerFire)
                PlayerController::instance->playerFire->OnFire();
        });
        // The counterpart of the press: in the main mode the press starts the fire and this
        // release ends it.
        surface->onPointerUp.Add([challenge](engine::PointerEventData&) {
            if (Ricolet::GameplayController* flow = challenge()) flow->OnMouseButtonUp();
            else if (PlayerController::instance && PlayerController::instance->playerFire)
                PlayerController::instance->playerFire->CancelFire();
        });
    }
    p.OnClick("PauseButton", [play] { play->OnClick_PauseButton(); });
    p.OnClick("HomeButton", [play] { play->OnClick_HomeButton(); });
    p.OnClick("ReplayButton", [play] { play->OnClick_ReplayButton(); });
    p.OnClick("SkipButton", [play] { play->OnClick_SkipButton(); });
}

// `section` is both the field looked up in the layout and the path given in faults. `out` is
// replaced only when at least one text was found; otherwise it keeps what the panel had. Entries
// that are not strings are skipped without a fault, so ["GREAT", 3] gives one text.
void ReadBanners(DataReader& r, const json& data, const char* section, std::vector<std::string>& out) {
    const json* s = r.Member(data, section, section, false, false);
    const json* list = s ? r.Member(*s, section, "bannerTexts", true, false) : nullptr;
    if (!list) return;
    std::vector<std::string> texts;
    for (const auto& t : *list)
        if (t.is_string()) texts.push_back(t.get<std::string>());
    if (texts.empty()) r.Fail(std::string(section) + ".bannerTexts", "expected at least one text");
    else out = std::move(texts);
}

// The win and lose cards are objects inside the end panel, each with a component of its own. They
// are wired independently: if one is missing, its pointer is not set and the other still works.
void WireEnd(DataReader& r, const json& data, GameObject& go) {
    auto* end = go.AddComponent<UIEndGamePanel>();
    PanelParts p(r, go);
    if (GameObject* winObject = p.Object("UIWinGamePanel")) {
        auto* win = winObject->AddComponent<UIWinGamePanel>();
        // The search starts at the win card and not at the end panel. Both cards have a LevelText,
        // a BannerText and a HomeButton, and a search from the end panel would return the first of
        // each for both cards.
        PanelParts w(r, *winObject);
        win->levelTxt = w.Get<engine::Text>("LevelText");
        win->bannerTxt = w.Get<engine::Text>("BannerText");
        win->enemyKillTxt = w.Get<engine::Text>("EnemyKillText");
        win->bossKillTxt = w.Get<engine::Text>("BossKillText");
        win->goldTxt = w.Get<engine::Text>("GoldText");
        win->bonusBt = w.Object("BonusButton");
        win->bonusLevelTxt = w.Get<engine::Text>("BonusLevelText");
        win->bonusValueTxt = w.Get<engine::Text>("BonusValueText");
        win->newSkinProgress = w.Object("NewSkinProgress");
        win->skinFillImg = w.Get<engine::Image>("SkinFill");
        win->skinPercentTxt = w.Get<engine::Text>("SkinPercentText");
        ReadBanners(r, data, "UIWinGamePanel", win->bannerTexts);
        AddPopIn(w);
        w.OnClick("HomeButton", [win] { win->OnClick_HomeButton(); });
        w.OnClick("NextButton", [win] { win->OnClick_NextLevelButton(); });
        w.OnClick("BonusButton", [win] { win->OnClick_BonusButton(); });
        end->winGamePanel = win;
    }
    if (GameObject* loseObject = p.Object("UILoseGamePanel")) {
        auto* lose = loseObject->AddComponent<UILoseGamePanel>();
        // Limited to the lose card for the same reason.
        PanelParts l(r, *loseObject);
        lose->levelTxt = l.Get<engine::Text>("LevelText");
        lose->bannerTxt = l.Get<engine::Text>("BannerText");
        lose->enemyKillTxt = l.Get<engine::Text>("EnemyKillText");
        lose->bossKillTxt = l.Get<engine::Text>("BossKillText");
        lose->skipBt = l.Object("SkipButton");
        lose->newSkinProgress = l.Object("NewSkinProgress");
        lose->skinFillImg = l.Get<engine::Image>("SkinFill");
        lose->skinPercentTxt = l.Get<engine::Text>("SkinPercentText");
        ReadBanners(r, data, "UILoseGamePanel", lose->bannerTexts);
        AddPopIn(l);
        l.OnClick("HomeButton", [lose] { lose->OnClick_HomeButton(); });
        l.OnClick("ReplayButton", [lose] { lose->OnClick_ReplayButton(); });
        l.OnClick("SkipButton", [lose] { lose->OnClick_SkipButton(); });
        end->loseGamePanel = lose;
    }
}

// The three small dialogs from here on are wired alike: add the component, find the texts, add the
// pop-in, connect the buttons. Each searches its own panel, so OkButton and CloseButton can occur
// in all of them.
void WireComing(DataReader& r, GameObject& go) {
    auto* coming = go.AddComponent<UIComingPanel>();
    PanelParts p(r, go);
    coming->headerTxt = p.Get<engine::Text>("HeaderText");
    coming->msgTxt = p.Get<engine::Text>("MessageText");
    AddPopIn(p);
    p.OnClick("OkButton", [coming] { coming->OnOkBtClk(); });
    p.OnClick("CloseButton", [coming] { coming->OnBackBtClk(); });
}

void WireRandom(DataReader& r, GameObject& go) {
    auto* random = go.AddComponent<UIRandomPanel>();
    PanelParts p(r, go);
    // Here subTxt is the message, while in the lock-level panel the field of that name is the
    // header and subTxt1 the message.
    random->subTxt = p.Get<engine::Text>("MessageText");
    AddPopIn(p);
    p.OnClick("OkButton", [random] { random->OnSubmitBtClk(); });
    p.OnClick("CloseButton", [random] { random->OnBackBtClk(); });
}

void WireLockLevel(DataReader& r, GameObject& go) {
    auto* lock = go.AddComponent<UILockLevelPanel>();
    PanelParts p(r, go);
    lock->subTxt = p.Get<engine::Text>("HeaderText");
    lock->subTxt1 = p.Get<engine::Text>("MessageText");
    // The label of the OK button is kept as well as the button's handler, so the panel can change
    // its wording.
    lock->btnText = p.Get<engine::Text>("OkText");
    lock->timeText = p.Get<engine::Text>("TimeText");
    AddPopIn(p);
    p.OnClick("OkButton", [lock] { lock->OnWatchAdBtClk(); });
    p.OnClick("CloseButton", [lock] { lock->OnBackBtClk(); });
}

}  // namespace

// Works in a fixed order: styles and sprites, the canvas, the node trees, then the wiring, which
// needs the finished trees to search. A fault does not end the build; it is logged and turns the
// result to false.
bool BuildInterface(engine::Scene& scene, const GameSceneOptions& options) {
    DataReader r(options.dataFolder, "scene/ui.json");
    const json& root = r.root();
    InterfaceBuilder b(r, options.dataFolder);
    if (const json* styles = r.Member(root, "", "styles", false, false)) b.ReadStyles(*styles);
    if (const json* sprites = r.Member(root, "", "sprites", false, true)) b.ReadSprites(*sprites);

    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    if (const json* c = r.Member(root, "", "canvas", false, false))
        r.Read(*c, "canvas", "sortingOrder", canvas->sortingOrder, false, -100000, 100000);
    Transform& canvasTransform = canvasObject->transform();
    // May be null. The build goes on without it, and the fault is raised at the end, where the
    // canvas would be handed over.
    UIManager* manager = FindManager(scene);

    std::unordered_map<std::string, GameObject*> built;
    if (const json* panels = r.Member(root, "", "panels", true, true)) {
        for (size_t i = 0; i < panels->size(); ++i) {
            GameObject* go = b.Build((*panels)[i], &canvasTransform, "panels[" + std::to_string(i) + "]");
            // Filed under the object's final name, so the wiring below does not depend on the
            // order of the panels in the file. If two panels have the same name, the later one is
            // the one that gets wired.
            if (go) built[go->name] = go;
        }
    }
    // A missing panel is logged here and comes back as null, so the calls below skip its wiring
    // and go on with the next.
    auto panel = [&](const char* name) -> GameObject* {
        auto it = built.find(name);
        if (it == built.end()) r.Fail("panels", std::string("no panel named \"") + name + "\"");
        return it == built.end() ? nullptr : it->second;
    };
    if (GameObject* go = panel("UIHomePanel")) WireHome(r, b, root, *go);
    if (GameObject* go = panel("UIPlayPanel")) WirePlay(r, b, root, *go);
    if (GameObject* go = panel("UIEndGamePanel")) WireEnd(r, root, *go);
    if (GameObject* go = panel("UIComingPanel")) WireComing(r, *go);
    if (GameObject* go = panel("UIRandomPanel")) WireRandom(r, *go);
    if (GameObject* go = panel("UILockLevelPanel")) WireLockLevel(r, *go);
    if (GameObject* go = panel("UITopPanel")) go->AddComponent<UITopPanel>();

    // The header gold counter stays over the panels, so coins always have somewhere to fly.
    if (const json* top = r.Member(root, "", "topBar", false, true)) {
        // Built after the panels, which makes it a later child of the canvas and so draws it above
        // them.
        GameObject* bar = b.Build(*top, &canvasTransform, "topBar");
        PanelParts p(r, *bar);
        if (GameObject* counter = p.Object("HeaderGoldButton")) {
            auto* gold = counter->AddComponent<UIHeaderGoldButton>();
            gold->valueTxt = p.Get<engine::Text>("GoldText");
            AddPulse(*counter, "OnCollect");
        }
        if (GameObject* fps = p.Object("FpsText")) {
            // Both the manager and the text may be missing; without a text the manager simply gets
            // null.
            if (manager) manager->fpsTxt = fps->GetComponent<engine::Text>();
        }
    }

    // The three results are stored first and joined only in the return. Chained with && here, a
    // fault in the dialogs would keep the promotion and the challenge panels from being built.
    const bool dialogs = BuildDialogPanels(scene, canvasTransform, options);
    const bool promotion = BuildPromotion(scene, canvasTransform, options);
    const bool challenge = BuildChallengePanels(scene, canvasTransform, options);
    // The manager gets the canvas itself as the parent of the panels, after the builders above
    // have added theirs to it.
    if (manager) manager->panels = &canvasTransform;
    else r.Fail("", "the scene has no UIManager");
    // r.ok() covers the faults of ui.json only. The three builders are not given this reader, so
    // their results have to be counted separately.
    return dialogs && promotion && challenge && r.ok();
}
