/*
 * Builds a fixed tree of hidden panels once, then each frame advances the ad network's clock,
 * takes a snapshot and brings the panels in line with it. Taps travel the other way: the buttons
 * only call the network, and the screen changes when a later snapshot says so. The `shown...`
 * members remember what was last painted, so colours and texts are rewritten only on a change.
 */
#include "game/services/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::AdFormat;
using engine::Color;

namespace {
constexpr float kBannerHeight = 110;

// `image` hands back the background for panels that are recoloured later; callers with a fixed
// colour leave it null.
engine::GameObject* Panel(const char* name, engine::Transform& parent, Color color, engine::Image** image = nullptr) {
    engine::GameObject* go = engine::CreateUIObject(name, &parent);
    auto* img = go->AddComponent<engine::Image>();
    img->color = color;
    if (image) *image = img;
    return go;
}

engine::Text* Label(const char* name, engine::Transform& parent, float fontSize, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax, Color color) {
    engine::GameObject* go = engine::CreateUIObject(name, &parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* t = go->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = engine::TextAlign::Center;
    t->verticalAlignment = engine::TextVAlign::Middle;
    return t;
}

// A strip along the bottom of the screen.
void BottomStrip(engine::GameObject* go) {
    // The anchors span the full width, so a width delta of 0 keeps the strip as wide as its
    // parent, and the bottom pivot makes it grow upwards from the edge.
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, kBannerHeight});
    rect->SetAnchoredPosition({0, 0});
}
}  // namespace

HouseAdOverlay* HouseAdOverlay::Create(engine::Scene& scene, std::shared_ptr<engine::HouseAdNetwork> network,
                                       int sortingOrder, const engine::HouseAdCreative& offlineCreative) {
    engine::GameObject* root = scene.CreateGameObject("HouseAdOverlay");
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* overlay = root->AddComponent<HouseAdOverlay>();
    overlay->network = std::move(network);
    engine::Transform& top = root->transform();

    engine::Image* image = nullptr;
    engine::GameObject* banner = Panel("Banner", top, Color::Hex(0x202840), &image);
    BottomStrip(banner);
    banner->AddComponent<engine::Button>()->onClick.Add(overlay, &HouseAdOverlay::OnBannerClk);
    // `image` is reused for the full-screen panel below, so it must be stored before that call
    // overwrites it.
    overlay->bannerBack = image;
    overlay->bannerTitle = Label("Title", banner->transform(), 40, {0, 0}, {1, 1}, Color::White());
    banner->SetActive(false);
    overlay->banner = banner;

    // The stand-by provider's substitute, shown while no network banner is ready.
    engine::GameObject* offline = Panel("OfflineBanner", top, Color::Hex(offlineCreative.background));
    BottomStrip(offline);
    Label("Title", offline->transform(), 40, {0, 0}, {1, 1}, Color::Hex(offlineCreative.accent))->text =
        offlineCreative.title;
    // Update never touches this panel; whoever holds `offlineBanner` switches it on and off.
    offline->SetActive(false);
    overlay->offlineBanner = offline;

    // The full-screen ad swallows every tap but the close button's.
    engine::GameObject* full = Panel("FullScreen", top, Color::Hex(0x101420), &image);
    full->GetComponent<engine::RectTransform>()->Stretch();
    overlay->fullScreenBack = image;
    overlay->title = Label("Title", full->transform(), 84, {0.05f, 0.55f}, {0.95f, 0.75f}, Color::White());
    overlay->text = Label("Text", full->transform(), 44, {0.08f, 0.3f}, {0.92f, 0.55f}, Color::White());
    overlay->countdown = Label("Countdown", full->transform(), 40, {0.05f, 0.05f}, {0.95f, 0.15f}, Color::White());
    engine::GameObject* close = Panel("CloseButton", full->transform(), Color{0, 0, 0, 0.6f});
    auto* closeRect = close->GetComponent<engine::RectTransform>();
    // Anchor and pivot share the top right corner, so the offset of -20, -20 leaves a margin of 20
    // on both edges.
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetPivot({1, 1});
    closeRect->SetSizeDelta({220, 100});
    closeRect->SetAnchoredPosition({-20, -20});
    close->AddComponent<engine::Button>()->onClick.Add(overlay, &HouseAdOverlay::OnCloseClk);
    overlay->closeLabel = Label("Label", close->transform(), 40, {0, 0}, {1, 1}, Color::White());
    overlay->closeButton = close;
    full->SetActive(false);
    overlay->fullScreen = full;
    return overlay;
}

// Nothing is hidden here: the panel goes away in the Update whose snapshot no longer reports a
// full-screen ad.
void HouseAdOverlay::OnCloseClk() {
    if (network) network->CloseFullScreen();
}

void HouseAdOverlay::OnBannerClk() {
    if (network) network->ClickBanner();
}

void HouseAdOverlay::Update() {
    if (!network) return;
    // The ad counts in real time: a paused game does not stop it.
    network->Tick(engine::Time::unscaledDeltaTime);
    const engine::HouseAdNetwork::Screen s = network->Snapshot();

    if (banner->activeSelf() != s.bannerVisible) banner->SetActive(s.bannerVisible);
    // Creatives are compared by address, so one edited in place would not be repainted. The
    // pointer is kept while the banner is hidden, and the same banner coming back needs no
    // repainting.
    if (s.bannerVisible && s.banner && shownBanner_ != s.banner) {
        shownBanner_ = s.banner;
        bannerBack->color = Color::Hex(s.banner->background);
        bannerTitle->text = s.banner->title;
        bannerTitle->color = Color::Hex(s.banner->accent);
    }

    if (fullScreen->activeSelf() != s.fullScreen) fullScreen->SetActive(s.fullScreen);
    if (!s.fullScreen || !s.creative) {
        // Forgetting the creative makes the next ad start afresh even when it is the same one. The
        // close button can keep its state, since its parent is hidden.
        shownFullScreen_ = nullptr;
        return;
    }
    if (shownFullScreen_ != s.creative) {
        shownFullScreen_ = s.creative;
        // No countdown shows -1, so the labels below are written for every new ad, even an
        // interstitial whose seconds are fixed at 0.
        shownSeconds_ = -1;
        fullScreenBack->color = Color::Hex(s.creative->background);
        title->text = s.creative->title;
        title->color = Color::Hex(s.creative->accent);
        text->text = s.creative->text;
    }
    const bool rewarded = s.fullScreenFormat == AdFormat::Rewarded;
    // Rounding up keeps the display from reaching 0 early: 4.2 seconds left shows 5, and 0.3 still
    // shows 1.
    const int seconds = rewarded ? static_cast<int>(std::ceil(s.remaining)) : 0;
    if (seconds != shownSeconds_ || s.closable != shownClosable_) {
        shownSeconds_ = seconds;
        shownClosable_ = s.closable;
        // An interstitial has no countdown text. A rewarded ad counts down until the reward is
        // earned, and until then its button reads "SKIP", because closing forfeits nothing yet
        // earned.
        countdown->text = !rewarded ? "" : s.rewardEarned ? "Reward earned!" : "Reward in " + std::to_string(seconds) + " s";
        closeLabel->text = rewarded && !s.rewardEarned ? "SKIP" : "CLOSE";
    }
    if (closeButton->activeSelf() != s.closable) closeButton->SetActive(s.closable);
}
