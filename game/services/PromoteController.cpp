/*
 * Picks the first listed game that is not installed and shows its object in the settings or quit
 * place. Start takes the list text from the preferences or the built-in text, parses it, chooses
 * the game and fills one map from game id to object per place. Show then looks up currentName in
 * the map of the requested place. The choice is made again whenever focus returns, since the
 * player may have installed the game meanwhile.
 */
#include "game/services/PromoteController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/PackageManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/ExternalPage.h"

namespace {

// Counts accepted games only; entries left out for a fault do not use it up.
constexpr size_t kMaxGames = 32;

// Accepts 1 to 64 ASCII letters, digits, underscores or hyphens. The ranges are spelled out, so
// the locale has no influence.
bool IsShortName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

// A name for the player's eyes: printable, one line, not too long.
bool IsDisplayName(std::string_view s) {
    // The limit is in bytes, not characters. An empty name passes, and so do bytes from 0x80 up,
    // which lets UTF-8 text through.
    if (s.size() > 64) return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// Makes text fit for one log line: control characters become question marks, and a text of 100
// bytes is cut to its first 80 followed by dots.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s.substr(0, 80)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out + (s.size() > 80 ? "...\"" : "\"");
}

// Why a list entry cannot be promoted; empty when it can.
std::string Fault(const nlohmann::json& entry, PromoteController::GamePromoteConfig& g) {
    // The record is filled while it is checked, so the caller may use it only when the returned
    // text is empty. The first fault found is the one reported.
    if (!entry.is_object()) return "is not an object";
    for (auto [field, out] : {std::pair{"id", &g.id}, {"packagename", &g.packagename}, {"idIOS", &g.idIOS},
                              {"namedisplay", &g.namedisplay}}) {
        auto it = entry.find(field);
        if (it == entry.end()) continue;  // a field left out is empty, as the reader fills records
        if (!it->is_string()) return std::string(field) + " is not a text";
        *out = it->get<std::string>();
    }
    // A missing id arrives here as an empty string and is refused, while a missing idIOS or
    // namedisplay is accepted.
    if (!IsShortName(g.id)) return "id " + Quoted(g.id) + " is not a short name";
    if (!engine::IsPackageId(g.packagename)) return "packagename " + Quoted(g.packagename) + " is not a package id";
    if (!g.idIOS.empty() && !IsShortName(g.idIOS)) return "idIOS " + Quoted(g.idIOS) + " is not a store id";
    if (!IsDisplayName(g.namedisplay)) return "namedisplay " + Quoted(g.namedisplay) + " is not a name";
    return {};
}

}  // namespace

std::string_view PromoteTypeName(PromoteType type) {
    // The order must follow the numeric values of PromoteType, since the value is the index.
    static constexpr std::string_view names[] = {"Home", "End", "Pause", "Setting", "Quit",
                                                 "Banner", "Inter", "Reward", "Win", "Play"};
    const auto i = static_cast<size_t>(type);
    // A number cast from outside the enum gives "Unknown" instead of reading past the array.
    return i < std::size(names) ? names[i] : "Unknown";
}

bool PromoteController::ParseList(std::string_view text, ListGamePromote& out) {
    out.list.clear();
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the check below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    auto list = root.is_object() ? root.find("list") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        engine::Log::Error("Promote: the game list is not an object with an array \"list\"; nothing is promoted");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        GamePromoteConfig g;
        const std::string fault = Fault((*list)[i], g);
        if (!fault.empty()) {
            engine::Log::Warning(engine::Format("Promote: game {0} of the list is left out: {1}", i, fault));
            continue;
        }
        // Tested after the fault check, so the warning appears only when a 33rd acceptable game
        // turns up.
        if (out.list.size() == kMaxGames) {
            engine::Log::Warning(engine::Format("Promote: the list holds more than {0} games; the rest are left out", kMaxGames));
            break;
        }
        out.list.push_back(std::move(g));
    }
    // True even when every entry was left out, so the caller may still get an empty list.
    return true;
}

void PromoteController::Awake() { ClaimInstance(engine::InstanceRule::KeepFirst); }

void PromoteController::Start() {
    defaultListGame = builtInList;
    // The remote configuration may have stored a newer list at an earlier start.
    defaultListGame = engine::PlayerPrefs::GetString("listgame", defaultListGame);
    // The result can be ignored: on failure the list is left empty, and then no game is chosen.
    ListGamePromote parsed;
    ParseList(defaultListGame, parsed);
    listGame = std::move(parsed.list);
    ChooseCurrentGame();
    BuildDictionaries();
    adsManager = AdsManager::instance;
}

void PromoteController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) ChooseCurrentGame();
}

void PromoteController::BuildDictionaries() {
    struct Place {
        PromoteType type;
        const std::vector<PromoteObject>* objs;
        ObjectMap* dic;
    };
    const Place places[] = {
        {PromoteType::Home, &homeObjs, &homeObjsDic},       {PromoteType::Play, &playObjs, &playObjsDic},
        {PromoteType::End, &endObjs, &endObjsDic},          {PromoteType::Win, &winObjs, &winObjsDic},
        {PromoteType::Pause, &pauseObjs, &pauseObjsDic},    {PromoteType::Setting, &settingObjs, &settingObjsDic},
        {PromoteType::Quit, &quitObjs, &quitObjsDic},       {PromoteType::Banner, &bannerObjs, &bannerObjsDic},
        {PromoteType::Inter, &interObjs, &interObjsDic},
    };
    // homeObjs sets how many objects count. With 5 home objects, a place with 3 maps those 3 and
    // logs a warning, and a place with 7 maps only its first 5. If an id occurs twice in a place,
    // the later object wins.
    for (const Place& p : places) {
        p.dic->clear();
        if (p.objs->size() < homeObjs.size())
            engine::Log::Warning(engine::Format("Promote: {0} holds {1} objects for {2} games; the games past it show nothing there",
                                                PromoteTypeName(p.type), p.objs->size(), homeObjs.size()));
        for (size_t i = 0; i < homeObjs.size() && i < p.objs->size(); ++i)
            (*p.dic)[(*p.objs)[i].id] = (*p.objs)[i].obj;
    }
}

void PromoteController::ChooseCurrentGame() {
    // If the promoted game has been installed since the last choice, its objects are hidden and
    // forgotten before another game takes over. Otherwise they stay as they are.
    if (!currentPackage.empty() && CheckAppInstallation(currentPackage)) {
        for (engine::Weak<engine::GameObject>* shown :
             {&currentHomeAds, &currentPlayAds, &currentEndAds, &currentWinAds, &currentPauseAds, &currentSettingAds,
              &currentQuitAds, &currentBannerAds, &currentInterAds}) {
            if (engine::GameObject* go = shown->get()) go->SetActive(false);
            *shown = nullptr;
        }
    }
    engine::Log::Info("Check app installed");
    // Cleared first, so that when every listed game is installed currentPackage stays empty, which
    // Show reads as nothing to promote.
    currentPackage.clear();
    currentName.clear();
    currentIdIOS.clear();
    for (const GamePromoteConfig& g : listGame) {
        // The list order is the priority, as the search stops at the first game not installed.
        if (CheckAppInstallation(g.packagename)) continue;
        currentPackage = g.packagename;
        currentName = g.id;
        currentIdIOS = g.idIOS;
        break;
    }
}

bool PromoteController::CheckAppInstallation(const std::string& bundleId) {
    // Counting the excluded package as installed keeps ChooseCurrentGame from picking it.
    if (bundleId == excludedPackage) return true;
    // Without a package manager every other package counts as not installed, so the first listed
    // game that is not excluded is promoted.
    if (!packageManager) return false;
    std::string error;
    const bool found = packageManager->HasLaunchIntent(bundleId, error);
    if (!error.empty()) engine::Log::Warning("Promote: cannot tell whether " + Quoted(bundleId) + " is installed: " + error);
    return found;
}

void PromoteController::Show(PromoteType type) {
    if (currentPackage.empty()) {
        for (engine::Weak<engine::GameObject>* shown : {&currentSettingAds, &currentQuitAds})
            if (engine::GameObject* go = shown->get()) go->SetActive(false);
        return;
    }
    engine::Log::Info("Show Promote: " + std::string(PromoteTypeName(type)));
    // Only these two places are switched on here; for the other types nothing beyond the log line
    // happens.
    if (type == PromoteType::Quit) ShowAt(type, quitObjsDic, currentQuitAds);
    else if (type == PromoteType::Setting) ShowAt(type, settingObjsDic, currentSettingAds);
}

void PromoteController::ShowAt(PromoteType type, const ObjectMap& dic, engine::Weak<engine::GameObject>& current) {
    auto it = dic.find(currentName);
    // The result is null both when the game has no entry and when its object no longer exists.
    engine::GameObject* next = it != dic.end() ? it->second.get() : nullptr;
    // The old object is hidden only if it differs, so showing the same game again does not switch
    // it off and on.
    if (engine::GameObject* old = current.get(); old && old != next) old->SetActive(false);
    // Stored even when null, so the hidden object of an earlier game is not kept as the current
    // one.
    current = next;
    if (!next) {
        engine::Log::Warning("Promote: no " + std::string(PromoteTypeName(type)) + " object for " + Quoted(currentName));
        return;
    }
    next->SetActive(true);
}

std::string PromoteController::StorePage(std::string_view packageId) const {
    // An empty result means there is no page, either for a bad package id or because no template
    // is set.
    if (!engine::IsPackageId(packageId) || storePageTemplate.empty()) return {};
    return engine::Format(storePageTemplate, packageId);
}

// Coming back from the store must not count as a return to the game: ExternalPage clears the focus
// flag, and only when a page is really opened.
void PromoteController::OpenUrl() { ExternalPage::Open(StorePage(currentPackage)); }
