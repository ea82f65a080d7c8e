#pragma once
// A bot that plays a main-mode level the way a player does. It looks only at what is on the screen -
// the hero's aim line and the figures and props standing in the level - and touches the play screen
// through the engine's pointer events, so every shot goes the player's way (HUD touch surface ->
// PlayerFire). It taps when the shot the line shows, followed on past the line's end and off metal,
// crosses a live enemy (or a prop that kills one) and no hostage; it holds the finger down while that
// stays true with an automatic weapon. It also taps the tutorial away and leaves the shop by its back
// button, as a player would. The verdict is read from the hero once the level has ended.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Button;
}

class AutoPlayer : public engine::Component, public engine::SingleInstance<AutoPlayer> {
public:
    enum class Result { Playing, Won, Lost };

    bool shoots = true;               // false: a passive player, who only taps tutorials away and leaves the shop
    Result result = Result::Playing;  // the verdict once the level has ended
    float shotLength = 40;            // how far the bot follows a shot, world units
    int maxBounces = 4;               // off metal, beyond what the aim line shows
    float aimMargin = 1.5f;           // degrees either side of the line that must pay as well
    float tapGap = 0.4f;              // least game time between two taps while a shot is still flying
    int taps = 0;                     // presses made, for the result line

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void Update() override;

    // What a shot from `start` along `direction` would do, followed through the level as far as the
    // screen shows: true when it reaches a live enemy, a live enemy's balloon, a locked weight or a tank
    // with an enemy (and no hostage) in its blast, and no hostage on its way.
    bool ShotPays(engine::Vector2 start, engine::Vector2 direction) const;

private:
    bool WantsToFire() const;
    bool BulletInFlight() const;
    bool TutorialShowing() const;
    bool TapShopBack();
    void Touch(bool down, engine::Vector2 screen);
    engine::Vector2 PlayScreenPoint() const;
    void WatchForResult();

    std::vector<engine::Button*> buttons_;  // kept: looking for the shop's button allocates nothing
    bool pressed_ = false;
    bool wanted_ = false;  // the shot paid on the frame before
    float lastTap_ = -1000;  // game time of the last press
};
