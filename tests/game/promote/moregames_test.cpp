// The more-games grid fits itself to the screen's shape when it starts.
#include <gtest/gtest.h>

#include "PromoteFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/MoreGameController.h"

namespace {
// Starts the engine at four window sizes and lets a MoreGameController lay out a grid of one game,
// then compares the logged shape, cell scale, horizontal spacing and column count with a table.
// The controller hangs on an inactive object until its parent, list and prefab are set, because it
// measures the screen when it starts.
class MoreGamesFitTest : public PromoteFixture {};
}  // namespace

TEST_F(MoreGamesFitTest, TheGridFitsTheScreenShape) {
    struct Case {
        int width, height;
        const char* line;
        float scale;
        engine::Vector2 spacing;
        int columns;
    } cases[] = {
        {768, 1024, "Screen: 3:4", 1.f, {40, 40}, 2},
        {800, 1280, "Screen: 10:16", 1.1f, {80, 80}, 2},
        {540, 960, "Screen: 9:16", 1.f, {40, 40}, 2},
        {540, 1170, "Screen: 9:18, 9:18.5", 0.9f, {8, 8}, 3},
    };
    for (const Case& c : cases) {
        StartEngine(c.width, c.height);
        // Drops what earlier rounds logged, so the shape line found below belongs to this size.
        log->Clear();
        auto* go = engine::CreateGameObject("MoreGames");
        go->SetActive(false);
        auto* controller = go->AddComponent<MoreGameController>();
        engine::GameObject* grid = engine::CreateUIObject("Grid", &go->transform());
        auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
        // The 3:4 and 9:16 rows expect these values back unchanged; the other two rows need the
        // controller to overwrite the spacing, and 9:18 the column count too.
        layout->spacing = {40, 40};
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 2;
        controller->parent = grid;
        Item item;
        item.id = "skyraid";
        item.packageName = "com.maker.skyraid";
        controller->listGames.push_back(item);
        controller->gameItemPrefab = [](engine::Transform* parent) {
            return engine::CreateUIObject("Cell", parent)->AddComponent<GameItem>();
        };
        go->SetActive(true);
        Frame();
        EXPECT_TRUE(log->Contains(c.line)) << c.width << "x" << c.height;
        // Stops here on a wrong count, since items[0] is read next.
        ASSERT_EQ(controller->items.size(), 1u);
        EXPECT_FLOAT_EQ(controller->items[0]->transform().localScale().x, c.scale) << c.line;
        EXPECT_FLOAT_EQ(layout->spacing.x, c.spacing.x) << c.line;
        EXPECT_EQ(layout->constraintCount, c.columns) << c.line;
    }
}
