#pragma once
// Sizes its own rectangle to what its content wants: the layout group or text on the same object.
// The size grows around the pivot (a pivot at the top keeps the top edge in place).
#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }
    bool RefreshLayoutInput() override {
        const bool h = KeepLayoutInput(keptFit_[0], horizontalFit);
        return KeepLayoutInput(keptFit_[1], verticalFit) || h;
    }

    // Lays this object's subtree out again now.
    void SetDirty();
    void OnRectTransformDimensionsChange() { SetDirty(); }

private:
    void Fit(int axis);
    FitMode keptFit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
