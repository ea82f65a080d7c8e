#pragma once
// Children in one row (HorizontalLayoutGroup) or one column (VerticalLayoutGroup), `spacing` apart.
//   childControlWidth / Height   the group sets the children's sizes from what they want (min, preferred,
//                                flexible); otherwise each keeps its own size
//   childForceExpandWidth / Height   every child takes a share of the spare room (spreading them out when
//                                their size is not controlled)
// Defaults follow the common toolkit: sizes not controlled, expansion on.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
    bool RefreshLayoutInput() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void SetChildrenAlongAxis(int axis);
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;

    bool vertical_;
    struct Kept {
        float spacing = 0;
        bool expandWidth = false, expandHeight = false, controlWidth = false, controlHeight = false;
        bool operator==(const Kept&) const = default;
    };
    Kept kept_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
