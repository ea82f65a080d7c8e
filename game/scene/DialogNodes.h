/*
 * Turns JSON descriptions of dialogs into trees of interface objects and connects them to code.
 * Builder::Node makes one object with its rectangle, look, text and button, then calls Children,
 * which calls Node again for each entry, so a whole dialog comes from one call. Mistakes are
 * logged through the file's DataReader and building continues with defaults, so the caller should
 * ask the reader at the end. Wiring then looks up finished nodes by path, and PopIn gives a frame
 * its opening animation.
 */
#pragma once
// The node trees of the dialogs' scene files: a node is a rectangle with an optional look (image
// style, art icon), text, button, and children; Wiring finds nodes by name for the panels' code.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "game/scene/DataReader.h"

namespace dialog_nodes {

using nlohmann::json;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The largest magnitude ReadPair accepts for either of its numbers.
inline constexpr float kFar = 10000;

// Shapes drawn anywhere, moved so that their box is centred on the origin, as an interface sprite.
inline std::shared_ptr<engine::Sprite> SpriteOf(std::vector<engine::VectorShape> shapes, const Color* tint = nullptr) {
    // Measured before anything moves, since the same centre must be taken from every shape. A box
    // from x = 10 to x = 30 has its centre at 20, so its edges end up at -10 and 10. The shapes
    // came in by value, so the caller's set stays as it was.
    const engine::Rect box = engine::ShapeLibrary::BoundsOf(shapes);
    const Vector2 c = box.center();
    for (engine::VectorShape& s : shapes) {
        s.center = s.center - c;
        for (Vector2& p : s.points) p = p - c;
        // A tint replaces the fill with one flat colour, so the gradient has to go or its second
        // colour would still show. The outline keeps its own colour.
        if (tint) {
            s.color = *tint;
            s.gradient = false;
        }
    }
    // The lower bound keeps the size above zero for a set that is flat in one direction.
    return engine::Sprite::FromShapes(std::move(shapes), {std::max(box.width, 0.01f), std::max(box.height, 0.01f)});
}

// Holds the parsed files and the art libraries for as long as nodes are made from them. Its style
// pointers lead into the readers' documents, so code that makes nodes later must keep the builder
// alive, as the challenge list does with a shared pointer.
class Builder {
public:
    // Another scene file than the dialogs' own may use the dialogs' styles besides its own.
    explicit Builder(const std::filesystem::path& dataFolder, const std::string& file = "scene/dialogs.json")
        : r_(dataFolder, file) {
        // A library that can't be loaded is not reported here; Art returns null for its sets, and
        // Node then reports the node that asked for one.
        libs_["icons"] = engine::ShapeLibrary::Load(dataFolder / "art" / "icons.json");
        libs_["effects"] = engine::ShapeLibrary::Load(dataFolder / "art" / "effects.json");
        libs_["props"] = engine::ShapeLibrary::Load(dataFolder / "art" / "props.json");
        libs_["promote"] = engine::ShapeLibrary::Load(dataFolder / "art" / "promote.json");
        if (const json* s = r_.Member(r_.root(), "", "styles", false, false)) styles_ = s;
        // The dialogs' file gets a reader of its own, so mistakes in its styles are logged but
        // don't change what reader().ok() says about the scene file.
        if (file != "scene/dialogs.json") {
            dialogs_ = std::make_unique<DataReader>(dataFolder, "scene/dialogs.json");
            if (const json* s = dialogs_->Member(dialogs_->root(), "", "styles", false, false)) dialogStyles_ = s;
        }
    }

    DataReader& reader() { return r_; }

    // "#rrggbb" or "#rrggbbaa".
    Color ReadColor(const json& object, std::string_view where, std::string_view field, Color fallback) {
        std::string text;
        r_.Read(object, where, field, text, false);
        // Missing, null and empty all mean the fallback, without an error of their own.
        if (text.empty()) return fallback;
        const bool alpha = text.size() == 9;
        // Everything is checked before std::stoul, which would throw on text without digits and
        // quietly stop at the first wrong character in "12zz00".
        if (text[0] != '#' || (text.size() != 7 && !alpha) ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            r_.Fail(std::string(where) + "." + std::string(field), "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return fallback;
        }
        // "#ff8000" becomes 0xff8000 without alpha, and "#ff800080" becomes 0xff800080 with the
        // last two digits as alpha. Eight digits just fit the 32 bits.
        return Color::Hex(static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16)), alpha);
    }

    // A missing pair gives the fallback silently; a malformed one gives it with an error.
    Vector2 ReadPair(const json& object, std::string_view where, std::string_view field, Vector2 fallback) {
        auto it = object.find(field);
        if (it == object.end()) return fallback;
        // The kind and length come first because the elements can be looked at only in a list that
        // has them.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            std::abs((*it)[0].get<double>()) > kFar || std::abs((*it)[1].get<double>()) > kFar) {
            r_.Fail(std::string(where) + "." + std::string(field), "must be two numbers [x, y]");
            return fallback;
        }
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }

    // A set of an art file named "file:set" (icons, effects, props).
    std::shared_ptr<engine::Sprite> Art(std::string_view name, const Color* tint = nullptr) {
        // "icons:icon_coin" is the set "icon_coin" of the library "icons". Any part that doesn't
        // match gives null without an error, so the caller must report it.
        const size_t colon = name.find(':');
        if (colon == std::string_view::npos) return nullptr;
        auto lib = libs_.find(std::string(name.substr(0, colon)));
        if (lib == libs_.end() || !lib->second) return nullptr;
        const auto* shapes = lib->second->Get(name.substr(colon + 1));
        return shapes ? SpriteOf(*shapes, tint) : nullptr;
    }

    // A rounded rectangle (or circle) of a style, as a sprite: the rate button's two looks.
    std::shared_ptr<engine::Sprite> StyleSprite(std::string_view styleName, Vector2 size) {
        // A style that doesn't exist is reported by Style, and the result is null.
        const json* style = Style(styleName, "sprites");
        if (!style) return nullptr;
        engine::VectorShape s;
        ApplyStyle(*style, std::string("styles.") + std::string(styleName), s);
        // Styles carry no size, so the caller's is used for both the shape and the sprite.
        s.size = size;
        return engine::Sprite::FromShapes({s}, size);
    }

    // The steps run in a fixed order: the look comes before the button, which needs an image, and
    // the children come before the active flag. `index` fills in "{i}" in this node's name only;
    // children are numbered by their own "repeat".
    GameObject* Node(const json& node, Transform* parent, std::string_view where, int index = 0) {
        std::string name = "Node";
        r_.Read(node, where, "name", name, true);
        // "Star{i}" with index 2 becomes "Star2". Only the first "{i}" is replaced.
        if (const size_t at = name.find("{i}"); at != std::string::npos) name.replace(at, 3, std::to_string(index));
        GameObject* go = engine::CreateUIObject(name, parent);
        auto* rt = go->GetComponent<engine::RectTransform>();
        const Vector2 amin = ReadPair(node, where, "anchorMin", {0.5f, 0.5f});
        // Falls back to anchorMin, so giving that one field anchors the node to a point instead of
        // stretching it.
        const Vector2 amax = ReadPair(node, where, "anchorMax", amin);
        rt->SetAnchors(amin, amax);
        rt->SetPivot(ReadPair(node, where, "pivot", {0.5f, 0.5f}));
        rt->SetSizeDelta(ReadPair(node, where, "size", {100, 100}));
        rt->SetAnchoredPosition(ReadPair(node, where, "pos", {0, 0}));

        const std::string at(where);
        engine::Image* image = nullptr;
        if (auto it = node.find("image"); it != node.end()) {
            // "image" is either the name of a style or a style written in place. An unknown name
            // is reported and the node gets no image from it.
            const json* style = it->is_string() ? Style(it->get<std::string>(), at + ".image") : &*it;
            if (style) {
                image = go->AddComponent<engine::Image>();
                // The style goes through a temporary shape so that ApplyStyle serves StyleSprite
                // as well; its fields are then copied over, the fill colour going to the image
                // rather than to its shape.
                engine::VectorShape look;
                ApplyStyle(*style, at + ".image", look);
                image->shape.kind = look.kind;
                image->shape.cornerRadius = look.cornerRadius;
                image->shape.gradient = look.gradient;
                image->shape.gradientTo = look.gradientTo;
                image->shape.outline = look.outline;
                image->shape.outlineWidth = look.outlineWidth;
                image->color = look.color;
                bool raycast = true;
                r_.Read(*style, at + ".image", "raycast", raycast, false);
                image->raycastTarget = raycast;
            }
        }
        if (auto it = node.find("art"); it != node.end()) {
            std::string art;
            r_.Read(node, where, "art", art, true);
            // A node with both "image" and "art" has one Image component. The art comes second, so
            // its tint and its raycast setting replace those of the style.
            image = image ? image : go->AddComponent<engine::Image>();
            image->sprite = Art(art);
            if (!image->sprite) r_.Fail(at + ".art", "names no set of an art file (\"icons:icon_coin\")");
            image->preserveAspect = true;
            // Art reacts to the pointer only on a node that can be pressed, so a plain icon
            // doesn't take the clicks meant for what lies under it.
            image->raycastTarget = node.contains("button") || node.contains("press");
            image->color = ReadColor(node, where, "tint", Color::White());
        }
        if (const json* t = r_.Member(node, where, "text", false, false)) MakeText(*go, *t, at + ".text");
        // Only the presence of "button" counts, not its value; the same goes for "press".
        if (node.contains("button")) {
            auto* b = go->AddComponent<engine::Button>();
            b->pressedScale = 0.93f;
            if (!image) r_.Fail(at, "a button needs an image to be pressed");
        }
        if (node.contains("press")) go->AddComponent<engine::EventTrigger>();
        if (const json* c = r_.Member(node, where, "children", true, false)) Children(*c, &go->transform(), at + ".children");
        bool active = true;
        r_.Read(node, where, "active", active, false);
        // Set last, when the node and its whole subtree are complete.
        go->SetActive(active);
        return go;
    }

    // Adds each entry of the list under `parent`, as often as its "repeat" says. An entry that is
    // no object is reported and skipped.
    void Children(const json& list, Transform* parent, const std::string& where) {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& child = list[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!child.is_object()) {
                r_.Fail(at, "must be a node object");
                continue;
            }
            int repeat = 1;
            r_.Read(child, at, "repeat", repeat, false, 1, 10);
            const Vector2 step = ReadPair(child, at, "step", {0, 0});
            // Counts from 1, so the copies of "Star{i}" are named Star1, Star2 and so on, and a
            // child without "repeat" gets index 1.
            for (int k = 1; k <= repeat; ++k) {
                GameObject* go = Node(child, parent, at, k);
                auto* rt = go->GetComponent<engine::RectTransform>();
                // The first copy stays where the node puts it. With x = -150, a step of 150 and
                // three copies, they stand at -150, 0 and 150.
                rt->SetAnchoredPosition(rt->anchoredPosition() + step * static_cast<float>(k - 1));
            }
        }
    }

private:
    // The scene file's own styles are searched first, so it can redefine a dialog style under the
    // same name. An entry that is no object is passed over as if it were absent.
    const json* Style(std::string_view name, const std::string& where) {
        for (const json* styles : {styles_, dialogStyles_}) {
            if (!styles) continue;
            auto it = styles->find(name);
            if (it != styles->end() && it->is_object()) return &*it;
        }
        r_.Fail(where, "names no style of \"styles\"");
        return nullptr;
    }

    void ApplyStyle(const json& style, const std::string& where, engine::VectorShape& s) {
        std::string kind = "rounded";
        r_.Read(style, where, "kind", kind, false);
        // Any other word, a misspelt one included, gives a rounded rectangle without an error.
        s.kind = kind == "circle" ? engine::ShapeKind::Ellipse
                 : kind == "rect" ? engine::ShapeKind::Polygon
                                  : engine::ShapeKind::RoundedRect;
        r_.Read(style, where, "corner", s.cornerRadius, false, 0.f, 1000.f);
        s.color = ReadColor(style, where, "color", Color::White());
        // The presence of "to" switches the gradient on. If its colour can't be used, the gradient
        // runs from the first colour to itself and looks flat.
        if (style.contains("to")) {
            s.gradient = true;
            s.gradientTo = ReadColor(style, where, "to", s.color);
        }
        s.outline = ReadColor(style, where, "outline", Color::Black());
        r_.Read(style, where, "outlineWidth", s.outlineWidth, false, 0.f, 100.f);
    }

    void MakeText(GameObject& go, const json& t, const std::string& where) {
        auto* text = go.AddComponent<engine::Text>();
        // Reads straight into the component, so a field the file leaves out keeps the component's
        // own default.
        r_.Read(t, where, "value", text->text, false);
        r_.Read(t, where, "size", text->fontSize, false, 4.f, 400.f);
        r_.Read(t, where, "bold", text->bold, false);
        text->color = ReadColor(t, where, "color", Color::White());
        std::string align = "center";
        r_.Read(t, where, "align", align, false);
        // Words other than "left" and "right" centre the text.
        text->alignment = align == "left" ? engine::TextAlign::Left
                          : align == "right" ? engine::TextAlign::Right
                                             : engine::TextAlign::Center;
        text->verticalAlignment = engine::TextVAlign::Middle;
        text->bestFit = true;
        text->minFontSize = 16;
    }

    DataReader r_;
    std::map<std::string, std::shared_ptr<const engine::ShapeLibrary>> libs_;
    // Points into r_'s document, and null when the file has no styles.
    const json* styles_ = nullptr;
    // Null when the builder reads the dialogs' file itself. Otherwise it must stay alive with the
    // builder, because dialogStyles_ points into its document.
    std::unique_ptr<DataReader> dialogs_;
    const json* dialogStyles_ = nullptr;
};

// Finding the nodes the panels are wired to: a missing one is a fault of the scene file.
class Wiring {
public:
    // Keeps references only, so the reader and the root must outlive the wiring.
    Wiring(DataReader& r, GameObject& root) : r_(r), root_(root) {}

    // Paths start at the root object. A missing node is logged, which makes the reader's ok()
    // false, and null is returned.
    GameObject* Object(std::string_view path) {
        Transform* t = root_.transform().Find(path);
        if (!t) r_.Fail(root_.name + "/" + std::string(path), "missing node");
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    T* Get(std::string_view path) {
        GameObject* go = Object(path);
        T* c = go ? go->GetComponent<T>() : nullptr;
        // Reported only when the node exists, since Object has already logged a missing one.
        if (go && !c) r_.Fail(root_.name + "/" + std::string(path), "node lacks the component it is wired by");
        return c;
    }
    // Runs `f` on the node's button click.
    void OnClick(std::string_view path, std::function<void()> f) {
        // When the button isn't found the handler is dropped; Get has logged why.
        if (auto* b = Get<engine::Button>(path)) b->onClick.Add(std::move(f));
    }

private:
    DataReader& r_;
    GameObject& root_;
};

// Dialogs pop in, in real time: they are shown while the game is paused.
inline void PopIn(GameObject* frame) {
    // Null is accepted so that the result of a failed lookup can be passed straight in.
    if (!frame) return;
    auto* anim = frame->AddComponent<engine::UIAnimator>();
    anim->useUnscaledTime = true;
    // The frame starts at 0.7 of its size, overshoots to 1.05 and settles at 1. The state's name
    // must match defaultState below.
    anim->AddState("Show", {.duration = 0.22f, .scale = engine::Curve{{{0, 0.7f}, {0.7f, 1.05f}, {1, 1}}}});
    anim->defaultState = "Show";
}

}  // namespace dialog_nodes
