#pragma once
// A headless engine with the network services on their own objects, the "any network" answer fixed
// by the test, and pings scripted against the engine's real clock where a test needs set timings.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HeadlessFixture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/Ping.h"

// Answers `ms` milliseconds of the engine's real time after it starts; never when `ms` is negative.
class ScriptedPing : public engine::Ping {
public:
    explicit ScriptedPing(int ms) : ms_(ms), start_(engine::Time::unscaledTimeAsDouble) {}
    bool isDone() const override { return ms_ >= 0 && engine::Time::unscaledTimeAsDouble - start_ >= ms_ / 1000.0; }
    bool failed() const override { return false; }
    int time() const override { return isDone() ? ms_ : -1; }

private:
    int ms_;
    double start_;
};

class NetworkFixture : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        engine::NetworkReachability::SetForTests(true);
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        engine::NetworkReachability::ResetForTests();
        engine::DateTime::ResetClockForTests();
    }

    // Log lines that begin with `prefix`.
    static int CountStartingWith(const engine::LogCapture& log, std::string_view prefix) {
        int n = 0;
        for (const engine::LogEntry& e : log.entries()) n += e.text.starts_with(prefix);
        return n;
    }

    template <class T>
    T* Make(const char* name) {
        return engine::CreateGameObject(name)->AddComponent<T>();
    }

    // Runs frames of `seconds` until `done` holds, sleeping a little between them so that worker
    // threads get on; false when the generous bound ran out first.
    bool FramesUntil(const std::function<bool()>& done, double seconds = kFrame, int bound = 20000) {
        for (int i = 0; i < bound && !done(); ++i) {
            Frame(seconds);
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
};
