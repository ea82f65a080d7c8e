#pragma once
// The base of every screen: the manager starts each panel once and drives it through these five calls.
#include "engine/core/Component.h"

// Shows or hides a panel part that may not have been built.
inline void SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

class UIPanelAbstract : public engine::Component {
public:
    virtual void OnStart() {}
    virtual void UpdateUI() {}
    virtual void ActivePanel() {}
    virtual void DeactivePanel() {}
    virtual void OnPress_BackKey() {}

protected:
    // The common show: the object on and onto the panel list, with the popup sound for a popup.
    void ShowOnList(bool popupSound);
    // Hiding leaves the panel on the list.
    void HideObject();
    // "Close": the click sound, then the manager closes the top panel and re-shows the one below.
    static void ClosePanel();
    static void PlayClick();
};
