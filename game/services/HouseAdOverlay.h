#pragma once
// Draws what the house-ad network has on screen, above every panel: the banner along the bottom, the
// full-screen interstitial with its close button once the delay has passed, and the rewarded ad with
// its countdown. The player's taps go back to the network; the overlay keeps no ad state of its own.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/HouseAdNetwork.h"

namespace engine {
class Scene;
class Text;
class Image;
}  // namespace engine

class HouseAdOverlay : public engine::Component {
public:
    std::shared_ptr<engine::HouseAdNetwork> network;

    engine::Weak<engine::GameObject> banner, fullScreen, closeButton, offlineBanner;
    engine::Weak<engine::Image> bannerBack, fullScreenBack;
    engine::Weak<engine::Text> bannerTitle, title, text, countdown, closeLabel;

    // The overlay tree under a canvas of its own, drawn at `sortingOrder`.
    static HouseAdOverlay* Create(engine::Scene& scene, std::shared_ptr<engine::HouseAdNetwork> network,
                                  int sortingOrder, const engine::HouseAdCreative& offlineCreative);

    void Update() override;

private:
    void OnCloseClk();
    void OnBannerClk();

    // What the objects show now; they are only touched when it changes.
    const engine::HouseAdCreative* shownBanner_ = nullptr;
    const engine::HouseAdCreative* shownFullScreen_ = nullptr;
    int shownSeconds_ = -1;
    bool shownClosable_ = false;
};
