/*
 * Measures and places children in a grid of equal cells. CalculateLayoutInput reports the size the
 * grid wants, and SetCellsAlongAxis places the children on one axis; both take their rows from
 * CellCounts. In Flexible mode that count depends on the current width, so the width has to be
 * settled before the height is measured or the cells are placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
    const int fixed = std::max(1, constraintCount);
    columns = rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        // Division rounding up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        if (count > columns) rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        if (count > rows) columns = (count + rows - 1) / rows;
    } else {
        const float width = rectTransform().size().x;
        // One spacing is added to the width because n cells have only n - 1 gaps: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The 0.001 keeps rounding from
        // losing a column that fits exactly. A step of zero or less would break the division, so
        // the columns are then unlimited.
        columns = cellSize.x + spacing.x <= 0
                      ? INT_MAX
                      : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                (cellSize.x + spacing.x))));
        // Columns are capped at the child count first, otherwise adding to INT_MAX would overflow.
        rows = (count + std::min(columns, std::max(count, 1)) - 1) / std::min(columns, std::max(count, 1));
    }
}

bool GridLayoutGroup::RefreshLayoutInput() {
    // The base call runs on its own line so that || can't skip it.
    const bool base = LayoutGroup::RefreshLayoutInput();
    return KeepLayoutInput(kept_, Kept{cellSize, spacing, constraint, constraintCount}) || base;
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int count = static_cast<int>(GatherChildren().size());
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = std::max(1, constraintCount);
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
        } else {
            // A roughly square block is preferred: 7 children ask for 3 columns, though the
            // minimum stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const float pad = padding.horizontal(), step = cellSize.x + spacing.x;
        // Each step includes a gap after its cell, so the last gap is taken off again.
        SetLayoutInputForAxis(pad + step * minColumns - spacing.x, pad + step * preferredColumns - spacing.x, -1, 0);
        return;
    }
    int columns = 1, rows = 1;
    CellCounts(count, columns, rows);
    const float needed = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(needed, needed, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = GatherChildren();
    const int count = static_cast<int>(children.size());
    int columns = 1, rows = 1;
    CellCounts(count, columns, rows);
    // Only cells in use count for the alignment: 2 children in a 5-column grid are centred as a
    // block of 2. Rows are limited likewise, since 4 children under a fixed 3 rows get 2 columns
    // and fill just 2 rows.
    const int usedColumns = std::clamp(columns, 1, std::max(count, 1));
    const int usedRows = std::clamp(rows, 1, std::max(1, (count + usedColumns - 1) / usedColumns));
    const float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
    const int cells = axis == 0 ? usedColumns : usedRows;
    const float start = GetStartOffset(axis, cells * cell + (cells - 1) * gap);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
        const int index = axis == 0 ? i % usedColumns : i / usedColumns;
        SetChildAlongAxis(*children[i], axis, start + (cell + gap) * index, cell);
    }
}

}  // namespace engine
