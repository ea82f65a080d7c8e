/*
 * Serves house ads from a fixed list and reports to listeners from a worker thread. Calls on an ad
 * or on the network change the state under mutex_ and Post a notice; Run delivers the notices
 * whose time has come on clock_, which only Tick advances. Without ticks, delayed answers never
 * arrive, while notices with no delay go out at once. Listeners are called with mutex_ held, and
 * it is not recursive, so they must not call back into an ad or the network on that thread. The
 * ads hold a reference to the network and must be destroyed before it.
 */
#include "engine/services/HouseAdNetwork.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"

namespace engine {

class HouseAdNetwork::HouseAd : public Ad {
public:
    HouseAd(HouseAdNetwork& network, AdFormat format, AdListener* listener)
        : network_(network), format_(format), listener_(listener) {}
    // Forget drops the ad's queued notices, whose closures hold a raw pointer to it.
    ~HouseAd() override { network_.Forget(this); }

    void Load() override {
        std::lock_guard lock(network_.mutex_);
        // A second call while an answer is pending is ignored, so one request gets one answer. The
        // flag falls when the notice is delivered, not when the outcome is chosen.
        if (loading_) return;
        loading_ = true;
        const HouseAdSettings& s = network_.settings;
        // The outcome is settled now and only told later: settings changed during the latency do
        // not alter it. A missing Initialize outranks the configured failures.
        std::string failure;
        if (!network_.initialized_) failure = "Network not initialized";
        else if (s.loadFailure) failure = "Network error";
        else if (s.noFill) failure = "No fill";
        const HouseAdCreative* picked = failure.empty() ? network_.Pick(format_) : nullptr;
        if (failure.empty() && !picked) failure = "No fill";
        if (picked) {
            // loaded_ is set inside the notice, so IsLoaded stays false during the latency of a
            // first load. Keeping the bare pointer works because creatives_ is const and its
            // elements never move.
            network_.Post(this, s.latency, [this, picked] {
                loading_ = false;
                loaded_ = true;
                creative_ = picked;
                listener_->OnAdLoaded(format_);
            });
        } else {
            network_.Post(this, s.latency, [this, failure] {
                loading_ = false;
                listener_->OnAdFailedToLoad(format_, failure);
            });
        }
    }

    bool IsLoaded() const override {
        std::lock_guard lock(network_.mutex_);
        return loaded_;
    }

    bool Show() override {
        std::lock_guard lock(network_.mutex_);
        // False means only that nothing was loaded. A failed full-screen show returns true and
        // tells the listener through OnAdFailedToShow.
        if (!loaded_) return false;
        Screen& screen = network_.screen_;
        if (format_ == AdFormat::Banner) {
            // A banner keeps loaded_, so it can be shown again after Hide without another load.
            // Showing it replaces a banner of another ad.
            network_.bannerShown_ = this;
            screen.bannerVisible = true;
            screen.banner = creative_;
            return true;
        }
        // Cleared before the failure test, so a failed show uses up the ad as well and a new Load
        // is needed.
        loaded_ = false;  // a full-screen ad is shown once
        if (network_.settings.showFailure || network_.fullScreen_) {
            const std::string message = network_.fullScreen_ ? "Another ad is showing" : "Show failed";
            network_.Post(this, 0, [this, message] { listener_->OnAdFailedToShow(format_, message); });
            return true;
        }
        network_.fullScreen_ = this;
        screen.fullScreen = true;
        screen.fullScreenFormat = format_;
        screen.creative = creative_;
        screen.elapsed = 0;
        screen.rewardEarned = false;
        // A rewarded ad can be closed from the start, at the cost of its reward; an interstitial
        // waits for Tick to reach closeDelay unless that is zero or less.
        screen.closable = format_ == AdFormat::Rewarded || network_.settings.closeDelay <= 0;
        screen.remaining = format_ == AdFormat::Rewarded ? network_.settings.rewardSeconds : 0;
        network_.Post(this, 0, [this] { listener_->OnAdOpened(format_); });
        return true;
    }

    void Hide() override {
        std::lock_guard lock(network_.mutex_);
        // Hiding an ad that is not the current banner does nothing, so an older banner cannot take
        // down the one that replaced it.
        if (network_.bannerShown_ == this) {
            network_.bannerShown_ = nullptr;
            network_.screen_.bannerVisible = false;
        }
    }

    AdFormat format() const { return format_; }
    AdListener* listener() const { return listener_; }

private:
    HouseAdNetwork& network_;
    const AdFormat format_;
    AdListener* const listener_;
    // Under the network's lock.
    bool loading_ = false;
    bool loaded_ = false;
    const HouseAdCreative* creative_ = nullptr;
};

HouseAdNetwork::HouseAdNetwork(HouseAdSettings s, std::vector<HouseAdCreative> creatives)
    : settings(s), creatives_(std::move(creatives)) {
    worker_ = std::thread([this] { Run(); });
}

HouseAdNetwork::~HouseAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing stop_ and going to
        // sleep. Notices still queued are dropped undelivered.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

namespace {
bool ReadColor(const nlohmann::json& entry, const char* name, uint32_t& out) {
    auto it = entry.find(name);
    // An absent colour is no fault: `out` keeps the default it came with. It is also left alone
    // when a digit is bad, as it is written only at the end.
    if (it == entry.end()) return true;
    if (!it->is_string()) return false;
    const std::string& text = it->get_ref<const std::string&>();
    if (text.size() != 7 || text[0] != '#') return false;
    uint32_t value = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        // Each hex digit shifts the value by four bits: "#0001ff" runs 0, 0, 0, 1, 31, 511, which
        // is 0x0001ff.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    out = value;
    return true;
}

bool ReadText(const nlohmann::json& entry, const char* name, bool required, std::string& out) {
    auto it = entry.find(name);
    if (it == entry.end()) return !required;
    // The limit counts bytes of UTF-8, not characters, so accented text reaches it sooner.
    if (!it->is_string() || it->get_ref<const std::string&>().size() > HouseAdNetwork::kMaxText) return false;
    out = it->get<std::string>();
    return !required || !out.empty();
}
}  // namespace

namespace {
bool ReadCreative(const nlohmann::json& entry, HouseAdCreative& c) {
    std::string format;
    if (!entry.is_object() || !ReadText(entry, "id", true, c.id) || !ReadText(entry, "format", true, format) ||
        !ReadText(entry, "title", true, c.title) || !ReadText(entry, "text", false, c.text) ||
        !ReadColor(entry, "background", c.background) || !ReadColor(entry, "accent", c.accent))
        return false;
    if (format == "banner") c.format = AdFormat::Banner;
    else if (format == "interstitial") c.format = AdFormat::Interstitial;
    else if (format == "rewarded") c.format = AdFormat::Rewarded;
    else return false;
    return true;
}
constexpr const char* kEntryFault = ": expected id, format (banner, interstitial, rewarded), title, and #rrggbb colours";
}  // namespace

bool HouseAdNetwork::ReadCreatives(const std::filesystem::path& file, std::vector<HouseAdCreative>& out,
                                   std::string& error, HouseAdCreative* offline) {
    const std::optional<std::string> bytes = Files::ReadAll(file);
    if (!bytes) {
        error = file.string() + ": cannot be read";
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json root = nlohmann::json::parse(*bytes, nullptr, false);
    // contains must come before the index: on a const object, indexing a missing key is undefined
    // in this library.
    if (root.is_discarded() || !root.is_object() || !root.contains("ads") || !root["ads"].is_array()) {
        error = file.string() + ": expected an object with an \"ads\" list";
        return false;
    }
    const nlohmann::json& ads = root["ads"];
    bool ok = true;
    for (size_t i = 0; i < ads.size(); ++i) {
        const std::string at = file.filename().string() + ": ads[" + std::to_string(i) + "]";
        // The limit counts what `out` held before the call too, since entries are appended.
        // Reaching it ends the reading at once, before "offline" is looked at.
        if (out.size() >= kMaxCreatives) {
            error = at + ": more than " + std::to_string(kMaxCreatives) + " ads";
            return false;
        }
        HouseAdCreative c;
        if (!ReadCreative(ads[i], c)) {
            // Reading goes on after a faulty entry so that the good ones are kept; `ok` lets only
            // the first of these faults set the message.
            if (ok) error = at + kEntryFault;
            ok = false;
            continue;
        }
        out.push_back(std::move(c));
    }
    if (offline && root.contains("offline") && !ReadCreative(root["offline"], *offline)) {
        if (ok) error = file.filename().string() + ": offline" + kEntryFault;
        ok = false;
    }
    return ok;
}

bool HouseAdNetwork::InitializeMediation(std::string& /*error*/) { return true; }

void HouseAdNetwork::Initialize(const std::string& /*appId*/) {
    std::lock_guard lock(mutex_);
    // Loads asked for before this fail with "Network not initialized"; they are not held back
    // until now.
    initialized_ = true;
}

// The ad keeps the listener as a bare pointer, so the listener must outlive it.
std::unique_ptr<Ad> HouseAdNetwork::CreateAd(AdFormat format, const std::string& /*unitId*/, AdListener* listener) {
    return std::make_unique<HouseAd>(*this, format, listener);
}

const HouseAdCreative* HouseAdNetwork::Pick(AdFormat format) {
    // In turn, so that the player sees all of our promotions.
    for (size_t n = 0; n < creatives_.size(); ++n) {
        // The search starts after the last pick and wraps around; the position is shared by all
        // formats. With banner, interstitial, banner and position 1, a banner request skips index
        // 1, returns index 2 and moves the position to 0. An empty list never reaches the modulo.
        const HouseAdCreative& c = creatives_[(nextCreative_ + n) % creatives_.size()];
        if (c.format == format) {
            nextCreative_ = (nextCreative_ + n + 1) % creatives_.size();
            return &c;
        }
    }
    return nullptr;
}

// Returns a copy, so the caller can draw without the lock; the artwork pointers in it stay valid
// as long as the network lives.
HouseAdNetwork::Screen HouseAdNetwork::Snapshot() const {
    std::lock_guard lock(mutex_);
    return screen_;
}

void HouseAdNetwork::Tick(float realSeconds) {
    std::lock_guard lock(mutex_);
    clock_ += std::max(0.f, realSeconds);
    // The worker sleeps until a notice falls due: waking it every frame for nothing costs a second core.
    if (AnyDue()) wake_.notify_all();
    if (!fullScreen_) return;
    Screen& s = screen_;
    s.elapsed += realSeconds;
    if (s.fullScreenFormat == AdFormat::Interstitial) {
        s.closable = s.elapsed >= settings.closeDelay;
        return;
    }
    // With rewardSeconds at 15 and elapsed at 15.2, this clamps to 0 and the reward falls due.
    // rewardEarned then keeps later ticks from posting it again while the ad stays open.
    s.remaining = std::max(0.f, settings.rewardSeconds - s.elapsed);
    if (s.remaining <= 0 && !s.rewardEarned) {
        s.rewardEarned = true;
        const HouseAd* ad = fullScreen_;
        Post(ad, 0, [ad] { ad->listener()->OnUserEarnedReward(); });
    }
}

bool HouseAdNetwork::CloseFullScreen() {
    std::lock_guard lock(mutex_);
    if (!fullScreen_ || !screen_.closable) return false;
    const HouseAd* ad = fullScreen_;
    // The screen is freed before the listener hears of it, so another ad may be shown straight
    // away. A reward posted earlier is still delivered before this notice, as both are due and the
    // older goes first.
    fullScreen_ = nullptr;
    screen_.fullScreen = false;
    Post(ad, 0, [ad] { ad->listener()->OnAdClosed(ad->format()); });
    return true;
}

void HouseAdNetwork::ClickBanner() {
    std::lock_guard lock(mutex_);
    if (!bannerShown_) return;
    const HouseAd* ad = bannerShown_;
    Post(ad, 0, [ad] { ad->listener()->OnAdOpened(AdFormat::Banner); });
}

void HouseAdNetwork::WaitIdle() {
    std::unique_lock lock(mutex_);
    // Notices due in the future do not hold this up: the clock stands still unless Tick is called,
    // so waiting for them could last forever.
    idle_.wait(lock, [this] { return !delivering_ && !AnyDue(); });
}

bool HouseAdNetwork::AnyDue() const {
    return std::any_of(notices_.begin(), notices_.end(), [this](const Notice& n) { return n.due <= clock_; });
}

void HouseAdNetwork::Post(const HouseAd* ad, float delaySeconds, std::function<void()> deliver) {
    // At clock 10 a latency of 0.5 falls due at 10.5; zero or a negative delay is due now. The
    // caller must already hold mutex_, as this function does not lock.
    notices_.push_back({clock_ + std::max(0.f, delaySeconds), ad, std::move(deliver)});
    wake_.notify_all();
}

void HouseAdNetwork::Forget(const HouseAd* ad) {
    // Taking the lock waits out a delivery in progress, so once this returns no callback of the ad
    // is running or can start.
    std::lock_guard lock(mutex_);
    std::erase_if(notices_, [ad](const Notice& n) { return n.ad == ad; });
    if (bannerShown_ == ad) {
        bannerShown_ = nullptr;
        screen_.bannerVisible = false;
    }
    if (fullScreen_ == ad) {
        fullScreen_ = nullptr;
        screen_.fullScreen = false;
    }
    // Removing notices may have left nothing due, which is what WaitIdle waits for.
    idle_.notify_all();
}

void HouseAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // The first due notice in the order posted; a later one may be due earlier, never skipped past.
        auto next = std::find_if(notices_.begin(), notices_.end(), [this](const Notice& n) { return n.due <= clock_; });
        if (next == notices_.end()) {
            idle_.notify_all();
            // The lock is held from the search until the wait begins, so a Post in between cannot
            // be lost. A wake-up without cause just repeats the search.
            wake_.wait(lock);
            continue;
        }
        // Moved out first, because erasing the notice destroys its function and invalidates the
        // iterator.
        std::function<void()> deliver = std::move(next->deliver);
        notices_.erase(next);
        // Delivered under the lock, so that an ad destroyed meanwhile waits and its listener stays valid.
        delivering_ = true;
        deliver();
        delivering_ = false;
    }
}

}  // namespace engine
