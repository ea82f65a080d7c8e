#pragma once
// Children in cells of `cellSize`, `spacing` apart, filled row by row from the top left. The number of
// columns comes from `constraint`: as many as fit the width (Flexible), `constraintCount` columns, or as
// many as `constraintCount` rows need. The block of cells is aligned by `childAlignment`.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    bool RefreshLayoutInput() override;

private:
    struct Kept {
        Vector2 cellSize{}, spacing{};
        Constraint constraint = Constraint::Flexible;
        int constraintCount = 0;
        bool operator==(const Kept&) const = default;
    };
    Kept kept_;
    void SetCellsAlongAxis(int axis);
    // Columns and rows for `count` children in the current width.
    void CellCounts(int count, int& columns, int& rows) const;
};

}  // namespace engine
