/*
 * Decides whether the version stored in the preferences is ahead of the running app, and shows a
 * popup naming it. CheckNewVersion compares the two as numbers where both parse, and latches
 * wasCheck on the first positive answer. All three buttons close the popup; the update button then
 * also opens the game page.
 */
#include "game/ui/UINewVersionPanel.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/ExternalPage.h"

namespace {
constexpr size_t kMaxParts = 4;

// "1.2.10" -> {1, 2, 10}; nothing for text that is not one to four dot-separated whole numbers.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    size_t at = 0;
    while (true) {
        const size_t dot = text.find('.', at);
        const std::string_view part = text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Refuses an empty part ("1..2", "1."), trailing characters ("1a"), a number too large for
        // int, and a negative one, since from_chars accepts a minus sign.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (parts.size() > kMaxParts) return std::nullopt;
        if (dot == std::string_view::npos) return parts;
        at = dot + 1;
    }
}

std::string StoredVersion() {
    // With nothing stored the app's own version is returned, so the comparison finds no newer one.
    return engine::PlayerPrefs::GetString("version", engine::Application::version());
}
}  // namespace

std::optional<int> UINewVersionPanel::CompareVersions(std::string_view a, std::string_view b) {
    const auto va = ParseVersion(a), vb = ParseVersion(b);
    if (!va || !vb) return std::nullopt;
    // A missing part counts as 0: 1.2 and 1.2.0 are the same version.
    for (size_t i = 0; i < kMaxParts; ++i) {
        const int x = i < va->size() ? (*va)[i] : 0, y = i < vb->size() ? (*vb)[i] : 0;
        // The first differing part decides, as numbers: 1.2.10 against 1.2.9 gives 1, though as
        // text "10" sorts before "9".
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void UINewVersionPanel::OnStart() { uIManager = UIManager::instance; }

bool UINewVersionPanel::CheckNewVersion() {
    if (wasCheck) return false;
    const std::string stored = StoredVersion();
    const std::string_view app = engine::Application::version();
    const std::optional<int> order = CompareVersions(stored, app);
    // When either text is not a version number there is no order, so any difference counts as
    // newer.
    const bool newer = order ? *order > 0 : stored != app;
    // Latched only on a positive answer; until then each call compares again.
    if (newer) wasCheck = true;
    return newer;
}

void UINewVersionPanel::ActivePanel() {
    if (engine::Text* t = subTxt.get())
        t->text = engine::Format("New Version {0} is available, please update to play more levels", StoredVersion());
    ShowOnList(true);
}

void UINewVersionPanel::DeactivePanel() { HideObject(); }

void UINewVersionPanel::OnBackBtClk() { ClosePanel(); }

void UINewVersionPanel::OnSubmitBtClk() { ClosePanel(); }

void UINewVersionPanel::OnUpdatetClk() {
    ClosePanel();
    ExternalPage::Open(GameManager::gamePageLink);
}
