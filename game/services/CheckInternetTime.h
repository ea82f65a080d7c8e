#pragma once
// The current date and time from the headers of a web page ("Date" in UTC, "Expires" with its zone
// offset as local time), falling back to the device clock when the page cannot tell.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"

class CheckInternetTime : public engine::Component, public engine::SingleInstance<CheckInternetTime> {
public:
    using OnGetInternetTimeDoneCallback = void(engine::DateTime currentDateTime);
    using Callback = std::function<void(engine::DateTime)>;

    std::string getTimeUrl = "https://www.google.com/";  // setting (services.json); empty: the device clock
    int timeout = 2;                                       // seconds for the whole request
    bool autoCheckTime = false;                            // scene value

    engine::DateTime currentUtcTime;
    engine::DateTime currentLocalTime;

    static inline engine::Event<OnGetInternetTimeDoneCallback> onGetInternetTimeDone;

    // Reads the "CheckInternetTime" section of services.json over the defaults; false when it was faulty.
    bool ReadSettings(const std::filesystem::path& dataFolder);

    void GetInternetTime(Callback callback);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCheckInternetDone(bool internetable);
    engine::Routine DoGetInternetTime(Callback callback);
};
