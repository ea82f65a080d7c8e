/*
 * Prints the panel on top and the window positions of its usable buttons, once each time a
 * different panel comes up. AfterFrame compares the current top panel with the remembered one,
 * restarts its count on a change and reports when the panel has stayed for kSettleFrames frames.
 */
#include "app/ScreenReport.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelAbstract.h"

namespace app {
namespace {
// "Frame/MusicRow/Switch/OffButton": the path below the panel, as names repeat from row to row.
std::string PathBelow(const engine::Transform& panel, const engine::Transform& node) {
    // The path is built from the button upwards, putting each parent's name in front, and stops
    // before the panel itself.
    std::string path = node.gameObject().name;
    for (const engine::Transform* t = node.parent(); t && t != &panel; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}
}  // namespace

void ScreenReport::AfterFrame(engine::Scene&) {
    const UIManager* ui = UIManager::instance.get();
    const UIPanelAbstract* top = ui ? ui->TopPanel() : nullptr;
    if (top != top_) {
        top_ = top;
        frames_ = 0;
        printed_ = false;
    }
    // The count rises only while a panel is up and still unreported.
    if (!top || printed_ || ++frames_ < kSettleFrames) return;
    printed_ = true;
    std::printf("Screen %s\n", top->gameObject().name.c_str());
    buttons_.clear();
    top->gameObject().GetComponentsInChildren(buttons_);
    for (const engine::Button* button : buttons_) {
        if (!button->interactable) continue;
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        // A button without a RectTransform or canvas has no window position to print.
        if (!canvas) continue;
        const engine::Vector2 c = rect->worldRect().center();
        const engine::Vector2 p = canvas->WorldToScreen({c.x, c.y, 0});
        // The height is flipped so that y counts from the top: with a display 1000 high, 300
        // becomes 700.
        std::printf("Button %s %d %d\n", PathBelow(top->transform(), button->transform()).c_str(), static_cast<int>(p.x),
                    engine::Display::height - static_cast<int>(p.y));
    }
    std::printf("Screen end\n");
    std::fflush(stdout);
}

}  // namespace app
