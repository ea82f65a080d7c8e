#pragma once
// Cross-promotion of the maker's other games: the first listed game that is not installed here is
// promoted in the settings and quit dialogs, and its promotion opens the game's store page. The list
// is built in and may be replaced by the remote configuration ("listgame"), from the next start.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class PackageManager;
}
class AdsManager;

enum class PromoteType { Home = 0, End = 1, Pause = 2, Setting = 3, Quit = 4, Banner = 5, Inter = 6, Reward = 7, Win = 8, Play = 9 };

std::string_view PromoteTypeName(PromoteType type);

// One place's object for one promoted game.
struct PromoteObject {
    std::string id;
    engine::Weak<engine::GameObject> obj;
};

class PromoteController : public engine::Component, public engine::SingleInstance<PromoteController> {
public:
    struct GamePromoteConfig {
        std::string id;           // short name, the key of the promotion objects
        std::string packagename;  // package id on the store
        std::string idIOS;        // id on the other store
        std::string namedisplay;
    };
    struct ListGamePromote {
        std::vector<GamePromoteConfig> list;
    };

    using ObjectMap = std::map<std::string, engine::Weak<engine::GameObject>, std::less<>>;

    // Scene data: for each place, one object per promoted game (an object may be none).
    std::vector<PromoteObject> homeObjs, playObjs, endObjs, winObjs, pauseObjs, settingObjs, quitObjs, bannerObjs,
        interObjs;
    ObjectMap homeObjsDic, playObjsDic, endObjsDic, winObjsDic, pauseObjsDic, settingObjsDic, quitObjsDic,
        bannerObjsDic, interObjsDic;
    engine::Weak<engine::GameObject> currentHomeAds, currentPlayAds, currentEndAds, currentWinAds, currentPauseAds,
        currentSettingAds, currentQuitAds, currentBannerAds, currentInterAds;

    std::vector<GamePromoteConfig> listGame;
    std::string currentPackage, currentName, currentIdIOS;
    std::string defaultListGame;

    // Settings: the built-in list (the text resource "Lisstttt"), the package never promoted (this
    // game), the store page with {0} for the package id.
    std::string builtInList;
    std::string excludedPackage;
    std::string storePageTemplate;

    // The operating system's package manager; the scene sets it (tests their own).
    static inline std::shared_ptr<engine::PackageManager> packageManager;

    engine::Weak<AdsManager> adsManager;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    void Show(PromoteType type);
    void OpenUrl();
    bool CheckAppInstallation(const std::string& bundleId);
    // The store page of a package; empty when the package id is not one.
    std::string StorePage(std::string_view packageId) const;

    // The list text read by field name. Entries with odd texts or addresses are left out, each with
    // a log line that says why; false (and no games) when the text is not such a list.
    static bool ParseList(std::string_view text, ListGamePromote& out);

private:
    void ChooseCurrentGame();
    void BuildDictionaries();
    void ShowAt(PromoteType type, const ObjectMap& dic, engine::Weak<engine::GameObject>& current);
};
