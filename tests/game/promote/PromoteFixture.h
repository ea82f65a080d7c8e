#pragma once
// A headless engine with the desktop package manager over folders of the test's own: "installing" a
// game writes its application entry and executable, as a package would, so the installed test is the
// real one. The clock is the test's.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/DesktopPackageManager.h"
#include "game/core/GameManager.h"
#include "game/services/PromoteController.h"
#include "tests/support/HeadlessFixture.h"

class PromoteFixture : public testing_support::HeadlessFixture {
protected:
    std::unique_ptr<engine::LogCapture> log;
    std::filesystem::path apps, bin;

    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::DateTime::SetClockForTests(engine::DateTime(2026, 3, 14, 20, 0, 0));
        engine::Application::RecordOpenedURLsForTests(true);
        apps = folder / "applications";
        bin = folder / "bin";
        std::filesystem::create_directories(apps);
        std::filesystem::create_directories(bin);
        PromoteController::packageManager = std::make_shared<engine::DesktopPackageManager>(
            engine::DesktopPackageManager::ProgramMap{}, std::vector<std::filesystem::path>{apps},
            std::vector<std::filesystem::path>{bin});
        log = std::make_unique<engine::LogCapture>();
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        GameManager::onApplicationFocus.Clear();
        PromoteController::packageManager.reset();
        log.reset();
        engine::Application::RecordOpenedURLsForTests(false);
        engine::DateTime::ResetClockForTests();
        HeadlessFixture::TearDown();
    }

    // The package's app appears on the desktop (entry named by the package id) or goes away.
    void Install(const std::string& package) {
        const std::string exe = "app-" + package;
        std::ofstream(bin / exe) << "#!/bin/sh\n";
        std::filesystem::permissions(bin / exe, std::filesystem::perms::owner_all);
        std::ofstream(apps / (package + ".desktop")) << "[Desktop Entry]\nType=Application\nName=" << package
                                                     << "\nExec=" << exe << " %U\n";
    }
    void Uninstall(const std::string& package) { std::filesystem::remove(apps / (package + ".desktop")); }

    std::vector<std::string> OpenedURLs() const {
        std::vector<std::string> urls;
        for (const auto& call : engine::Application::recordedOpenerCalls())
            if (call.size() == 2 && call[0] == "xdg-open") urls.push_back(call[1]);
        return urls;
    }
};
