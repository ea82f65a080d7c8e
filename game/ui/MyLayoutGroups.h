#pragma once
// The toolkit's content-size fitter, grid and row, each able to lay itself out at once (DoLayout) for
// code that reads positions right after filling a list, instead of at the canvas's pass of the frame.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

class MyContentSizeFitter : public engine::ContentSizeFitter {
public:
    void DoLayout();
};

class MyGridLayoutGroup : public engine::GridLayoutGroup {
public:
    void DoLayout();
};

class MyHorizontalLayoutGroup : public engine::HorizontalLayoutGroup {
public:
    void DoLayout();
};
