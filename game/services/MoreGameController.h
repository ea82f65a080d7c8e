#pragma once
// The grid of the maker's games: one cell per entry of a fixed list, with an open button when the game
// is installed here and a download button otherwise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

// One entry of the list (scene data).
struct Item {
    std::string id;
    float starRate = 4;  // 4 to 5
    std::string packageName;
    std::string idIOS;
    std::string name;
    std::shared_ptr<const engine::Sprite> icon;
    bool isInstalled = false;
};

// One cell of the grid.
class GameItem : public engine::Component {
public:
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Button> openBtn, downloadBtn;
    engine::Weak<engine::Text> nameGame;
    engine::Weak<engine::Image> star;  // filled from the left by the rating above 4
    engine::Weak<engine::Button> button;  // the whole cell
    std::string packagename, idIOS, nameLog;
    bool isInstalled = false;

    void Init(const Item& item);
    void OnClick();
};

class MoreGameController : public engine::Component {
public:
    engine::Weak<engine::GameObject> parent;  // the grid
    std::function<GameItem*(engine::Transform* parent)> gameItemPrefab;
    std::vector<Item> listGames;
    engine::Vector3 scale{1, 1, 1};
    std::vector<engine::Weak<GameItem>> items;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void FitScreen();
    void SetUpItems();
};
