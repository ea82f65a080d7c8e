#pragma once
// Overrides the sizes an object tells its layout group (negative values leave the others' opinion), or
// takes it out of the group's layout altogether.
#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class LayoutElement : public Component, public LayoutSource {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return 1; }
    bool RefreshLayoutInput() override {
        const float now[7] = {minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight,
                              ignoreLayout ? 1.f : 0.f};
        bool changed = false;
        for (int i = 0; i < 7; ++i) changed |= KeepLayoutInput(kept_[i], now[i]);
        return changed;
    }

private:
    float kept_[7] = {};
};

}  // namespace engine
