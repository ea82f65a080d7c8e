#pragma once
// The node format of the dialogs' scene file, for panels that keep their own scene file: a node is a
// rectangle with an optional look (image style, art icon), text, button, and children (see
// DialogsScene.cpp). The code finds nodes by path and wires its panels to them.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "game/scene/DataReader.h"

namespace engine {
class Transform;
struct Sprite;
}  // namespace engine

class NodeBuilder {
public:
    virtual ~NodeBuilder() = default;
    virtual DataReader& reader() = 0;
    // One node tree under `parent` ("{i}" in a name becomes `index`).
    virtual engine::GameObject* Node(const nlohmann::json& node, engine::Transform* parent, std::string_view where,
                                     int index = 0) = 0;
    // A set of an art file named "file:set" (icons, effects, props); null when there is none.
    virtual std::shared_ptr<engine::Sprite> Art(std::string_view name, const engine::Color* tint = nullptr) = 0;
    // A style of "styles" drawn as a sprite of `size`.
    virtual std::shared_ptr<engine::Sprite> StyleSprite(std::string_view style, engine::Vector2 size) = 0;
    // Shapes drawn anywhere, centred on the origin, as an interface sprite.
    virtual std::shared_ptr<engine::Sprite> SpriteOfShapes(std::vector<engine::VectorShape> shapes) = 0;
    virtual engine::Color ReadColor(const nlohmann::json& object, std::string_view where, std::string_view field,
                                    engine::Color fallback) = 0;
};

// Builds the panels of scene file `file` (under data/) with `wire`, which makes and wires them through the
// builder. False when the file was wrong.
bool BuildNodePanels(const std::filesystem::path& dataFolder, const std::string& file,
                     const std::function<void(NodeBuilder&)>& wire);

// Finding the nodes the panels are wired to: a missing one is a fault of the scene file.
class NodeWiring {
public:
    NodeWiring(DataReader& r, engine::GameObject& root) : r_(r), root_(root) {}

    engine::GameObject* Object(std::string_view path) {
        engine::Transform* t = root_.transform().Find(path);
        if (!t) r_.Fail(root_.name + "/" + std::string(path), "missing node");
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    T* Get(std::string_view path) {
        engine::GameObject* go = Object(path);
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (go && !c) r_.Fail(root_.name + "/" + std::string(path), "node lacks the component it is wired by");
        return c;
    }
    // Runs `f` on the node's button click.
    template <class F>
    void OnClick(std::string_view path, F&& f) {
        if (auto* b = Get<engine::Button>(path)) b->onClick.Add(std::forward<F>(f));
    }

private:
    DataReader& r_;
    engine::GameObject& root_;
};
