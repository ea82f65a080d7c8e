#pragma once
// The ad SDK's place taken by a test: it counts every request, and the test decides each answer,
// which arrives on a thread of its own as a real SDK's would.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/AdNetwork.h"

class FakeAdNetwork : public engine::AdNetwork {
public:
    using AdFormat = engine::AdFormat;

    class FakeAd : public engine::Ad {
    public:
        FakeAd(FakeAdNetwork& n, AdFormat f, engine::AdListener* l)
            : network(n), format(f), listener(l), serial(++n.created_) {}
        ~FakeAd() override { std::erase(network.alive_, this); }
        void Load() override { ++network.loads[format]; }
        bool IsLoaded() const override { return loaded; }
        bool Show() override {
            ++network.shows[format];
            if (!loaded) return false;
            if (format != AdFormat::Banner) loaded = false;
            return true;
        }
        void Hide() override { ++network.hides; }

        FakeAdNetwork& network;
        const AdFormat format;
        engine::AdListener* const listener;
        const int serial;  // tells a fresh ad from an old one at a reused address
        bool loaded = false;
    };

    std::map<AdFormat, int> loads, shows;
    int hides = 0;
    std::string mediationError;  // non-empty: the adapter fails to start

    bool InitializeMediation(std::string& error) override {
        error = mediationError;
        return mediationError.empty();
    }
    void Initialize(const std::string&) override {}
    std::unique_ptr<engine::Ad> CreateAd(AdFormat format, const std::string&, engine::AdListener* listener) override {
        auto ad = std::make_unique<FakeAd>(*this, format, listener);
        alive_.push_back(ad.get());
        return ad;
    }

    // The newest ad of that format still alive, or null.
    FakeAd* Current(AdFormat format) const {
        for (auto it = alive_.rbegin(); it != alive_.rend(); ++it)
            if ((*it)->format == format) return *it;
        return nullptr;
    }
    int Requests(AdFormat format) { return loads[format] + shows[format]; }

    // Runs `answer` on another thread and waits for it, so the notice really comes from off the main thread.
    void Answer(AdFormat format, const std::function<void(FakeAd&)>& answer) {
        FakeAd* ad = Current(format);
        if (!ad) return;
        std::thread([&] { answer(*ad); }).join();
    }
    void Loaded(AdFormat f) {
        Answer(f, [](FakeAd& a) {
            a.loaded = true;
            a.listener->OnAdLoaded(a.format);
        });
    }
    void LoadFailed(AdFormat f, const std::string& m) {
        Answer(f, [m](FakeAd& a) { a.listener->OnAdFailedToLoad(a.format, m); });
    }
    void Opened(AdFormat f) {
        Answer(f, [](FakeAd& a) { a.listener->OnAdOpened(a.format); });
    }
    void Closed(AdFormat f) {
        Answer(f, [](FakeAd& a) { a.listener->OnAdClosed(a.format); });
    }
    void FailedToShow(AdFormat f, const std::string& m) {
        Answer(f, [m](FakeAd& a) { a.listener->OnAdFailedToShow(a.format, m); });
    }
    void EarnReward() {
        Answer(AdFormat::Rewarded, [](FakeAd& a) { a.listener->OnUserEarnedReward(); });
    }

private:
    std::vector<FakeAd*> alive_;
    int created_ = 0;
};
