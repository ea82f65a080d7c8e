/*
 * Plays a level by deciding once a frame whether the pointer should be down or up. Update first
 * looks for a verdict, then deals with the shop and the tutorial, and only then with shooting; an
 * earlier step that acts ends the frame. To shoot, WantsToFire reads the aim line and has ShotPays
 * follow it and two neighbours through the physics world. The answer must hold for two checks
 * running before Touch presses. Touch is the one place that sends pointer events, and pressed_ is
 * the state the steps share.
 */
#include "game/autoplay/AutoPlayer.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/IngredientManager.h"
#include "game/levelflow/LevelMap.h"
#include "game/levelflow/Tutorial.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyBalloon.h"
#include "game/opponents/EnemyCollider.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/ExploseObstance.h"
#include "game/opponents/HostageCollider.h"
#include "game/opponents/HostageController.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/ui/UIShopPanel.h"

namespace {

bool LiveEnemy(const engine::Collider2D& c) {
    const auto* box = c.gameObject().GetComponent<EnemyCollider>();
    const EnemyController* enemy = box ? box->GetEnemyController() : nullptr;
    return enemy && enemy->isAlive;
}

bool LiveHostage(const engine::Collider2D& c) {
    const auto* box = c.gameObject().GetComponent<HostageCollider>();
    return box && box->hostageController && box->hostageController->isAlive;
}

// A tank is worth shooting when its blast reaches an enemy and no hostage.
bool BlastPays(const ExploseObstance& tank) {
    // A live hostage in reach settles the answer at once, wherever it stands in the list; an enemy
    // is just noted, because a hostage may still follow.
    const engine::Vector3 p = tank.transform().position();
    bool enemy = false;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({p.x, p.y}, tank.radius, tank.targetMask)) {
        const std::string& tag = c->gameObject().tag;
        if (tag == "Hostage" && LiveHostage(*c)) return false;
        if (tag == "Enemy" && LiveEnemy(*c)) enemy = true;
    }
    return enemy;
}

engine::Vector2 Reflect(engine::Vector2 d, engine::Vector2 n) {
    // Mirrors d at a surface with normal n, which must have length 1. For d (0.6, -0.8) and n (0,
    // 1), k is -1.6 and the result is (0.6, 0.8).
    const float k = 2 * (d.x * n.x + d.y * n.y);
    return {d.x - k * n.x, d.y - k * n.y};
}

}  // namespace

bool AutoPlayer::ShotPays(engine::Vector2 start, engine::Vector2 direction) const {
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written as a negation so that a NaN length is turned away along with zero.
    if (!(len > 0)) return false;
    engine::Vector2 s = start, d{direction.x / len, direction.y / len};
    float left = shotLength;
    const engine::Camera* camera = engine::Camera::main();
    // Without a camera the view is made so large that the edge test below does not cut the shot
    // short.
    const engine::Rect view = camera ? camera->viewRect() : engine::Rect{-1e6f, -1e6f, 2e6f, 2e6f};
    bool pays = false;  // bullets fly on through enemies: the whole way counts
    const engine::Collider2D* lastMetal = nullptr;
    // The first leg is not a bounce, so maxBounces of 4 allows five legs. They share the one
    // length in `left`.
    for (int bounce = 0; bounce <= maxBounces && left > 0; ++bounce) {
        const std::vector<engine::RaycastHit2D>& hits = engine::Physics2D::RaycastAll(s, d, left);
        const engine::RaycastHit2D* wall = nullptr;
        for (const engine::RaycastHit2D& h : hits) {
            const std::string& tag = h.collider->gameObject().tag;
            // A leg starts on the metal it bounced off, so the cast can report that collider again
            // at about distance 0. The distance test still lets a farther part of the same
            // collider count.
            if (h.collider == lastMetal && h.distance < 1e-3f) continue;  // the surface it leaves
            // The early returns and the break at a wall rely on hits being sorted from near to
            // far.
            if (!view.Contains(h.point)) return pays;  // past the edge of the screen nobody sees
            if (tag == "DeactiveZone") return pays;  // the bullet is taken out there
            if (tag == "Hostage") {
                if (LiveHostage(*h.collider)) return false;
            } else if (tag == "Enemy") {
                if (LiveEnemy(*h.collider)) pays = true;
            } else if (tag == "Balloon") {
                const auto* balloon = h.collider->gameObject().GetComponent<EnemyBalloon>();
                if (balloon && balloon->enemyController && balloon->enemyController->isAlive) pays = true;
            } else if (tag == "Explose") {
                const auto* tank = h.collider->gameObject().GetComponent<ExploseObstance>();
                return pays || (tank && BlastPays(*tank));  // a player bullet ends in the blast
            } else if (tag == "DumbbellLock") {
                const auto* lock = h.collider->gameObject().GetComponent<DumbbellLock>();
                if (lock && lock->isLook) return true;  // the weight hangs over the enemy it is for
            } else if (!h.collider->isTrigger() && (tag == "Ground" || tag == "Metal")) {
                wall = &h;
                break;
            }
        }
        // Ground swallows the bullet, and with no wall the leg ran its full length. Past this line
        // the wall is metal.
        if (!wall || wall->collider->gameObject().tag == "Ground") return pays;
        left -= wall->distance;
        s = wall->point;
        d = Reflect(d, wall->normal);
        lastMetal = wall->collider;
    }
    return pays;
}

bool AutoPlayer::WantsToFire() const {
    const PlayerAimController* aim = PlayerAimController::instance.get();
    if (!aim || !aim->isAiming || !aim->drawAimLine || !aim->aimLineRenderer) return false;
    const engine::LineRenderer& line = *aim->aimLineRenderer;
    // One point gives no direction; two are the least the line needs.
    if (line.positionCount() < 2) return false;
    const engine::Vector3 a = line.GetPosition(0), b = line.GetPosition(1);
    const engine::Vector2 start{a.x, a.y}, d{b.x - a.x, b.y - a.y};
    // A shot at the edge of a figure is a gamble: the sweep a little either side must pay too.
    const float m = aimMargin * 0.017453292f, c = std::cos(m), s = std::sin(m);
    // The line itself, then the line turned by aimMargin to the left and to the right. At 1.5
    // degrees the outer two pass about 0.26 units aside of a target 10 units away. ShotPays
    // normalizes, so d can keep its length.
    return ShotPays(start, d) && ShotPays(start, {d.x * c - d.y * s, d.x * s + d.y * c}) &&
           ShotPays(start, {d.x * c + d.y * s, -d.x * s + d.y * c});
}

bool AutoPlayer::BulletInFlight() const {
    const IngredientManager* pool = IngredientManager::instance.get();
    if (!pool) return false;
    // The pool's entries are weak references, so a bullet may be gone; inactive ones are waiting
    // for reuse and do not count.
    for (const engine::Weak<Bullet>& b : pool->bullets)
        if (b && b->IsActive() && b->isPlayerBullet) return true;
    return false;
}

bool AutoPlayer::TutorialShowing() const {
    const GameplayController* flow = GameplayController::instance.get();
    const LevelMap* map = flow ? flow->GetLevelMap() : nullptr;
    if (!map) return false;
    for (const engine::Weak<ActionTrigger>& a : map->actionTriggers)
        if (a && a->tutorial && a->tutorial->isShowing) return true;
    return false;
}

// The shop waits for its back button; the bot taps it where it is drawn.
bool AutoPlayer::TapShopBack() {
    const UIShopPanel* shop = UIShopPanel::instance.get();
    // False lets Update go on to the tutorial and the shooting, as it also does when no usable
    // back button is found.
    if (!shop || !shop->gameObject().activeInHierarchy()) return false;
    buttons_.clear();
    shop->gameObject().GetComponentsInChildren(buttons_);
    for (engine::Button* button : buttons_) {
        if (button->gameObject().name.find("Back") == std::string::npos || !button->interactable) continue;
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!canvas) continue;
        const engine::Vector2 c = rect->worldRect().center();
        // A click needs a press and a release, so successive frames alternate between them until
        // the shop is closed.
        Touch(!pressed_, canvas->WorldToScreen({c.x, c.y, 0}));
        return true;
    }
    return false;
}

engine::Vector2 AutoPlayer::PlayScreenPoint() const {
    // Low in the middle of the screen, away from the HUD's buttons along the edges.
    const engine::Camera* camera = engine::Camera::main();
    const engine::Rect r = camera ? camera->pixelRect() : engine::Rect{0, 0, 1080, 1920};
    // With the fallback rectangle this is (540, 576).
    return {r.x + r.width * 0.5f, r.y + r.height * 0.3f};
}

void AutoPlayer::Touch(bool down, engine::Vector2 screen) {
    // Asking for the state the pointer is already in sends nothing, so Update can repeat its wish
    // each frame and `taps` counts real presses.
    if (down == pressed_) return;
    pressed_ = down;
    engine::Engine::Get().PushEvent(down ? engine::PlatformEvent::Down(screen) : engine::PlatformEvent::Up(screen));
    if (down) {
        ++taps;
        lastTap_ = engine::Time::time;
    }
}

void AutoPlayer::WatchForResult() {
    const PlayerController* hero = PlayerController::instance.get();
    const GameplayController* flow = GameplayController::instance.get();
    if (!hero || !flow) return;
    // The loss is tested first, so a dead hero or a killed hostage outweighs a level that is
    // completing. Until hero and flow both exist the result stays Playing.
    if (!hero->isAlive || hero->wasKillHostage)
        result = Result::Lost;
    else if (flow->isCompleting)
        result = Result::Won;
}

void AutoPlayer::Update() {
    if (result != Result::Playing) return;
    WatchForResult();
    if (result != Result::Playing) {
        // Lifts a finger that is still down, so that an automatic weapon is not held on after the
        // verdict.
        Touch(false, PlayScreenPoint());
        return;
    }
    if (TapShopBack()) return;
    const engine::Vector2 point = PlayScreenPoint();
    if (TutorialShowing()) {
        Touch(!pressed_, point);
        return;
    }
    if (!shoots) {
        Touch(false, point);
        return;
    }
    const PlayerFire* fire = PlayerController::instance ? PlayerController::instance->playerFire.get() : nullptr;
    // Without a PlayerFire the weapon is treated as one that fires a shot per tap.
    const bool autoGun = fire && fire->isAutoGun;
    // A player reacts to what the line has shown for more than one frame.
    const bool wants = WantsToFire();
    // The first paying frame only sets wanted_; the press can come on the second. One frame that
    // does not pay starts the count anew.
    const bool steady = wants && wanted_;
    wanted_ = wants;
    if (!steady) {
        Touch(false, point);
        return;
    }
    if (autoGun) {
        Touch(true, point);  // the weapon keeps firing while the finger stays down
        return;
    }
    // One tap per shot: up for a frame, then down again once the last shot had its chance.
    if (pressed_) {
        Touch(false, point);
        return;
    }
    // The gap matters just while a player bullet flies: after a press at 2.0 with tapGap 0.4, the
    // next comes at 2.4, or sooner if the bullet is gone. lastTap_ starts far in the past, so the
    // first tap does not wait.
    if (BulletInFlight() && engine::Time::time - lastTap_ < tapGap) return;
    Touch(true, point);
}
