/*
 * Checks that an address can be opened, then clears GameManager::focusEnable before the hand-over,
 * so the flag is already down when the app loses focus.
 */
#include "game/ui/ExternalPage.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/core/GameManager.h"

namespace ExternalPage {

bool Open(const std::string& url) {
    if (url.empty() || !engine::Application::IsOpenableURL(url)) {
        engine::Log::Warning("No page to open: \"" + url + "\"");
        return false;
    }
    GameManager::focusEnable = false;
    return engine::Application::OpenURL(url);
}

}  // namespace ExternalPage
