/*
 * Runs the toolkit's layout steps by hand; the two groups measure their inputs first, because the
 * passes that place the children use those figures.
 */
#include "game/ui/MyLayoutGroups.h"

void MyContentSizeFitter::DoLayout() {
    SetDirty();
    SetLayoutHorizontal();
    SetLayoutVertical();
    OnRectTransformDimensionsChange();
}

void MyGridLayoutGroup::DoLayout() {
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
    SetDirty();
    SetLayoutHorizontal();
    SetLayoutVertical();
}

void MyHorizontalLayoutGroup::DoLayout() {
    CalculateLayoutInputHorizontal();
    SetDirty();
    SetLayoutHorizontal();
}
