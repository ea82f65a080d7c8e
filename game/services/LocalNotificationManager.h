#pragma once
// The reminders of a player who stops playing: every time the app goes to the background the whole
// series is cancelled and scheduled again from that moment (two hours, a day, three days ... four
// weeks), through the platform's local-notification service.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class NotificationService;
}

class LocalNotificationManager : public engine::Component, public engine::SingleInstance<LocalNotificationManager> {
public:
    static inline const std::array<std::string, 10> notiTexts = {
        "It's play time!!!",
        "We got mission to do, Agent",
        "Challenge modes have unique gameplay. Have you tried them?",
        "Spend time upgrading gun is a good way to relax. Play now",
        "Have you tried changing Agent? Try it now in the SHOP",
        "Don't give up. Let's kick some asses!!!",
        "Stuck? Use hints, they are really helpful.",
        "Where are you? Bad guys are taking over the cities!!!",
        "Lack of coin to buy guns? Use gems. Play now to get some!",
        "Lack of coin to buy guns? Use gems. Play now to get some!",
    };
    static inline const std::array<std::string, 3> iconTexts = {"\xF0\x9F\x8E\x81", "\xF0\x9F\xA4\xA9", "\xE2\x8F\xB0"};
    static constexpr const char* ParamKeyId = "ParamKeyId";
    static constexpr const char* ParamKeyDate = "ParamKeyDate";
    // Minutes from leaving; the position is the reminder's id and type.
    static constexpr std::array<int, 8> delays = {120, 1440, 4320, 7200, 10080, 20160, 30240, 40320};

    // The platform's service; the scene sets it (tests their own).
    static inline std::shared_ptr<engine::NotificationService> service;

    std::string _channelIdInputField;
    std::string groupID;
    std::string _soundFilePath;  // a custom sound, used when set
    int _notificationId = 0;
    int notificationType = 0;
    std::string _lastChannelId, _lastGroupId;
    // The system's description; older systems ("5.1" and before) get messages without icons.
    std::string operatingSystem;
    // Real seconds between looks for due reminders where the platform leaves that to the game.
    float deliveryInterval = 5;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    void SetNotification();
    void Set(int id, int delay, const std::string& title, const std::string& message, int type);
    void Cancel(int id);
    void CancelAll();

private:
    engine::Routine DoCheckClick();
    float sinceDelivery_ = 0;
};
