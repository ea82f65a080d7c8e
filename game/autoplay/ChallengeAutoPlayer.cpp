/*
 * Plays a challenge level shot by shot: touch, measure, plan, aim, lift. Update runs this as a
 * state machine. Waiting lets the last shot settle and puts the finger down, Calibrating measures
 * the muzzle against the shoulder and calls PlanShot, and Aiming steers the finger until the real
 * aim line is good enough for Release. PlanShot and Aiming both judge a shot with Rank, which runs
 * Trace along the bullet's middle and edges. finger_ is the angle touched, wanted_ the angle the
 * line should have; the two can drift apart as the aim is corrected.
 */
#include "game/autoplay/ChallengeAutoPlayer.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/challenge/EnemyCollider.h"
#include "game/challenge/EnemyController.h"
#include "game/challenge/GameplayController.h"
#include "game/challenge/HostageCollider.h"
#include "game/challenge/HostageController.h"
#include "game/challenge/PlayerAimController.h"
#include "game/challenge/PlayerController.h"
#include "game/challenge/PlayerFire.h"
#include "game/challenge/RockCollider.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/ExploseObstance.h"
#include "game/opponents/OpponentPrefabs.h"
#include "game/ui/UIRicoletTutorialPanel.h"

using engine::Vector2;

namespace {

constexpr float kDeg = 0.017453292f;

// Angles are in degrees, counterclockwise from the x axis: Dir(90) is (0, 1). AngleOf is the way
// back.
Vector2 Dir(float degrees) { return {std::cos(degrees * kDeg), std::sin(degrees * kDeg)}; }
float AngleOf(Vector2 d) { return std::atan2(d.y, d.x) / kDeg; }
// Brings an angle into the range above -180 up to 180, so that a difference is taken the short way
// round: 358 becomes -2.
float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return degrees;
}
// n must have length 1. For d (0.8, 0.6) and n (-1, 0), k is -1.6 and the result is (-0.8, 0.6).
Vector2 Reflect(Vector2 d, Vector2 n) {
    const float k = 2 * (d.x * n.x + d.y * n.y);
    return {d.x - k * n.x, d.y - k * n.y};
}

// What bullets meet: not the bullets themselves, the characters' solid bodies or the interface.
uint32_t ShotMask() {
    return engine::LayerMask::Everything & ~engine::LayerMask::Of(2) & ~engine::LayerMask::Of(engine::kUILayer) &
           ~engine::LayerMask::Of(OpponentPrefabs::kBulletLayer) & ~engine::LayerMask::Of(OpponentPrefabs::kCharacterLayer);
}

bool LiveEnemy(const engine::Collider2D& c) {
    const auto* box = c.gameObject().GetComponent<Ricolet::EnemyCollider>();
    const Ricolet::EnemyController* enemy = box ? box->GetEnemyController() : nullptr;
    return enemy && enemy->isAlive;
}

bool LiveHostage(const engine::Collider2D& c) {
    const auto* box = c.gameObject().GetComponent<Ricolet::HostageCollider>();
    return box && box->hostageController && box->hostageController->isAlive;
}

bool Breakable(const engine::Collider2D& c) {
    const std::string& tag = c.gameObject().tag;
    // A piece that is switched off no longer stands in the way.
    return !c.isTrigger() && (tag == "Rock" || tag == "WoodBox") && c.gameObject().activeInHierarchy();
}

}  // namespace

// Follows one shot leg by leg and tells what it would do. A solid hit on `ignore` is passed over,
// which lets Rank ask what the same shot does once that piece is gone. Harm to a live hostage ends
// the trace at once and outweighs kills found before it; otherwise the first breakable piece met
// is handed back in the result.
ChallengeAutoPlayer::Shot ChallengeAutoPlayer::Trace(Vector2 start, Vector2 direction,
                                                     const engine::Collider2D* ignore) const {
    Shot shot;
    const float len = direction.magnitude();
    if (!(len > 0)) return shot;
    Vector2 s = start, d = direction * (1 / len);
    float left = shotLength;
    const engine::Camera* camera = engine::Camera::main();
    const engine::Rect view = camera ? camera->viewRect() : engine::Rect{-1e6f, -1e6f, 2e6f, 2e6f};
    const uint32_t mask = ShotMask();
    bool kills = false;
    int metal = 0;
    const engine::Collider2D* last = nullptr;
    std::vector<const ExploseObstance*> blasts;
    // Everything a blast reaches, with the tanks it sets off in turn.
    auto blastKills = [&](const ExploseObstance* first) -> std::optional<bool> {
        // A work list: tanks found in a blast are appended while the index loop runs, so a chain
        // is followed to its end. No value means a live hostage is in reach, otherwise the answer
        // is whether a live enemy is.
        blasts.assign(1, first);
        bool enemy = false;
        for (size_t i = 0; i < blasts.size(); ++i) {
            const engine::Vector3 p = blasts[i]->transform().position();
            engine::Physics2D::OverlapCircleAll({p.x, p.y}, blasts[i]->radius, blasts[i]->targetMask, found_);
            for (engine::Collider2D* c : found_) {
                const std::string& tag = c->gameObject().tag;
                if (tag == "Hostage" && LiveHostage(*c)) return std::nullopt;
                if (tag == "Enemy" && LiveEnemy(*c)) enemy = true;
                if (tag == "Explose" && blasts[i]->chainReaction) {
                    const auto* next = c->gameObject().GetComponent<ExploseObstance>();
                    // A tank is listed once; without this test two tanks in reach of each other
                    // would keep the loop going forever.
                    if (next && std::find(blasts.begin(), blasts.end(), next) == blasts.end()) blasts.push_back(next);
                }
            }
        }
        return enemy;
    };
    // Whom a weight lands on: the first figures under its width, down to the first solid.
    auto weightKills = [&](const DumbbellLock& lock) -> std::optional<bool> {
        const engine::DistanceJoint2D* joint = lock.distanceJoint.get();
        if (!joint) return false;
        const engine::GameObject& weight = joint->gameObject();
        const auto* box = weight.GetComponent<engine::BoxCollider2D>();
        // The box is taken as the width of the fall, or 1 unit without a box. A box 2 wide gives
        // rays at -0.8, 0 and 0.8 from its middle.
        const float half = box ? box->size().x / 2 : 0.5f;
        const engine::Vector3 p = weight.transform().position();
        bool enemy = false;
        for (float dx : {-half * 0.8f, 0.f, half * 0.8f}) {
            for (const engine::RaycastHit2D& h :
                 engine::Physics2D::RaycastAll({p.x + dx, p.y + 0.01f}, {0, -1}, 40, mask)) {
                const std::string& tag = h.collider->gameObject().tag;
                if (tag == "Hostage" && LiveHostage(*h.collider)) return std::nullopt;
                if (tag == "Enemy" && LiveEnemy(*h.collider)) enemy = true;
                // The break ends this ray alone, since a weight may rest on an edge with one side
                // while figures stand under the other. `ignore` counts as gone here too.
                if (!h.collider->isTrigger() && h.collider != ignore &&
                    (tag == "Ground" || tag == "Metal" || Breakable(*h.collider)))
                    break;
            }
        }
        return enemy;
    };
    while (left > 0) {
        const std::vector<engine::RaycastHit2D>& hits = engine::Physics2D::RaycastAll(s, d, left, mask);
        const engine::RaycastHit2D* wall = nullptr;
        for (const engine::RaycastHit2D& h : hits) {
            // The distance limit applies to the surface just left; a farther hit on the same
            // collider still counts.
            if (h.collider == last && h.distance < 1e-3f) continue;  // the surface it leaves
            // The comma sets the outcome and then returns the shot: kills made inside the view
            // count, and nothing beyond its edge does.
            if (!view.Contains(h.point)) return shot.outcome = kills ? Outcome::Kills : shot.outcome, shot;
            const engine::GameObject& go = h.collider->gameObject();
            const std::string& tag = go.tag;
            if (h.collider->isTrigger()) {
                if (tag == "Hostage" && LiveHostage(*h.collider)) return {Outcome::Harmful, nullptr};
                if (tag == "Enemy" && LiveEnemy(*h.collider)) kills = true;
                // Leaves the hit loop with no wall set, which also ends the outer loop below; the
                // kills so far stay counted.
                if (tag == "DeactiveZone") break;
                if (tag == "Explose") {
                    const auto* tank = go.GetComponent<ExploseObstance>();
                    if (!tank || !go.activeInHierarchy()) continue;
                    const std::optional<bool> k = blastKills(tank);
                    if (!k) return {Outcome::Harmful, nullptr};
                    // The shot ends at the tank. An enemy crossed on the way is enough for a kill,
                    // even if the blast reaches none.
                    shot.outcome = (kills || *k) ? Outcome::Kills : Outcome::Nothing;
                    return shot;
                }
                if (tag == "DumbbellLock") {
                    const auto* lock = go.GetComponent<DumbbellLock>();
                    // A lock that no longer holds its weight does not stop the shot.
                    if (!lock || !lock->isLook) continue;
                    const std::optional<bool> k = weightKills(*lock);
                    if (!k) return {Outcome::Harmful, nullptr};
                    shot.outcome = (kills || *k) ? Outcome::Kills : Outcome::Nothing;
                    return shot;
                }
                continue;
            }
            // Tested after the triggers, so `ignore` affects solid hits only.
            if (h.collider == ignore) continue;
            if (tag == "Ground" || tag == "Metal" || Breakable(*h.collider)) {
                wall = &h;
                break;
            }
        }
        if (!wall) break;
        const std::string& tag = wall->collider->gameObject().tag;
        if (tag == "Ground") break;
        // With a limit of 2 the shot bounces off metal twice and ends at the third. Breakable
        // pieces turn the shot as well but are not counted here; for them just the remaining
        // length sets a limit.
        if (tag == "Metal" && ++metal > maxMetalBounces) break;
        // The first piece is kept, as it is the one this shot would break before the others.
        if (Breakable(*wall->collider) && !shot.breakable) shot.breakable = wall->collider;
        left -= wall->distance;
        s = wall->point;
        d = Reflect(d, wall->normal);
        last = wall->collider;
    }
    // A kill outranks a break, even when the shot also meets a breakable piece.
    if (kills) shot.outcome = Outcome::Kills;
    else if (shot.breakable) shot.outcome = Outcome::Breaks;
    return shot;
}

// Gives -1 for harm, 0 for no effect, 1 for a break, 2 for a break that opens the way to a kill
// and 3 for a kill. The worst of the lines decides: a middle worth 3 with one edge worth 1 gives
// 1. `d` must have length 1, or the edges would not lie bulletRadius from the middle.
int ChallengeAutoPlayer::Rank(Vector2 start, Vector2 d, bool edges) const {
    // A bullet is not a line: the shot must pay along both of its edges as well as its middle.
    int worst = 3;
    for (float side : {0.f, -bulletRadius, bulletRadius}) {
        if (side != 0 && !edges) break;
        const Vector2 s = start + Vector2{-d.y, d.x} * side;
        const Shot shot = Trace(s, d);
        int r = 0;
        if (shot.outcome == Outcome::Harmful) r = -1;
        else if (shot.outcome == Outcome::Kills) r = 3;
        else if (shot.outcome == Outcome::Breaks) r = Trace(s, d, shot.breakable).outcome == Outcome::Kills ? 2 : 1;
        worst = std::min(worst, r);
        if (worst < 0) break;
    }
    return worst;
}

// Picks the angle to aim at and stores it in wanted_ with its rank and outcome. It fails, leaving
// those as they were, when there is no shoulder to aim from or when each aim tried would harm a
// hostage.
bool ChallengeAutoPlayer::PlanShot() {
    const Ricolet::PlayerController* hero = Ricolet::PlayerController::instance.get();
    const Ricolet::PlayerAimController* aim = hero ? hero->playerAimController.get() : nullptr;
    if (!aim || !aim->aimTrans) return false;
    const engine::Vector3 c3 = aim->aimTrans->transform().position();
    const Vector2 shoulder{c3.x, c3.y};
    // A step of 2 degrees gives 180 aims, from -180 to 178.
    const int n = static_cast<int>(std::lround(360 / stepDegrees));
    // The rank of each aim: a kill first; else breaking what stands in the way of one; else any break;
    // else a shot that harms nobody; a shot through a hostage is never taken. The middle of the bullet
    // ranks every aim; its edges are followed only for the aims that could be the best.
    std::vector<int> rank(static_cast<size_t>(n), -1), middle(static_cast<size_t>(n), -1);
    std::vector<Vector2> starts(static_cast<size_t>(n));
    int top = -1;
    for (int i = 0; i < n; ++i) {
        const Vector2 d = Dir(-180 + static_cast<float>(i) * stepDegrees);
        const float across = d.x < 0 ? -tipOffset_.y : tipOffset_.y;  // the figure mirrors when facing left
        // Rebuilds where the muzzle would be at this angle: tipOffset_.x along the aim and
        // tipOffset_.y across it, to the left of the direction. Calibrating stores it for a figure
        // that faces right, hence the sign change.
        starts[static_cast<size_t>(i)] = shoulder + d * tipOffset_.x + Vector2{-d.y, d.x} * across;
        middle[static_cast<size_t>(i)] = Rank(starts[static_cast<size_t>(i)], d, false);
        top = std::max(top, middle[static_cast<size_t>(i)]);
    }
    std::vector<bool> done(static_cast<size_t>(n), false);
    int best = -1;
    // Edges can only lower a rank, so the middle's rank is an upper bound. At level r just the
    // aims whose middle reaches r need the full check, and the search stops at the first level
    // some aim holds. If the edges pull the aims worth 3 down to 1, level 2 is tried next, and at
    // level 1 those ranks count without being traced again.
    for (int r = top; r >= 0 && best < 0; --r) {
        for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i);
            if (done[k] || middle[k] < r) continue;
            done[k] = true;
            rank[k] = Rank(starts[k], Dir(-180 + static_cast<float>(i) * stepDegrees), true);
        }
        for (int v : rank) best = std::max(best, v >= r ? r : -1);
    }
    // Still -1 when no aim had a harmless middle, or when the edges spoiled the ones that did.
    if (best < 0) return false;
    // The middle of the widest band of aims of the best rank: a shot that still pays a little off.
    int bestStart = -1, bestWidth = 0;
    for (int i = 0; i < n;) {
        if (rank[static_cast<size_t>(i)] != best) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && rank[static_cast<size_t>(j)] == best) ++j;
        // Strictly wider, so the first of several equal bands is kept.
        if (j - i > bestWidth) {
            bestWidth = j - i;
            bestStart = i;
        }
        i = j;
    }
    // With steps of 2 degrees, a band of 5 from index 10 gives -180 + 12 * 2 = -156. A band of 4
    // gives -157, between two of the aims tried.
    wanted_ = -180 + (static_cast<float>(bestStart) + static_cast<float>(bestWidth - 1) / 2) * stepDegrees;
    wantedRank_ = best;
    wantedOutcome_ = best == 3 ? Outcome::Kills : best > 0 ? Outcome::Breaks : Outcome::Nothing;
    return true;
}

// Reads where the line really starts and points, with the direction at length 1 as Rank needs it.
// On failure the two outputs are not touched.
bool ChallengeAutoPlayer::ReadLine(Vector2& start, Vector2& direction) const {
    const Ricolet::PlayerController* hero = Ricolet::PlayerController::instance.get();
    const Ricolet::PlayerAimController* aim = hero ? hero->playerAimController.get() : nullptr;
    const engine::LineRenderer* line = aim ? aim->aimLineRenderer.get() : nullptr;
    if (!line || line->positionCount() < 2) return false;
    const engine::Vector3 a = line->GetPosition(0), b = line->GetPosition(1);
    start = {a.x, a.y};
    direction = Vector2{b.x - a.x, b.y - a.y}.normalized();
    return true;
}

Vector2 ChallengeAutoPlayer::FingerScreenPoint(float angleDegrees) const {
    const Ricolet::PlayerController* hero = Ricolet::PlayerController::instance.get();
    const Ricolet::PlayerAimController* aim = hero ? hero->playerAimController.get() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (!aim || !aim->aimTrans || !camera) return {};
    const engine::Vector3 c = aim->aimTrans->transform().position();
    // For a screen of 1080 x 1920 at the origin, the safe area runs from 64.8 to 1015.2 across and
    // from 230.4 to 1651.2 up.
    const engine::Rect px = camera->pixelRect();
    // As far out as the screen allows, clear of the buttons along its top and bottom edges.
    const engine::Rect safe{px.x + px.width * 0.06f, px.y + px.height * 0.12f, px.width * 0.88f, px.height * 0.74f};
    const Vector2 d = Dir(angleDegrees);
    // Tries distances from 4 down to 1.25 units from the shoulder and takes the farthest that
    // fits: far out, a small shift of the finger turns the aim less. If none fits, distance 1 is
    // used even outside the safe area.
    for (float r = 4; r > 1; r -= 0.25f) {
        const engine::Vector3 s = camera->WorldToScreenPoint({c.x + d.x * r, c.y + d.y * r, 0});
        if (safe.Contains({s.x, s.y})) return {s.x, s.y};
    }
    const engine::Vector3 s = camera->WorldToScreenPoint({c.x + d.x, c.y + d.y, 0});
    return {s.x, s.y};
}

// Kind 0 presses, 1 moves and any other lifts. A second press, or a move or lift without a press,
// is dropped, so callers need not check pressed_ first.
void ChallengeAutoPlayer::Touch(int kind, Vector2 screen) {
    engine::Engine& e = engine::Engine::Get();
    if (kind == 0) {
        if (pressed_) return;
        pressed_ = true;
        e.PushEvent(engine::PlatformEvent::Down(screen));
    } else if (kind == 1) {
        if (pressed_) e.PushEvent(engine::PlatformEvent::Move(screen));
    } else {
        if (!pressed_) return;
        pressed_ = false;
        e.PushEvent(engine::PlatformEvent::Up(screen));
    }
}

// True means the tutorial is up and the frame belongs to it, even when its button cannot be placed
// on the screen. Press and lift alternate from frame to frame to make a click.
bool ChallengeAutoPlayer::TapTutorial() {
    const UIRicoletTutorialPanel* tutorial = UIRicoletTutorialPanel::instance.get();
    if (!tutorial || !tutorial->gameObject().activeInHierarchy()) return false;
    const engine::Button* button = tutorial->submitButton.get();
    const auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return true;
    const engine::Vector2 c = rect->worldRect().center();
    const engine::Vector2 at = canvas->WorldToScreen({c.x, c.y, 0});
    if (pressed_) Touch(2, at);
    else Touch(0, at);
    return true;
}

bool ChallengeAutoPlayer::Settled() const {
    // The wait comes first, which gives a shot just released time to appear before the pool is
    // asked. Without a pool the time alone decides.
    if (engine::Time::time - lastRelease_ < settleTime) return false;
    if (const IngredientManager* pool = IngredientManager::instance.get(); pool && !pool->DeactiveAllBullet())
        return false;
    return true;
}

void ChallengeAutoPlayer::WatchForResult() {
    const Ricolet::GameplayController* flow = Ricolet::GameplayController::instance.get();
    if (flow && flow->isCompleting) result = flow->wasWin ? Result::Won : Result::Lost;
}

// One step of the state machine. The verdict comes before everything else, and a frame on which
// the level does not run or no ammo is left changes no phase and does not count in frames_.
void ChallengeAutoPlayer::Update() {
    if (result != Result::Playing) return;
    WatchForResult();
    if (result != Result::Playing) {
        Touch(2, FingerScreenPoint(finger_));  // a finger still down after the verdict fires nothing more
        return;
    }
    // Asked in Waiting alone, because in the other phases the finger is down for aiming and a
    // tutorial tap would lift it.
    if (phase_ == Phase::Waiting && TapTutorial()) return;
    const Ricolet::GameplayController* flow = Ricolet::GameplayController::instance.get();
    const Ricolet::PlayerController* hero = Ricolet::PlayerController::instance.get();
    if (!shoots || !flow || !flow->isPlaying || !hero || !hero->playerFire || hero->playerFire->ammoLeft <= 0) return;
    ++frames_;
    Vector2 start, dir;
    switch (phase_) {
        case Phase::Waiting:
            if (!Settled()) return;
            // The replans are counted per shot, so the count starts again here and not on entering
            // Calibrating, which replanning also does.
            replans_ = 0;
            // A first touch straight ahead shows where the gun's muzzle sits against the shoulder.
            finger_ = 0;
            Touch(0, FingerScreenPoint(finger_));
            phase_ = Phase::Calibrating;
            frames_ = 0;
            return;
        case Phase::Calibrating: {
            // The line is read on the third frame after the touch, once it has had time to follow
            // the finger.
            if (frames_ < 3) return;
            if (ReadLine(start, dir)) {
                const engine::Vector3 c = hero->playerAimController->aimTrans->transform().position();
                const Vector2 off = start - Vector2{c.x, c.y};
                // Splits the offset into a part along the line and a part to its left. For dir (0,
                // 1) and off (-0.2, 0.5) this gives (0.5, 0.2), from which PlanShot gets the same
                // offset back. If the line cannot be read, the last measured offset stays in use.
                tipOffset_ = {off.x * dir.x + off.y * dir.y, -off.x * dir.y + off.y * dir.x};
                if (dir.x < 0) tipOffset_.y = -tipOffset_.y;
            }
            if (!PlanShot()) {
                // Every aim crosses a hostage: the bot gives the level up rather than fire.
                result = Result::Lost;
                return;
            }
            // Starts with the finger at the planned angle; the corrections in Aiming then move
            // finger_ and leave wanted_ as the goal.
            finger_ = wanted_;
            Touch(1, FingerScreenPoint(finger_));
            phase_ = Phase::Aiming;
            frames_ = 0;
            tries_ = 0;
            errorSum_ = 0;
            errorCount_ = 0;
            return;
        }
        case Phase::Aiming: {
            // The arms sway a little with the figure's breathing: the finger is corrected by the mean
            // error of a few frames, and lifted on a frame whose line points where it should and pays.
            if (frames_ < 3 || !ReadLine(start, dir)) return;
            // Wrapped because both angles jump at 180: a wish of 179 and a line at -179 differ by
            // 358, which becomes a turn of -2.
            const float error = Wrap(wanted_ - AngleOf(dir));
            errorSum_ += error;
            ++errorCount_;
            // After 12 corrections the angle no longer has to match, but the shot the line really
            // shows must still reach the planned rank.
            const bool onTarget = std::fabs(error) <= aimTolerance || tries_ >= 12;
            if (onTarget && Rank(start, dir, true) >= wantedRank_) {
                Release();
                return;
            }
            if (tries_ >= 12 && frames_ > 60) {
                // This aim does not come: the finger stays down and the shot is planned again from where
                // the muzzle really is; after a few rounds the bot takes what it has, if it harms nobody.
                if (++replans_ <= 3) {
                    phase_ = Phase::Calibrating;
                    frames_ = 0;
                } else if (Rank(start, dir, true) >= 0) {
                    Release();
                }
                return;
            }
            // Errors of 1, 3, 2 and 2 degrees move the finger by 2. The sums start afresh
            // afterwards, as the old errors belong to the old finger position.
            if (errorCount_ >= 4) {
                finger_ += errorSum_ / static_cast<float>(errorCount_);
                errorSum_ = 0;
                errorCount_ = 0;
                ++tries_;
                Touch(1, FingerScreenPoint(finger_));
            }
            return;
        }
    }
}

// Lifting the finger is what takes the shot. The time noted here starts the wait in Settled, and
// Waiting then leads to the next shot.
void ChallengeAutoPlayer::Release() {
    Touch(2, FingerScreenPoint(finger_));
    ++shots;
    lastRelease_ = engine::Time::time;
    phase_ = Phase::Waiting;
}
