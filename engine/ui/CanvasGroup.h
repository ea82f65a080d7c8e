#pragma once
// Opacity and pointer rules for a whole subtree: `alpha` multiplies the alpha of everything drawn in it
// (nested groups multiply), `interactable` false makes every Selectable in it refuse the pointer, and
// `blocksRaycasts` false lets the pointer through to what lies beneath. `ignoreParentGroups` starts afresh
// from this group. A disabled group has no effect.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    ~CanvasGroup() override;

    // Whether the groups at and above `obj` allow interaction.
    static bool AllowsInteraction(const GameObject& obj);
    // The alpha the groups at and above `obj` give it.
    static float AlphaOf(const GameObject& obj);
    // Whether the groups at and above `obj` let it catch the pointer.
    static bool BlocksRaycasts(const GameObject& obj);
};

}  // namespace engine
