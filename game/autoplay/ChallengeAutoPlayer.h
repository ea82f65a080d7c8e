#pragma once
// A bot that plays a challenge level the way a player does: it puts a finger on the play screen,
// drags until the hero's aim line points where it wants, and lifts the finger to fire (press, drag,
// release through the engine's pointer events). It chooses each shot by following candidate aims
// through the level on screen - bounces off metal, rocks and boxes, the tanks' blasts and their
// chains, the weights and what lies under them - and takes the widest band of aims that kills an
// enemy without touching a hostage; with none, it breaks the rock or box that stands in the way of
// such a shot. It waits for each shot's bullets and what they set off before the next, taps the
// tutorial away, and reads the verdict from the level controller.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Collider2D;
}

class ChallengeAutoPlayer : public engine::Component, public engine::SingleInstance<ChallengeAutoPlayer> {
public:
    enum class Result { Playing, Won, Lost };

    // What a shot does, from worst to best.
    enum class Outcome { Harmful, Nothing, Breaks, Kills };
    struct Shot {
        Outcome outcome = Outcome::Nothing;
        const engine::Collider2D* breakable = nullptr;  // the first rock or box it hits
    };

    bool shoots = true;
    Result result = Result::Playing;
    int shots = 0;              // releases made
    float shotLength = 50;      // a bullet's reach: 5 s of flight at half the main mode's speed
    int maxMetalBounces = 5;    // the sixth contact with metal takes the bullet out
    float settleTime = 1.2f;    // game seconds to let what a shot set off come to rest
    float stepDegrees = 0.1f;   // between the candidate aims
    float aimTolerance = 0.05f; // degrees: close enough to fire
    float bulletRadius = 0.12f; // the bullet's half width and its early turn off a surface, with some to spare

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void Update() override;

    // The shot from `start` along `direction`, followed as the bullet would fly; `ignore` is a
    // breakable taken as already broken.
    Shot Trace(engine::Vector2 start, engine::Vector2 direction, const engine::Collider2D* ignore = nullptr) const;

private:
    enum class Phase { Waiting, Calibrating, Aiming };
    bool TapTutorial();
    bool Settled() const;
    bool PlanShot();
    // -1 through a hostage, 0 harmless, 1 breaks something, 2 breaks what stands in the way of a kill,
    // 3 kills; the worst over the bullet's middle and, with `edges`, its edges.
    int Rank(engine::Vector2 start, engine::Vector2 direction, bool edges) const;
    bool ReadLine(engine::Vector2& start, engine::Vector2& direction) const;
    engine::Vector2 FingerScreenPoint(float angleDegrees) const;
    void Touch(int kind, engine::Vector2 screen);  // 0 down, 1 move, 2 up
    void WatchForResult();
    void Release();

    Phase phase_ = Phase::Waiting;
    bool pressed_ = false;
    int frames_ = 0;          // in the current phase
    int tries_ = 0;           // corrections of the finger in this aim
    float errorSum_ = 0;      // of the line's angle against the wanted one, since the last correction
    int errorCount_ = 0;
    int replans_ = 0;         // of this shot
    float lastRelease_ = -1000;
    float wanted_ = 0;        // the line's wanted angle, degrees
    float finger_ = 0;        // where the finger is, degrees round the shoulder
    engine::Vector2 tipOffset_{0.6f, 0.1f};  // the gun tip from the shoulder, along and across the aim
    Outcome wantedOutcome_ = Outcome::Nothing;
    int wantedRank_ = 0;
    mutable std::vector<engine::Collider2D*> found_;
};
