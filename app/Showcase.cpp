/*
 * Builds a demo scene in code: a side-scrolling level strip with animated figures, weather and
 * effects, seen by a camera that tours its stops, under a touch interface. BuildShowcase loads the
 * art, creates the camera, sound and level, and builds the interface last, because its buttons and
 * captions hook onto the tour, the weather, the sound and the hero made before it. World and UI
 * are short-lived helpers that place sprites and widgets; what goes on moving afterwards is done
 * by the small components, which keep their own clocks and hold weak references to the objects
 * they drive. Components are added first and have their fields filled in right after, so the
 * building code relies on Start running later than that.
 */
#include "app/Showcase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/ShapeLibrary.h"
#include "game/presentation/BackgroundParallax.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace app {
namespace {

// The game's data and clips, as found at start (BuildShowcase).
std::filesystem::path showcaseData, showcaseAudio;

// Sorting orders of the world, back to front.
enum Order {
    // The gaps between the values are used: callers write kProps - 2, kProps + 2, kFigures + 1 or
    // kBackdrop + 6 to layer pieces within a band. Keep room around a value when adding a new one,
    // or such an offset lands in the neighbouring band.
    kSky = -100, kStars = -96, kMoon = -94, kCloudsFar = -90, kSkylineFar = -86, kHills = -83, kSkylineNear = -80,
    kCloudsNear = -76, kBackdrop = -50, kGround = 0, kProps = 10, kFigures = 20, kFront = 30, kEffects = 40, kWeather = 50,
};

// Where the camera stops along the strip (x), one stop per part of the level.
constexpr std::array<float, 6> kStations = {0, 7.4f, 15.2f, 23.2f, 31.2f, 39.0f};
// The camera size is half the height of the view: with 6 around y 0.36 the top edge is at 6.36,
// which the weather emitters count on to start above it.
constexpr float kCameraSize = 6.0f, kCameraY = 0.36f;
// The ground is laid between these two in pieces 4 wide, 14 of them from -8 to 48, so the distance
// should stay a multiple of 4.
constexpr float kStripLeft = -8, kStripRight = 48;

// ===================================================================== art

struct ArtFiles {
    std::shared_ptr<const ShapeLibrary> world, props, sky, effects, icons;
    std::shared_ptr<const AttachmentSet> weapons;
};

// Looks up a drawing by name and turns both a library that did not load and an unknown name into
// the same empty list, so missing art gives an empty sprite instead of a crash. The result is a
// reference into the library or to the shared static, and callers that want one shape must check
// empty() before front().
const std::vector<VectorShape>& Shapes(const std::shared_ptr<const ShapeLibrary>& lib, std::string_view name) {
    static const std::vector<VectorShape> none;
    if (!lib) return none;
    const auto* shapes = lib->Get(name);
    return shapes ? *shapes : none;
}

// The sprite gets its own copy of the shapes, so changing them later, as BalloonRig does with its
// strings, leaves the library alone. Position and scale are local to the parent; with no parent
// they are world values.
SpriteRenderer* MakeSprite(const std::vector<VectorShape>& shapes, Vector2 position, int order, Transform* parent = nullptr,
                       float scale = 1, const char* name = "Sprite") {
    GameObject* go = CreateGameObject(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->shapes = shapes;
    sprite->sortingOrder = order;
    return sprite;
}

// Shapes drawn anywhere (a weapon around its grip) as an interface sprite: moved so that their box is
// centred on the origin, the box as its size.
std::shared_ptr<Sprite> UISprite(std::vector<VectorShape> shapes) {
    // The shapes come in by value, so the library's originals keep their place around the grip. A
    // box from 0 to 0.8 in x has its centre at 0.4, and after the shift it runs from -0.4 to 0.4.
    const Rect box = ShapeLibrary::BoundsOf(shapes);
    const Vector2 c = box.center();
    for (VectorShape& s : shapes) {
        // Both the centre and the points move, since a shape may be described by either; moving
        // one alone would pull the parts of a drawing asunder.
        s.center = s.center - c;
        for (Vector2& p : s.points) p = p - c;
    }
    // The lower limit of 0.01 keeps the sprite's size above zero for an empty or flat drawing, so
    // later scaling to that size has no zero to divide by.
    return Sprite::FromShapes(std::move(shapes), {std::max(box.width, 0.01f), std::max(box.height, 0.01f)});
}

// ===================================================================== world behaviours

// Moves the camera from stop to stop: holds, then glides on with an ease; shakes on request.
class CameraTour : public Component {
public:
    // The first hold applies to the opening stop on the first lap; when the tour comes round to it
    // again, the ordinary hold counts.
    float firstHold = 6.5f, hold = 4.0f, glide = 1.6f;

    // Just raises a flag for the next Update, which clears it whether it was used or not. A call
    // during a glide is therefore dropped and does not queue a second move.
    void Next() { skip_ = true; }
    // A new shake replaces one that is still running, both its strength and its time.
    void Shake(float magnitude, float seconds) {
        shake_ = magnitude;
        shakeLeft_ = shakeTime_ = seconds;
    }
    void Update() override {
        time_ += Time::deltaTime;
        const float holdFor = station_ == 0 && laps_ == 0 ? firstHold : hold;
        // The clock serves both phases, so it restarts when a glide begins and again when it ends.
        if (!gliding_ && (time_ >= holdFor || skip_)) {
            gliding_ = true;
            time_ = 0;
        }
        skip_ = false;
        // The last stop leads back to the first, so the sixth glide runs the whole strip from 39
        // to 0 in the same time as the short ones.
        const int next = (station_ + 1) % static_cast<int>(kStations.size());
        float x = kStations[station_];
        if (gliding_) {
            // The smoothstep curve starts and ends with no speed. A quarter of the way through in
            // time, ease is 0.0625 * 2.5 = 0.156, so the first glide of 7.4 units has covered
            // about 1.16; at half time it is exactly 0.5. The min keeps a long last frame from
            // overshooting the stop.
            const float t = std::min(1.f, time_ / glide), ease = t * t * (3 - 2 * t);
            x = kStations[station_] + (kStations[next] - kStations[station_]) * ease;
            // At this point x already equals the next stop's position, so changing station here
            // causes no jump in the next frame.
            if (t >= 1) {
                gliding_ = false;
                time_ = 0;
                station_ = next;
                if (station_ == 0) ++laps_;
            }
        }
        Vector2 offset{};
        if (shakeLeft_ > 0) {
            shakeLeft_ -= Time::deltaTime;
            // The strength fades linearly: a shake of 0.25 for 0.3 s has 0.125 left after 0.15 s.
            // The max is needed because the subtraction above can take the remaining time below
            // zero in the last frame.
            const float k = shake_ * std::max(0.f, shakeLeft_ / shakeTime_);
            offset = {Random::Range(-k, k), Random::Range(-k, k)};
        }
        // The position is worked out afresh from the stops in each frame and the offset is added
        // on top, so shaking does not make the camera drift.
        transform().SetPosition({x + offset.x, kCameraY + offset.y, -10});
    }

private:
    float time_ = 0, shake_ = 0, shakeLeft_ = 0, shakeTime_ = 1;
    int station_ = 0, laps_ = 0;
    bool gliding_ = false, skip_ = false;
};

// Scrolls the waterfall's streaks down one period and round again.
class Scroller : public Component {
public:
    // The jump back is invisible provided `period` equals the distance at which the drawing
    // repeats, in the units of the parent, so after the sprite's own scale. `top` must be the
    // sprite's resting height, because Update replaces y with a value counted from it.
    float speed = 1.2f, period = 0.5f, top = 0;
    void Update() override {
        // At 1 s with the default values the distance is 1.2, which leaves 0.2 after two full
        // periods of 0.5, so the sprite sits 0.2 below `top`.
        const float offset = std::fmod(Time::time * speed, period);
        const Vector3 p = transform().localPosition();
        transform().SetLocalPosition({p.x, top - offset, p.z});
    }
};

// A coin that spins (its width follows a cosine) and bobs.
class Spinner : public Component {
public:
    float speed = 4, phase = 0, bob = 0.08f;
    // The bob is measured from this resting place, so the coin must be positioned before Start; a
    // later move from outside is overwritten by Update.
    void Start() override { base_ = transform().localPosition(); }
    void Update() override {
        const float t = Time::time * speed + phase;
        // The absolute value keeps the coin from being mirrored on its back half, and the floor of
        // 0.08 leaves a thin edge where the cosine passes zero. The result replaces the whole
        // local scale, so a scale given at creation does not last.
        const float w = std::max(0.08f, std::fabs(std::cos(t)));
        transform().SetLocalScale({w, 1, 1});
        transform().SetLocalPosition({base_.x, base_.y + bob * std::sin(t * 0.5f), base_.z});
    }

private:
    Vector3 base_{};
};

// Lights that now and then flicker off and on, as a bad bulb does.
class Flicker : public Component {
public:
    // Start stores one base colour per light and Update pairs the two lists by index, so the list
    // must be complete, with living sprites, before Start and keep its order afterwards.
    std::vector<Weak<SpriteRenderer>> lights;

    void Start() override {
        for (const auto& l : lights)
            if (SpriteRenderer* s = l.get()) base_.push_back(s->color);
        next_ = Random::Range(1.5f, 4.f);
    }
    void Update() override {
        time_ += Time::deltaTime;
        float k = 1;
        if (time_ >= next_) {
            const float t = time_ - next_;
            static constexpr float kPattern[] = {0.2f, 1, 0.1f, 0.8f, 0.3f, 1};
            // Each of the six steps lasts 0.06 s, so a flicker takes 0.36 s. At 0.13 s the step is
            // 2 and the lights are at a tenth of their alpha.
            const int step = static_cast<int>(t / 0.06f);
            if (step >= 6) {
                // Here k is still 1, so the frame that ends a flicker also brings the lights back
                // to full and picks the next pause from the current time.
                next_ = time_ + Random::Range(2.5f, 6.f);
            } else {
                k = kPattern[step];
            }
        }
        // The alpha is scaled from the stored colour and not from the current one, otherwise the
        // dim steps would multiply up and the lights would fade away.
        for (size_t i = 0; i < lights.size() && i < base_.size(); ++i)
            if (SpriteRenderer* s = lights[i].get()) s->color = base_[i].WithAlpha(base_[i].a * k);
    }

private:
    std::vector<Color> base_;
    float time_ = 0, next_ = 2;
};

// Switches between two looks (a checkpoint booth dark and lit) every `period` seconds.
class Toggler : public Component {
public:
    Weak<GameObject> off, on;
    float period = 2.5f;
    void Update() override {
        time_ += Time::deltaTime;
        // A full cycle is two periods, dark first: with 2.5 s the result is false from 0 to 2.5
        // and true from 2.5 to 5.
        const bool lit = std::fmod(time_, 2 * period) >= period;
        // The comparison with the current state limits SetActive to the frames where something
        // changes.
        if (GameObject* o = off.get(); o && o->activeSelf() == lit) o->SetActive(!lit);
        if (GameObject* o = on.get(); o && o->activeSelf() != lit) o->SetActive(lit);
    }

private:
    float time_ = 0;
};

// One of the figures: it plays its moves one after another and changes skin (and weapon) each round.
class FigureShow : public Component {
public:
    // One entry of a figure's round. The names are plain pointers that are kept for the life of
    // the component, so give string literals or text that lives as long. `seconds` is the time
    // until the next move starts, whatever the length of the animation.
    struct Move {
        const char* name;
        float seconds;
        bool loop = true;
        bool upperBody = false;  // on track 1 over idle (shooting, reloading)
        const char* then = nullptr;  // queued after a move that does not loop (a death's landing)
    };
    std::vector<Move> moves;
    std::vector<std::string> skins;
    // Picked by the skin's index modulo this list's size, so a list as long as `skins` gives each
    // skin a fixed weapon; with another length the pairs shift from lap to lap.
    std::vector<std::string> weapons;  // one per skin round, from the weapon set
    // Shared ownership matters here: weapon_ is a bare pointer into this set and would dangle if
    // the set were released first.
    std::shared_ptr<const AttachmentSet> weaponSet;
    Weak<SpriteRenderer> muzzleFlash;
    // Raised by both Wear and Begin, so a new round, which changes skin and move together, raises
    // it twice. A listener should just read the current names and be cheap to repeat.
    Event<void(FigureShow&)> onChanged;

    // Dereferenced without a check: the SkeletonAnimation must sit on the same object, which
    // World::Figure sees to by adding it before this component.
    SkeletonAnimation& figure() const { return *GetComponent<SkeletonAnimation>(); }
    // Returns a reference, which is why the case without skins hands out a member string and not a
    // temporary.
    const std::string& skinName() const { return skins.empty() ? empty_ : skins[static_cast<size_t>(skin_) % skins.size()]; }
    const char* moveName() const { return moves.empty() ? "" : moves[static_cast<size_t>(move_)].name; }
    // Called at the end of a round and also by a button of the interface. It changes the looks in
    // mid-move, without restarting the move or its clock.
    void NextSkin() {
        if (skins.empty()) return;
        skin_ = (skin_ + 1) % static_cast<int>(skins.size());
        Wear();
    }
    // Plays `name` once now and holds it for `seconds`; then the round goes on where it was.
    void Play(const char* name, float seconds) {
        // Track 1 is cleared first, or an upper-body move in progress would go on covering the
        // arms of the played animation.
        figure().state().ClearTrack(1);
        figure().state().SetAnimation(0, name, false);
        // While this runs, Update leaves the round's clock alone; when it ends, Begin starts the
        // interrupted move from its beginning. A value of zero or less gives no such restart, as
        // Update looks for a positive hold.
        hold_ = seconds;
    }

    // Skin and weapon come before the first move, and the hook before both, so the first animated
    // frame already shows the right weapon. `moves` must have an entry by now, because Begin reads
    // the current one straight away.
    void Start() override {
        // Runs after each update of the skeleton, since the weapon has to be put back into slots
        // that Wear resets and the flash must follow the hand.
        figure().onUpdated.Add([this](SkeletonAnimation& f) { HoldWeapon(f); });
        Wear();
        Begin();
    }
    void Update() override {
        if (moves.empty()) return;
        // Handled ahead of the hold below, so that a muzzle flash still goes out on time when Play
        // interrupts a shot.
        if (flash_ > 0 && (flash_ -= Time::deltaTime) <= 0)
            if (SpriteRenderer* m = muzzleFlash.get()) m->SetEnabled(false);
        if (hold_ > 0) {
            if ((hold_ -= Time::deltaTime) <= 0) Begin();
            return;
        }
        time_ += Time::deltaTime;
        if (time_ < moves[static_cast<size_t>(move_)].seconds) return;
        move_ = (move_ + 1) % static_cast<int>(moves.size());
        // Index 0 after the increment means that the round is complete. The skin is changed before
        // Begin, so the first move of the new round starts in the new looks. With a single move
        // this happens each time it runs out.
        if (move_ == 0) NextSkin();
        Begin();
    }

private:
    void Wear() {
        SkeletonAnimation& f = figure();
        if (!skins.empty()) f.skeleton().SetSkin(skinName());
        // Comes after the skin is set, so that the slots pick their setup attachments from the new
        // skin and nothing of the old one is left on the figure.
        f.skeleton().SetSlotsToSetupPose();
        // Reset first, so a figure without a weapon set or weapon list ends with null, which
        // HoldWeapon takes to mean that the slots are to be left alone.
        weapon_ = nullptr;
        if (weaponSet && !weapons.empty()) weapon_ = weaponSet->Find(weapons[static_cast<size_t>(skin_) % weapons.size()]);
        onChanged.Invoke(*this);
    }
    // Starts the current move from its beginning; called at Start, at each change of move and
    // after a hold set by Play.
    void Begin() {
        time_ = 0;
        const Move& m = moves[static_cast<size_t>(move_)];
        AnimationState& state = figure().state();
        if (m.upperBody) {
            // The legs need a base under an upper-body move. Idle is started when something else,
            // or nothing, is on track 0; if it is already running it is left to go on, which
            // avoids a visible restart with each shot.
            if (!state.GetCurrent(0) || state.GetCurrent(0)->animationName() != "idle") state.SetAnimation(0, "idle", true);
            state.SetAnimation(1, m.name, m.loop);
            if (std::string_view(m.name) == "shoot") Flash();
        } else {
            // A whole-body move owns the figure, so the arms' track is emptied or the last shot or
            // reload would stay on top of it.
            state.ClearTrack(1);
            // A short cross-fade of 0.15 s hides the cut between two poses.
            if (TrackEntry* e = state.SetAnimation(0, m.name, m.loop)) e->mixDuration = 0.15f;
            // Queued behind the first animation and not looped, so a death in the air passes into
            // its landing while the same move's time is running.
            if (m.then) state.AddAnimation(0, m.then, false);
        }
        onChanged.Invoke(*this);
    }
    void Flash() {
        SpriteRenderer* m = muzzleFlash.get();
        if (!m) return;
        m->SetEnabled(true);
        // Update counts this down and switches the sprite off again after a tenth of a second.
        // Figures without a flash sprite leave at the check above.
        flash_ = 0.1f;
    }
    // Puts the weapon into both hands' slots where the skeleton has them, then carries the flash
    // to the muzzle. The flash is placed even while it is disabled, so it is in the right spot the
    // moment Flash enables it.
    void HoldWeapon(SkeletonAnimation& f) {
        if (weapon_) {
            if (Slot* s = f.skeleton().FindSlot("gun")) s->SetAttachment(weapon_);
            if (Slot* s = f.skeleton().FindSlot("gun2")) s->SetAttachment(weapon_);
        }
        // The flash sits at the muzzle of the front hand's gun.
        if (SpriteRenderer* m = muzzleFlash.get()) {
            if (Bone* gun = f.skeleton().FindBone("gun")) {
                const Transform::Affine w = f.BoneToWorld(*gun);
                // The distance from the grip to the muzzle in the bone's own units; 0.3 stands in
                // when the figure has no weapon from a set.
                const float reach = weapon_ ? Reach(*weapon_) : 0.3f;
                const Vector2 tip = w.Apply({reach, 0.05f});
                m->transform().SetPosition({tip.x, tip.y, 0});
                // The angle comes from the transformed axis, so the negative x scale of a figure
                // facing left is included: an axis pointing to (-1, 0) gives 180 degrees.
                m->transform().SetRotation(std::atan2(w.b, w.a) * kRad2Deg);  // along the barrel, mirrored or not
            }
        }
    }
    // The right edge of the weapon's box, since weapons are drawn around the grip and point along
    // x. A box starting at -0.1 with a width of 0.6 reaches 0.5; the floor of 0.2 keeps the flash
    // clear of the hand for tiny or empty drawings.
    static float Reach(const Attachment& a) {
        const Rect r = ShapeLibrary::BoundsOf(a.shapes);
        return std::max(0.2f, r.x + r.width);
    }

    std::string empty_;
    // Not owned; points into weaponSet and is looked up again with each change of skin.
    const Attachment* weapon_ = nullptr;
    int move_ = 0, skin_ = 0;
    float time_ = 0, flash_ = 0, hold_ = 0;
};

// Balloons holding up a figure: their strings meet at its raised hand.
class BalloonRig : public Component {
public:
    Weak<SkeletonAnimation> figure;
    std::vector<Weak<GameObject>> balloons;
    // `balloons`, `offsets` and the shapes of `strings` belong together by index; the loop stops
    // at the shortest of the three.
    std::vector<Vector2> offsets;  // knot positions from the hand
    Weak<SpriteRenderer> strings;  // one polyline per balloon, world units

    // Done in the late pass, so that the hand is read after the figure's animation has moved it;
    // otherwise the strings would trail a frame behind.
    void LateUpdate() override {
        SkeletonAnimation* f = figure.get();
        SpriteRenderer* s = strings.get();
        if (!f || !s) return;
        const Vector2 hand = f->BoneWorldPosition("handB");
        for (size_t i = 0; i < balloons.size() && i < offsets.size() && i < s->shapes.size(); ++i) {
            // The phase differs by 2.1 per balloon, so the three do not rise and sink together.
            const float bob = 0.06f * std::sin(Time::time * 1.7f + static_cast<float>(i) * 2.1f);
            const Vector2 knot = hand + offsets[i] + Vector2{0, bob};
            if (GameObject* b = balloons[i].get()) {
                b->transform().SetPosition({knot.x, knot.y, 0});
                // Balloons lean away from the middle: an offset of -0.34 turns one by about 4
                // degrees to the left, 0.38 by about 4.6 to the right, and the bob adds up to 1.8
                // either way.
                b->transform().SetLocalRotation(-offsets[i].x * 12 + bob * 30);
            }
            // Writes into the sprite's own shapes. Each line must already have three points, knot,
            // middle and hand, because they are assigned by index and not added.
            std::vector<Vector2>& pts = s->shapes[i].points;
            pts[0] = knot;
            // The middle point swings sideways by up to 0.05, which bends the string a little
            // while both ends stay tied.
            pts[1] = hand + (knot - hand) * 0.5f + Vector2{0.05f * std::sin(Time::time * 2 + static_cast<float>(i)), 0};
            pts[2] = hand;
        }
    }
};

// An explosive tank that goes up now and then: fire, smoke, a shaken camera, and back again later.
class TankBlast : public Component {
public:
    Weak<GameObject> tank, puff;
    std::vector<Weak<ParticleSystem>> bursts;
    Weak<CameraTour> tour;
    // Seconds until the first blast, from one blast to the next, and how long the tank stays away.
    // `away` must be shorter than `period`, or the tank would not come back between blasts.
    float first = 6.0f, period = 9, away = 3;

    void Update() override {
        time_ += Time::deltaTime;
        const float t = time_ - first;
        // Time since the latest blast, or -1 before the first. With the defaults, 20 s is 14 s
        // after the first blast, and 14 modulo 9 gives 5, so the tank has been back for 2 s.
        const float phase = t < 0 ? -1 : std::fmod(t, period);
        const bool gone = phase >= 0 && phase < away;
        // True just in the frame where the tank's state disagrees with the wanted one, so the
        // particles and the shake below are fired once per blast and not for as long as the tank
        // is gone.
        if (GameObject* g = tank.get(); g && g->activeSelf() == gone) {
            g->SetActive(!gone);
            if (gone) {
                for (const auto& b : bursts)
                    if (ParticleSystem* p = b.get()) p->Emit(p->burstCount);
                if (CameraTour* c = tour.get()) c->Shake(0.25f, 0.3f);
            }
        }
        if (GameObject* p = puff.get()) {
            const bool show = phase >= 0 && phase < 0.45f;
            if (p->activeSelf() != show) p->SetActive(show);
            if (show) {
                // The puff grows from 0.4 to 1.3, fast at first because of the root, and fades
                // slowly at first because of the square. At a quarter of its 0.45 s it is already
                // 0.85 in size with 94 per cent of its alpha.
                const float k = phase / 0.45f, s = 0.4f + 0.9f * std::sqrt(k);
                p->transform().SetLocalScale({s, s, 1});
                if (auto* r = p->GetComponent<SpriteRenderer>()) r->color = Color::White().WithAlpha(1 - k * k);
            }
        }
    }

private:
    float time_ = 0;
};

// A weight on a chain held by a padlock over an enemy: the lock opens, the weight drops and flattens
// him, then everything is hung up again.
class WeightDrop : public Component {
public:
    Weak<GameObject> lockClosed, lockOpen, lowerChain;
    Weak<GameObject> weight;
    Weak<FigureShow> victim;
    Weak<CameraTour> tour;
    // Heights are local y of the weight; the times are how long it hangs and how long it lies.
    // hangY should match where the weight is first placed, as it is put there after each drop.
    float hangY = 2.9f, landY = 1.05f, holdLocked = 3.5f, restAfter = 2.5f;

    void Update() override {
        GameObject* weightObject = weight.get();
        if (!weightObject) return;
        Transform* w = &weightObject->transform();
        time_ += Time::deltaTime;
        switch (stage_) {
            case Stage::Locked:
                if (time_ < holdLocked) return;
                Show(false);
                stage_ = Stage::Falling;
                velocity_ = 0;
                break;
            case Stage::Falling: {
                // The speed is raised before it is used, so it falls from the first frame on. At
                // 14 units per second squared the drop of 2.5 units set up in BuildYard takes
                // about 0.6 s.
                velocity_ += 14 * Time::deltaTime;
                Vector3 p = w->localPosition();
                p.y -= velocity_ * Time::deltaTime;
                // Clamped to the landing height, since a frame's step can carry the weight past
                // it.
                if (p.y <= landY) {
                    p.y = landY;
                    stage_ = Stage::Landed;
                    time_ = 0;
                    // The victim is held 0.3 s longer than the weight rests, so he is still down
                    // when it is hung up again and gets up afterwards, with his interrupted move
                    // started anew.
                    if (FigureShow* v = victim.get()) v->Play("n7_pose02_die3", restAfter + 0.3f);
                    if (CameraTour* c = tour.get()) c->Shake(0.12f, 0.15f);
                }
                w->SetLocalPosition(p);
                break;
            }
            case Stage::Landed:
                if (time_ < restAfter) return;
                w->SetLocalPosition({w->localPosition().x, hangY, 0});
                Show(true);
                stage_ = Stage::Locked;
                time_ = 0;
                break;
        }
    }

private:
    enum class Stage { Locked, Falling, Landed };
    // Keeps the three pieces consistent: closed lock and lower chain are shown together, the open
    // lock in their place. BuildYard must set up the same state as Show(true), because the first
    // stage does not call it.
    void Show(bool locked) {
        if (GameObject* g = lockClosed.get()) g->SetActive(locked);
        if (GameObject* g = lockOpen.get()) g->SetActive(!locked);
        if (GameObject* g = lowerChain.get()) g->SetActive(locked);
    }
    Stage stage_ = Stage::Locked;
    float time_ = 0, velocity_ = 0;
};

// The weather behind the level: one effect shown at a time, in the order Moon, Rain, Snow.
class Weather : public Component {
public:
    // The index is the identity of an effect: the order must match kNames, which the interface
    // uses for its label.
    std::vector<Weak<GameObject>> effects;
    // Zero or less turns the automatic change off and leaves it to Next.
    float autoSeconds = 16;
    Event<void(int)> onChanged;
    static constexpr const char* kNames[] = {"MOON", "RAIN", "SNOW"};

    int current() const { return current_; }
    // The max avoids a modulo by zero when there are no effects.
    void Next() { ActiveEffect((current_ + 1) % static_cast<int>(std::max<size_t>(1, effects.size()))); }
    void ActiveEffect(int which) {
        current_ = which;
        // A change made by hand also restarts the clock, so the chosen weather gets its full time.
        time_ = 0;
        for (size_t i = 0; i < effects.size(); ++i)
            if (GameObject* g = effects[i].get()) g->SetActive(static_cast<int>(i) == which);
        // Weather that was already falling when the player looked: the emitters go to the camera first.
        if (which >= 0 && static_cast<size_t>(which) < effects.size())
            if (GameObject* g = effects[static_cast<size_t>(which)].get()) {
                std::vector<BackgroundParallax*> layers;
                g->GetComponentsInChildren(layers);
                // The order matters: the emitters are parallax layers themselves, and simulating
                // before they are placed would leave the drops where the camera was when this
                // effect was last shown.
                for (BackgroundParallax* l : layers) l->Place();
                std::vector<ParticleSystem*> systems;
                g->GetComponentsInChildren(systems);
                // Forty steps of 0.1 s run 4 s ahead. Rain lives at most 1.1 s and is in full flow
                // by then; each snow emitter has released about 56 flakes, which have sunk 3.6 to
                // 6.4 units.
                for (ParticleSystem* p : systems)
                    for (int i = 0; i < 40; ++i) p->Simulate(0.1f);
            }
        onChanged.Invoke(which);
    }

    // Goes through the same path as a later change, which hides the other effects, fills the sky
    // with drops and gives the listeners their first value.
    void Start() override { ActiveEffect(current_); }
    void Update() override {
        time_ += Time::deltaTime;
        if (autoSeconds > 0 && time_ >= autoSeconds) Next();
    }

private:
    int current_ = 0;
    float time_ = 0;
};

// The music and the clicks, through the app's AudioSystem (silent without one).
class ShowcaseSound : public Component {
public:
    // Reads the audio folder from the file-level variable, so BuildShowcase must set that before
    // adding this component. Missing files are not an error: the clip stays null, one warning is
    // logged and the rest of the showcase works.
    void Awake() override {
        const std::filesystem::path folder = showcaseAudio;
        music_ = gameObject().AddComponent<AudioSource>();
        music_->group = "MusicBG";
        music_->loop = true;
        music_->volume = 0.7f;
        sfx_ = gameObject().AddComponent<AudioSource>();
        sfx_->group = "SFX2D";
        if (std::filesystem::exists(folder / "Background.wav")) music_->clip = AudioClip::Load(folder / "Background.wav");
        if (std::filesystem::exists(folder / "ButtonClick.wav")) click_ = AudioClip::Load(folder / "ButtonClick.wav");
        if (!music_->clip || !click_) Log::Warning("Showcase: no clips in " + folder.string() + " (build korvane_audio_assets)");
    }
    void Start() override { music_->Play(); }

    void Click() {
        if (click_) sfx_->PlayOneShot(click_, 0.9f);
    }
    // 0..1 of the music's loudness, as the slider shows it.
    void SetMusicLevel(float level) {
        if (AudioSystem* a = AudioSystem::current())
            a->mixer().SetFloat("MusicBGVolume", level <= 0.001f ? AudioMixer::kSilentDb : 20 * std::log10(level));
    }
    void SetMuted(bool muted) {
        // Works on the master volume and not on the music's, so the level chosen with the slider
        // is still there after unmuting.
        if (AudioSystem* a = AudioSystem::current()) a->mixer().SetFloat("MasterVolume", muted ? AudioMixer::kSilentDb : 0);
    }

private:
    AudioSource* music_ = nullptr;
    AudioSource* sfx_ = nullptr;
    std::shared_ptr<AudioClip> click_;
};

// ===================================================================== the level strip

struct World {
    // A reference to the set that is local to BuildShowcase, so a World must not outlive the
    // building. Components that need art later keep a copy or a shared pointer of their own.
    const ArtFiles& art;
    Transform* root;
    CameraTour* tour;

    SpriteRenderer* Put(const std::shared_ptr<const ShapeLibrary>& lib, std::string_view name, Vector2 at, int order,
                        float scale = 1, Transform* parent = nullptr) {
        return MakeSprite(Shapes(lib, name), at, order, parent ? parent : root, scale, std::string(name).c_str());
    }
    // Solid and Prop differ in the library they search and in their default order: terrain pieces
    // lie at ground level in the stack, props above them. Many calls pass an order to stack pieces
    // within one spot.
    SpriteRenderer* Solid(std::string_view n, Vector2 at, int order = kGround, float scale = 1) {
        return Put(art.world, n, at, order, scale);
    }
    SpriteRenderer* Prop(std::string_view n, Vector2 at, int order = kProps, float scale = 1) {
        return Put(art.props, n, at, order, scale);
    }

    // A figure standing at `at`, facing left when `left`, with its blob shadow under its feet unless it
    // floats.
    FigureShow* Figure(const char* file, Vector2 at, bool left, float scale = 1, bool shadow = true) {
        GameObject* go = CreateGameObject(file, root);
        go->transform().SetLocalPosition(at);
        // Facing left is a negative x scale, so the skeletons are expected to be drawn facing
        // right.
        go->transform().SetLocalScale({left ? -scale : scale, scale, 1});
        auto* anim = go->AddComponent<SkeletonAnimation>(showcaseData / "skeletons" / (std::string(file) + ".json"));
        anim->sortingOrder = kFigures;
        anim->skeleton().color = Color(0.93f, 0.94f, 1.0f);  // a touch of moonlight
        // The shadow is a sibling of the figure and not its child, so it stays on the ground
        // whatever the figure does.
        if (shadow) Prop("shadow_blob", {at.x, at.y + 0.01f}, kProps - 1, scale);
        // Added after the skeleton, which FigureShow fetches from the same object. The caller has
        // to fill in `moves`, and skins if wanted, before Start.
        return go->AddComponent<FigureShow>();
    }
};

// Builds one group of layers per weather under a common parent and hands the groups to Weather,
// which shows one of them. A layer's factor says how closely it keeps to the camera: 1 for the
// skies and emitters that travel with it, less for scenery that is meant to look nearer.
void BuildBackdrop(World& w, Weather& weather) {
    const ArtFiles& art = w.art;
    GameObject* effects = CreateGameObject("BGEffects", w.root);
    auto layer = [&](Transform* parent, std::string_view name, float factor, float y, int order, float base = 0, float wrap = 0,
                     float drift = 0, float scale = 1) {
        SpriteRenderer* s = MakeSprite(Shapes(art.sky, name), {0, y}, order, parent, scale, std::string(name).c_str());
        auto* p = s->gameObject().AddComponent<BackgroundParallax>();
        p->factor = factor, p->base = base, p->wrap = wrap, p->drift = drift, p->y = y;
        return s;
    };
    // Two copies stand 24 apart and wrap at 48, twice that distance. If the spacing or the number
    // of copies changes, the wrap has to change with it, or gaps or overlaps appear on a long
    // strip.
    auto strips = [&](Transform* parent, std::string_view name, float factor, float y, int order) {
        for (int i = 0; i < 2; ++i) layer(parent, name, factor, y, order, 24.f * static_cast<float>(i), 48);
    };
    // Moon: a clear night with stars and thin clouds.
    GameObject* moon = CreateGameObject("Moon", &effects->transform());
    // The sky has factor 1 and the camera's own height, so it fills the view at all stops.
    layer(&moon->transform(), "sky_night", 1, kCameraY, kSky);
    layer(&moon->transform(), "stars", 0.97f, 0.4f, kStars);
    layer(&moon->transform(), "moon", 0.98f, 4.5f, kMoon, 2.2f, 0, 0, 0.75f);
    layer(&moon->transform(), "cloud_1", 0.9f, 3.2f, kCloudsFar, -2, 22, 0.25f, 0.8f)->color = Color::White().WithAlpha(0.8f);
    layer(&moon->transform(), "cloud_0", 0.85f, 4.6f, kCloudsFar, 6, 22, 0.35f, 0.9f)->color = Color::White().WithAlpha(0.85f);
    layer(&moon->transform(), "cloud_2", 0.8f, 2.5f, kCloudsNear, 12, 22, 0.45f, 0.7f);
    strips(&moon->transform(), "hills_far", 0.75f, -0.2f, kHills);
    // Rain: a storm sky, heavy clouds, drops.
    GameObject* rain = CreateGameObject("Rain", &effects->transform());
    layer(&rain->transform(), "sky_rain", 1, kCameraY, kSky);
    layer(&rain->transform(), "cloud_storm", 0.9f, 4.6f, kCloudsFar, -3, 24, 0.5f);
    layer(&rain->transform(), "cloud_storm", 0.85f, 3.6f, kCloudsFar, 9, 24, 0.6f, 0.8f)->color = Color(0.85f, 0.88f, 0.95f);
    layer(&rain->transform(), "cloud_1", 0.8f, 5.4f, kCloudsNear, 4, 24, 0.8f)->color = Color(0.6f, 0.62f, 0.7f);
    strips(&rain->transform(), "hills_far", 0.75f, -0.2f, kHills);
    // Snow: a cold sky over snowy peaks, flakes.
    GameObject* snow = CreateGameObject("Snow", &effects->transform());
    layer(&snow->transform(), "sky_snow", 1, kCameraY, kSky);
    layer(&snow->transform(), "cloud_snow", 0.9f, 4.8f, kCloudsFar, 0, 24, 0.2f);
    layer(&snow->transform(), "cloud_snow", 0.85f, 3.4f, kCloudsFar, 10, 24, 0.3f, 0.7f)->color = Color::White().WithAlpha(0.85f);
    strips(&snow->transform(), "mountains_snow", 0.8f, -0.3f, kHills);

    // The skylines stand in every weather.
    strips(w.root, "city_far", 0.7f, -0.1f, kSkylineFar);
    strips(w.root, "city_near", 0.55f, -0.4f, kSkylineNear);

    // Falling weather: emitters above the view that move with the camera.
    auto emitter = [&](Transform* parent, std::string_view shape, float x, bool isRain) {
        GameObject* go = CreateGameObject(isRain ? "RainEmitter" : "SnowEmitter", parent);
        auto* follow = go->AddComponent<BackgroundParallax>();
        // 2.6 above the view's top edge, at 8.96, so that drops and flakes are not seen coming
        // into being. `base` spreads the emitters across the view.
        follow->factor = 1, follow->base = x, follow->y = kCameraY + kCameraSize + 2.6f;
        // The counts leave room for the particles alive at once: 70 a second for up to 1.1 s makes
        // 77 for rain, 14 a second for up to 11 s makes 154 for snow. Raise them along with the
        // rate or the lifetime.
        auto* p = go->AddComponent<ParticleSystem>(isRain ? 220 : 160);
        const auto& shapes = Shapes(art.sky, shape);
        if (!shapes.empty()) p->shape = shapes.front();
        p->looping = true;
        p->sortingOrder = kWeather;
        p->emitRadius = 2.4f;
        if (isRain) {
            p->emissionRate = 70, p->startLifetime = FloatRange(0.9f, 1.1f), p->startSpeed = FloatRange(15, 18);
            // -90 would be straight down; the rain slants 8 degrees to the left and the drops are
            // turned by the same 8 degrees, so that they lie along their path.
            p->directionAngle = -98, p->startSize = FloatRange(0.35f, 0.55f), p->startRotation = FloatRange(-8);
        } else {
            p->emissionRate = 14, p->startLifetime = FloatRange(9, 11), p->startSpeed = FloatRange(0.9f, 1.6f);
            p->directionAngle = -95, p->spreadAngle = 40, p->startSize = FloatRange(0.1f, 0.2f);
        }
        return p;
    };
    // Emitters 4 apart with a radius of 2.4 overlap slightly and together cover x from -6.4 to 6.4
    // around the camera.
    for (float x : {-4.f, 0.f, 4.f}) {
        emitter(&rain->transform(), "raindrop", x, true);
        emitter(&snow->transform(), "snowflake", x, false);
    }
    // The order must agree with Weather::kNames.
    weather.effects = {moon, rain, snow};
}

void BuildGround(World& w) {
    // Strips 4 wide, edge to edge; concrete round the checkpoint, steel under the props yard.
    for (float x = kStripLeft; x < kStripRight; x += 4) {
        const char* kind = x >= 12 && x < 20 ? "ground_concrete" : x >= 4 && x < 8 ? "ground_metal" : "ground_grass";
        w.Solid(kind, {x + 2, 0});
    }
}

// The first stop, the busiest: what the screenshot shows.
FigureShow* BuildStart(World& w) {
    // A street lamp over the hero, a tank among the enemies, one enemy held up by balloons.
    SpriteRenderer* cone = w.Prop("lamp_cone", {-2.78f, 2.72f}, kFront);
    SpriteRenderer* glow = w.Prop("lamp_glow", {-2.78f, 2.72f}, kFront);
    SpriteRenderer* pool = w.Prop("lamp_pool", {-2.78f, 0.02f}, kProps - 2);
    w.Prop("lamp_street", {-3.58f, 0}, kProps - 1);
    auto* flicker = cone->gameObject().AddComponent<Flicker>();
    // Cone, glow and pool on the ground are one light to the eye, so one component dims them
    // together.
    flicker->lights = {cone, glow, pool};

    FigureShow* hero = w.Figure("hero", {-1.5f, 0}, false);
    // The fields are name, seconds, loop, upper body. The round adds up to 9.8 s, after which skin
    // and weapon change.
    hero->moves = {{"idle", 1.0f}, {"n1_changebullets", 1.1f, false, true}, {"idle", 0.8f}, {"run", 1.5f},
                   {"shoot", 0.5f, false, true}, {"shoot", 0.5f, false, true}, {"shoot", 0.6f, false, true},
                   {"n1_jump_air_aim", 1.2f}, {"n9_run_jump_noaim", 1.0f, false}, {"n5_shop", 1.6f}};
    // Skin names have two digits, "01" to "12", so numbers below 10 get a leading zero.
    for (int i = 1; i <= 12; ++i) hero->skins.push_back((i < 10 ? "0" : "") + std::to_string(i));
    hero->weaponSet = w.art.weapons;
    // Twelve weapons for twelve skins, matched by position: skin "04" carries "super_1" in each
    // lap.
    hero->weapons = {"pistol_0", "smg_1",   "auto_0",   "super_1", "pistol_3", "smg_4",
                     "auto_1",   "super_3", "pistol_5", "smg_2",   "auto_3",   "super_0"};
    SpriteRenderer* flash = w.Put(w.art.effects, "muzzle_flash", {0, 0}, kEffects, 0.8f);
    // Starts switched off; its position does not matter, because HoldWeapon moves it to the
    // muzzle.
    flash->SetEnabled(false);
    hero->muzzleFlash = flash;

    SpriteRenderer* barrel = w.Prop("tank_barrel", {0.35f, 0});
    SpriteRenderer* puff = w.Put(w.art.effects, "explosion_puff", {0.35f, 0.7f}, kEffects, 1);
    puff->gameObject().SetActive(false);
    // The component has an object of its own, so that switching the tank and the puff off and on
    // does not touch it.
    auto* blast = CreateGameObject("TankBlast", w.root)->AddComponent<TankBlast>();
    blast->tank = &barrel->gameObject();
    blast->puff = &puff->gameObject();
    blast->tour = w.tour;
    auto burst = [&](std::string_view shape, int count, float speed, float life, float size, float gravity, Color c) {
        GameObject* go = CreateGameObject("Burst", w.root);
        go->transform().SetLocalPosition({0.35f, 0.6f});
        auto* p = go->AddComponent<ParticleSystem>(64);
        const auto& shapes = Shapes(w.art.effects, shape);
        if (!shapes.empty()) p->shape = shapes.front();
        // These systems stay idle until TankBlast calls Emit with burstCount, so they must not
        // start by themselves.
        p->playOnAwake = false;
        p->burstCount = count;
        p->spreadAngle = 360;
        // Speed, lifetime and size are spread below the given maximum so that a burst does not
        // look like a ring: fire with a speed of 5 leaves at 2 to 5.
        p->startSpeed = FloatRange(speed * 0.4f, speed);
        p->startLifetime = FloatRange(life * 0.6f, life);
        p->startSize = FloatRange(size * 0.6f, size);
        p->startRotation = FloatRange(0, 360);
        p->gravityModifier = gravity;
        p->startColor = c;
        p->colorOverLifetime = Gradient::Between(Color::White(), Color::White().WithAlpha(0));
        p->sortingOrder = kEffects + 1;
        blast->bursts.push_back(p);
    };
    // Fire and smoke have negative gravity and rise, the sparks have a strong positive one and
    // fall.
    burst("fire_particle", 18, 5, 0.6f, 0.55f, -0.3f, Color::White());
    burst("smoke_particle", 14, 2.2f, 2.4f, 0.9f, -0.12f, Color(0.8f, 0.8f, 0.85f, 0.9f));
    burst("spark_particle", 16, 8, 0.5f, 0.25f, 1.2f, Color::White());

    FigureShow* e1 = w.Figure("enemy", {1.45f, 0}, true);
    // Their rounds end in the tank's blast (at 6 s, then every 9 s).
    e1->moves = {{"idle", 2.2f}, {"shoot", 0.5f, false, true}, {"idle", 1.5f}, {"n8_bosshit_body", 0.9f, false}, {"idle", 0.9f},
                 {"n2_die_intheair_front", 3.0f, false, false, "n9_die_frontface2"}};
    for (int i = 1; i <= 9; ++i) e1->skins.push_back("e0" + std::to_string(i));
    FigureShow* e2 = w.Figure("enemy", {2.55f, 0}, true);
    e2->moves = {{"shoot", 0.5f, false, true}, {"idle", 2.0f}, {"shoot", 0.5f, false, true}, {"idle", 1.5f},
                 {"n8_bosshit_head_front", 0.9f, false}, {"idle", 0.6f}, {"n4_die_back2", 3.0f, false, false, "n4_die_back4"}};
    e2->skins = {"e04", "e07", "e02", "e09", "e05", "e01", "e08", "e03", "e06"};

    // Held up by three balloons.
    FigureShow* floating = w.Figure("enemy", {0.9f, 1.55f}, true, 0.95f, false);
    // With a single move the round ends each 3 s, so this figure changes skin at that pace.
    floating->moves = {{"n7_pose01_baloon", 3.0f}};
    floating->skins = {"e06", "e03", "e08"};
    auto* rig = floating->gameObject().AddComponent<BalloonRig>();
    rig->figure = &floating->figure();
    // Positions of the knots relative to the hand, in the same order as the colours below.
    rig->offsets = {{-0.34f, 0.95f}, {0.05f, 1.2f}, {0.38f, 0.92f}};
    const char* colours[] = {"balloon_red", "balloon_yellow", "balloon_blue"};
    for (int i = 0; i < 3; ++i) rig->balloons.push_back(&w.Prop(colours[i], {0, 0}, kFigures + 1)->gameObject());
    // Has no parent and stands at the origin at scale 1, so its points are world coordinates,
    // which is what BalloonRig writes into them.
    SpriteRenderer* strings = MakeSprite({}, {0, 0}, kFigures + 1, nullptr, 1, "BalloonStrings");
    for (int i = 0; i < 3; ++i) {
        VectorShape line;
        line.kind = ShapeKind::Polyline;
        // Placeholders: BalloonRig assigns the three points by index in its first LateUpdate.
        line.points = {{0, 0}, {0, 0}, {0, 0}};
        line.lineWidth = 0.025f;
        line.color = Color::Hex(0xe8ecf2);
        strings->shapes.push_back(line);
    }
    rig->strings = strings;
    // His shadow is on the ground far below him: small and faint.
    w.Prop("shadow_blob", {0.9f, 0.01f}, kProps - 1, 0.6f)->color = Color::White().WithAlpha(0.6f);
    return hero;
}

void BuildYard(World& w) {
    // Steel, rocks in their three stages, a weight over an enemy, crates with coins.
    w.Solid("metal_plate", {4.1f, 0}, kProps);
    w.Solid("metal_plate", {4.65f, 0}, kProps, 0.8f);
    w.Solid("rock_0", {5.6f, 0}, kProps, 0.9f);
    w.Solid("rock_1", {6.55f, 0}, kProps, 0.8f);
    w.Solid("rock_2", {7.35f, 0}, kProps, 0.7f);
    w.Solid("rock_chunk", {7.9f, 0.08f}, kProps, 0.9f);
    w.Prop("tank_gas", {8.3f, 0}, kProps - 1, 0.9f);

    // A girder on a post, the chain, the lock, the weight.
    w.Solid("girder_post", {11.4f, 0}, kProps - 1, 1.0f);
    w.Solid("girder_post", {11.4f, 3.0f}, kProps - 1, 0.67f);
    w.Solid("girder", {10.0f, 5.0f}, kProps);
    w.Solid("chain", {9.3f, 4.45f}, kProps - 1, 0.3f);
    GameObject* closed = &w.Prop("lock_closed", {9.3f, 4.05f}, kProps + 1, 0.8f)->gameObject();
    GameObject* open = &w.Prop("lock_open", {9.3f, 4.05f}, kProps + 1, 0.8f)->gameObject();
    // Matches the Locked stage in which WeightDrop begins.
    open->SetActive(false);
    GameObject* lower = &w.Solid("chain", {9.3f, 3.92f}, kProps - 1, 0.25f)->gameObject();
    SpriteRenderer* weight = w.Prop("weight_kettlebell", {9.3f, 3.7f}, kProps + 2, 0.9f);

    FigureShow* victim = w.Figure("enemy", {9.3f, 0}, true);
    victim->moves = {{"idle", 2.0f}, {"shoot", 0.5f, false, true}, {"idle", 3.0f}};
    victim->skins = {"e02", "e05", "e09"};
    auto* drop = weight->gameObject().AddComponent<WeightDrop>();
    drop->lockClosed = closed;
    drop->lockOpen = open;
    drop->lowerChain = lower;
    drop->weight = &weight->gameObject();
    drop->victim = victim;
    drop->tour = w.tour;
    // Equal to the height at which the weight is created above; a different value would make it
    // hang elsewhere after the first drop.
    drop->hangY = 3.7f;
    drop->landY = 1.2f;

    w.Solid("crate_wood", {10.35f, 0}, kProps, 0.9f);
    w.Solid("crate_wood", {10.35f, 0.9f}, kProps, 0.8f);
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer* coin = w.Put(w.art.effects, "coin",
                                     {10.0f + 0.36f * static_cast<float>(i), 2.1f + 0.12f * static_cast<float>(i % 2)}, kEffects);
        auto* spin = coin->gameObject().AddComponent<Spinner>();
        spin->phase = static_cast<float>(i) * 0.9f;
    }
}

void BuildCheckpoint(World& w) {
    // The waterfall falls from a cliff behind the checkpoint.
    // Drawn a little smaller and dimmer than the level in front, as it stands further back.
    const float fx = 17.7f, top = 3.4f, k = 0.85f;
    const Color far{0.8f, 0.84f, 0.95f};
    // The layers run from body over streaks, cliff and lip to foam, at kBackdrop + 1 to + 6, so
    // the rock hides the upper end of the water and the foam covers it.
    w.Solid("rock_0", {fx, top - 0.15f}, kBackdrop + 4, 2.3f)->color = far;
    w.Prop("waterfall_body", {fx, top}, kBackdrop + 1, k)->color = far;
    SpriteRenderer* streaks = w.Prop("waterfall_streaks", {fx, top}, kBackdrop + 2, k);
    auto* scroll = streaks->gameObject().AddComponent<Scroller>();
    scroll->top = top;
    // The drawing repeats each 0.5 units at full size; shrunk by 0.85 the period is 0.425. Without
    // the factor the streaks would jump at each wrap.
    scroll->period = 0.5f * k;
    w.Prop("waterfall_lip", {fx, top}, kBackdrop + 5, k)->color = far;
    w.Prop("waterfall_foam", {fx, top}, kBackdrop + 6, k)->color = far;
    w.Solid("platform_grass", {20.2f, 2.4f}, kProps);

    GameObject* unlit = &w.Prop("booth_unlit", {14.2f, 0})->gameObject();
    // An empty parent for the lit booth and its light, so that both are switched as one.
    GameObject* lit = CreateGameObject("BoothLit", w.root);
    w.Put(w.art.props, "booth_lit", {14.2f, 0}, kProps, 1, &lit->transform());
    w.Put(w.art.props, "booth_light", {14.2f, 0}, kFront, 1, &lit->transform());
    lit->SetActive(false);
    auto* toggle = unlit->AddComponent<Toggler>();
    toggle->off = unlit;
    toggle->on = lit;

    FigureShow* hostage = w.Figure("hostage", {16.0f, 0}, true);
    hostage->moves = {{"n5_help", 3.0f}, {"n6_help_sit", 1.0f, false}, {"n6_help_sit_loop", 2.5f}};
    hostage->skins = {"victim01"};
    w.Solid("crate_wood", {18.8f, 0}, kProps, 0.7f);
}

void BuildBossArena(World& w) {
    w.Solid("tile_brick", {21.2f, 1}, kProps);
    w.Solid("tile_brick", {21.2f, 2}, kProps);
    w.Solid("tile_concrete", {22.2f, 1}, kProps);
    // Stands on the grass platform that BuildCheckpoint puts at the same spot, so move the two
    // together.
    FigureShow* guard = w.Figure("enemy", {20.2f, 2.4f}, true, 0.9f);
    guard->moves = {{"idle", 1.5f}, {"shoot", 0.5f, false, true}, {"idle", 1.0f}, {"n8_bosshit_body_back", 0.9f, false}};
    guard->skins = {"e08", "e01"};

    FigureShow* boss = w.Figure("boss", {24.0f, 0}, true);
    boss->moves = {{"idle", 1.6f},
                   {"shoot", 0.5f, false, true},
                   {"shoot", 0.5f, false, true},
                   {"n8_bosshit_head_front", 1.0f, false},
                   {"n8_bosshit_body", 0.9f, false},
                   {"run2", 1.4f}};
    for (int i = 1; i <= 9; ++i) boss->skins.push_back("b0" + std::to_string(i));
    w.Prop("tank_gas", {25.6f, 0});
    w.Prop("tank_barrel", {26.3f, 0});
    w.Solid("platform_metal", {26.8f, 3.2f}, kProps, 0.8f);
}

void BuildShop(World& w) {
    w.Prop("shop_lucky_wheel", {28.8f, 0}, kProps);
    w.Prop("shop_stall", {31.3f, 0}, kProps - 1);
    w.Prop("shop_goods", {31.3f, 1.08f}, kProps, 0.7f);
    w.Prop("shop_goods", {33.3f, 0}, kProps);
    w.Prop("shop_sign", {34.5f, 0}, kProps - 2);
    w.Prop("lamp_wall", {30.3f, 2.0f}, kProps);
    // Has no weapon set, so its weapon stays null and HoldWeapon leaves the gun slots as the skin
    // has them.
    FigureShow* shopper = w.Figure("hero", {32.4f, 0}, true);
    shopper->moves = {{"n5_shop", 2.0f}, {"n6_shop2", 2.0f}, {"idle", 1.5f}};
    shopper->skins = {"07", "03", "10"};
}

void BuildEnd(World& w) {
    w.Solid("tile_grass", {36.6f, 1}, kProps);
    w.Solid("tile_grass", {37.6f, 1}, kProps);
    w.Solid("tile_dirt", {37.6f, 0}, kProps);
    w.Solid("tile_grass", {37.6f, 2}, kProps);
    w.Prop("flag_end", {39.4f, 0});
    // Confetti over the finish, in three colours.
    const auto& paper = Shapes(w.art.effects, "confetti_particle");
    // The start colour belongs to a whole system, so three colours take three emitters at one
    // place. Each has at most 7 * 3 = 21 pieces in the air, well within its 48.
    for (uint32_t rgb : {0xff4f6bu, 0xffd34du, 0x4fa3ffu}) {
        GameObject* go = CreateGameObject("Confetti", w.root);
        go->transform().SetLocalPosition({40.0f, 3.4f});
        auto* p = go->AddComponent<ParticleSystem>(48);
        if (!paper.empty()) p->shape = paper.front();
        p->looping = true;
        p->emissionRate = 7;
        p->startLifetime = FloatRange(2.2f, 3.0f);
        p->startSpeed = FloatRange(1.5f, 3.2f);
        // Thrown upwards in a wide fan; the weak gravity then brings the paper down slowly.
        p->directionAngle = 90;
        p->spreadAngle = 110;
        p->startSize = FloatRange(0.1f, 0.16f);
        p->startRotation = FloatRange(0, 360);
        p->gravityModifier = 0.12f;
        p->startColor = Color::Hex(rgb);
        // Fully visible for the first 80 per cent of its life, then faded out, so that pieces do
        // not vanish abruptly.
        p->colorOverLifetime = {{{0, Color::White()}, {0.8f, Color::White()}, {1, Color::White().WithAlpha(0)}}};
        p->sortingOrder = kEffects;
    }
    w.Solid("rope", {41.6f, 3.6f}, kProps - 1);
    w.Solid("rope", {41.6f, 2.6f}, kProps - 1);
    w.Prop("balloon_purple", {41.6f, 3.6f}, kProps);
    w.Prop("balloon_green", {41.95f, 3.75f}, kProps);
    w.Solid("crate_wood", {41.6f, 0}, kProps, 0.8f);
    w.Prop("lamp_street", {42.5f, 0}, kProps - 1);
    SpriteRenderer* cone = w.Prop("lamp_cone", {43.3f, 2.72f}, kFront);
    auto* flicker = cone->gameObject().AddComponent<Flicker>();
    flicker->lights = {cone};
}

// ===================================================================== the interface

constexpr Color kPanel = Color::Hex(0x1c2450), kPanelLight = Color::Hex(0x2e3a78), kInkUI = Color::Hex(0x0b0f26);

struct UI {
    // Like World, this helper lives just as long as the building does; callbacks must not capture
    // it.
    const ArtFiles& art;
    ShowcaseSound* sound;

    // The size is added to the span between the anchors. With equal anchors it is the size itself;
    // with stretched ones it is a difference, so -24 makes a box 24 narrower than its parent.
    RectTransform* Box(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
                         Vector2 size) {
        RectTransform* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // A box centred at `pos` from the parent's centre.
    RectTransform* At(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        return Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }
    // A corner of 0 gives a plain polygon, and two equal colours give a flat fill without a
    // gradient.
    Image* Panel(RectTransform* rt, Color lo, Color hi, float corner, Color outline = kInkUI, float outlineWidth = 6) {
        auto* img = rt->gameObject().AddComponent<Image>();
        img->shape.kind = corner > 0 ? ShapeKind::RoundedRect : ShapeKind::Polygon;
        img->shape.cornerRadius = corner;
        img->shape.gradient = !(lo == hi);
        img->shape.gradientTo = hi;
        img->shape.outline = outline;
        img->shape.outlineWidth = outlineWidth;
        img->color = lo;
        return img;
    }
    Image* Circle(RectTransform* rt, Color lo, Color hi) {
        // Takes fill, gradient and outline from Panel and then replaces the shape's kind.
        Image* img = Panel(rt, lo, hi, 0);
        img->shape.kind = ShapeKind::Circle;
        return img;
    }
    Image* Icon(const char* name, Transform* parent, Vector2 pos, float size) {
        auto* img = At(name, parent, pos, {size, size})->gameObject().AddComponent<Image>();
        img->sprite = Sprite::FromShapes(Shapes(art.icons, name), {1, 1});
        // Icons lie on top of buttons, so they let the pointer through; otherwise they would
        // swallow the press.
        img->raycastTarget = false;
        return img;
    }
    Text* Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, std::string text, float fontSize,
                TextAlign align = TextAlign::Center) {
        auto* t = At(name, parent, pos, size)->gameObject().AddComponent<Text>();
        t->text = std::move(text);
        t->fontSize = fontSize;
        t->alignment = align;
        t->verticalAlignment = TextVAlign::Middle;
        return t;
    }
    // A text with a dark copy under it, for legibility over the world.
    Text* Shadowed(const char* name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text, float fontSize) {
        // Created first, so it is drawn beneath the second. The returned text is the front one,
        // and changing that leaves the dark copy as it was, so use this for fixed texts.
        Text* back = Label(name, parent, pos + Vector2{0, -5}, size, text, fontSize);
        back->color = kInkUI.WithAlpha(0.8f);
        return Label(name, parent, pos, size, text, fontSize);
    }
    Button* MakeButton(RectTransform* rt, std::function<void()> action) {
        auto* b = rt->gameObject().AddComponent<Button>();
        b->pressedScale = 0.93f;
        // The sound is copied into a local so that the callback holds the component's pointer and
        // not `this`, which is gone once the interface is built.
        ShowcaseSound* s = sound;
        b->onClick.Add([s, action = std::move(action)] {
            s->Click();
            // A null action is allowed: the button then just clicks, as the shop cards do.
            if (action) action();
        });
        return b;
    }
    // A round button with an icon.
    Button* RoundButton(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, float size, const char* icon, Color lo,
                        Color hi, std::function<void()> action) {
        RectTransform* rt = Box(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, {size, size});
        Circle(rt, lo, hi);
        // The icon has to stay the first child, since the pause button finds it with GetChild(0).
        Icon(icon, &rt->transform(), {0, 0}, size * 0.56f);
        return MakeButton(rt, std::move(action));
    }
};

// A card of the shop grid: a picture and a price.
void Card(UI& ui, Transform* grid, std::shared_ptr<Sprite> picture, int price, bool locked) {
    // The position is left at zero because the grid places the cards; the size is the grid's cell
    // size.
    RectTransform* card = ui.Box("Card", grid, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {230, 180});
    ui.Panel(card, Color::Hex(0x3a4690), Color::Hex(0x5566b8), 26, kInkUI, 5);
    auto* pic = ui.At("Picture", &card->transform(), {0, 18}, {180, 110})->gameObject().AddComponent<Image>();
    pic->sprite = std::move(picture);
    pic->preserveAspect = true;
    pic->raycastTarget = false;
    if (locked) {
        // A locked card is darkened and gets a padlock, but can still be pressed like the others.
        pic->color = Color(0.35f, 0.4f, 0.6f);
        ui.Icon("icon_lock", &card->transform(), {70, 40}, 56);
    }
    RectTransform* tag = ui.At("Price", &card->transform(), {0, -62}, {180, 44});
    ui.Panel(tag, kInkUI.WithAlpha(0.55f), kInkUI.WithAlpha(0.55f), 22, kInkUI, 0);
    ui.Icon("icon_coin", &tag->transform(), {-58, 0}, 38);
    ui.Label("Amount", &tag->transform(), {14, 0}, {120, 44}, "<#ffd34d>" + std::to_string(price) + "</color>", 32);
    ui.MakeButton(card, nullptr);
}

// Tabs over the scroll view: each shows its page in the view and lights its button.
class Tabs : public Component {
public:
    struct Page {
        Weak<Image> button;
        Weak<RectTransform> content;
    };
    std::vector<Page> pages;
    Weak<ScrollRect> scroll;

    // An index beyond the pages hides them all and leaves the scroll view as it is.
    void Show(size_t which) {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (Image* b = pages[i].button.get()) b->color = i == which ? Color::Hex(0x4fa3ff) : Color::Hex(0x3a4690);
            if (RectTransform* c = pages[i].content.get()) c->gameObject().SetActive(i == which);
        }
        if (ScrollRect* v = scroll.get(); v && which < pages.size()) {
            // The view has to be given the visible page, or it would go on scrolling the hidden
            // one. Stopping the movement keeps a fling on the old page from carrying over.
            v->content = pages[which].content;
            v->StopMovement();
        }
    }
};

void BuildInterface(UI& ui, Transform* canvas, CameraTour* tour, Weather* weather, FigureShow* hero) {
    // ---- HUD: gold, ammunition, level progress, pause.
    RectTransform* gold = ui.Box("Gold", canvas, {0, 1}, {0, 1}, {0, 1}, {28, -28}, {300, 92});
    ui.Panel(gold, kInkUI.WithAlpha(0.7f), kInkUI.WithAlpha(0.7f), 46, Color::Hex(0xffd34d), 4);
    ui.Icon("icon_coin", &gold->transform(), {-104, 0}, 78);
    ui.Label("Amount", &gold->transform(), {34, 0}, {200, 80}, "<#ffd34d>12,480</color>", 50);
    for (int i = 0; i < 6; ++i) {
        Image* b = ui.Icon("icon_bullet", canvas, {0, 0}, 52);
        RectTransform& rt = b->rectTransform();
        // Icon anchors to the parent's centre, so the anchors are moved to the top left before the
        // position, which is measured from them, is set.
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetAnchoredPosition({60 + 40.f * static_cast<float>(i), -160});
        // Four rounds left of six; the last two are shown faint.
        if (i >= 4) b->color = Color(1, 1, 1, 0.3f);
    }
    RectTransform* level = ui.Box("Level", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {30, -24}, {340, 130});
    ui.Shadowed("Title", &level->transform(), {0, 30}, {340, 60}, "<size=34><#9fb3ff>LEVEL</color></size> 8", 54);
    RectTransform* bar = ui.At("Progress", &level->transform(), {0, -26}, {300, 26});
    ui.Panel(bar, kInkUI.WithAlpha(0.7f), kInkUI.WithAlpha(0.7f), 13, kInkUI, 4);
    auto* fill =
        ui.Box("Fill", &bar->transform(), {0, 0}, {0.45f, 1}, {0, 0.5f}, {0, 0}, {0, 0})->gameObject().AddComponent<Image>();
    fill->shape.kind = ShapeKind::RoundedRect;
    fill->shape.cornerRadius = 13;
    fill->shape.gradient = true;
    fill->shape.gradientTo = Color::Hex(0x8dff8a);
    fill->color = Color::Hex(0x2fbf4f);
    for (int i = 0; i < 3; ++i) {
        // The dots sit at 25, 50 and 75 per cent of the bar; with progress at 45 the first one
        // alone is green.
        RectTransform* dot = ui.At("Checkpoint", &bar->transform(), {-75 + 75.f * static_cast<float>(i), 0}, {30, 30});
        ui.Circle(dot, i < 1 ? Color::Hex(0x2fbf4f) : Color::Hex(0x55607f), i < 1 ? Color::Hex(0xb8ffb0) : Color::Hex(0x8a94b0));
    }
    // Created without an action because the callback needs the icon, which exists once the button
    // has been built; it is added below.
    Button* pause = ui.RoundButton("Pause", canvas, {1, 1}, {-84, -84}, 120, "icon_pause", Color::Hex(0xff8a1f),
                                   Color::Hex(0xffc04a), nullptr);
    Image* pauseIcon = pause->gameObject().transform().GetChild(0)->gameObject().GetComponent<Image>();
    auto playSprite = Sprite::FromShapes(Shapes(ui.art.icons, "icon_play"), {1, 1});
    auto pauseSprite = pauseIcon->sprite;
    pause->onClick.Add([pauseIcon, playSprite, pauseSprite] {
        // This is the state after the press: a running clock means that the press pauses. The icon
        // then shows what the next press will do.
        const bool paused = Time::timeScale > 0;
        Time::timeScale = paused ? 0.f : 1.f;
        pauseIcon->sprite = paused ? playSprite : pauseSprite;
    });

    // ---- The sheet at the bottom.
    RectTransform* sheet = ui.Box("Sheet", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, -40}, {-24, 860});
    ui.Panel(sheet, kPanel, kPanelLight, 56, kInkUI, 7);
    Transform* s = &sheet->transform();
    auto* rim = ui.Box("Rim", s, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 10})->gameObject().AddComponent<Image>();
    rim->shape.kind = ShapeKind::RoundedRect;
    rim->shape.cornerRadius = 5;
    rim->color = Color::Hex(0x6f82e0).WithAlpha(0.6f);
    rim->raycastTarget = false;

    // Caption: who is on stage.
    Text* caption = ui.Label("Caption", s, {0, 370}, {980, 64}, "", 40);
    // Hooked up before the hero starts, so that the events from his Start fill in the caption,
    // which is empty until then.
    hero->onChanged.Add([caption](FigureShow& f) {
        caption->text = "<#ffd34d>HERO</color> <size=30><#9fb3ff>SKIN</color></size> " + f.skinName() +
                        "  <size=30><#9fb3ff>MOVE</color></size> <size=32>" + f.moveName() + "</size>";
    });

    // Tabs: two pages of the grid, and the weather.
    auto* tabs = sheet->gameObject().AddComponent<Tabs>();
    // Returns the image so that Tabs can colour it. The label is made first, which the weather tab
    // below relies on to find it as child 0.
    auto tab = [&](const char* name, float x, const char* text, std::function<void()> action) {
        RectTransform* rt = ui.At(name, s, {x, 290}, {300, 88});
        Image* img = ui.Panel(rt, Color::Hex(0x3a4690), Color::Hex(0x5566b8), 30, kInkUI, 5);
        ui.Label("Text", &rt->transform(), {0, 0}, {300, 88}, text, 36);
        ui.MakeButton(rt, std::move(action));
        return img;
    };
    Weak<Tabs> tabsRef = tabs;
    Image* weaponsTab = tab("WeaponsTab", -320, "WEAPONS", [tabsRef] {
        if (Tabs* t = tabsRef.get()) t->Show(0);
    });
    Image* iconsTab = tab("IconsTab", 0, "ICONS", [tabsRef] {
        if (Tabs* t = tabsRef.get()) t->Show(1);
    });
    Image* weatherTab = tab("WeatherTab", 320, "", [weather] { weather->Next(); });
    Text* weatherLabel = weatherTab->gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>();
    // The label stays empty until the weather's Start raises this event. The range check protects
    // kNames, which has three entries.
    weather->onChanged.Add([weatherLabel](int which) {
        weatherLabel->text =
            std::string("<size=26><#9fb3ff>SKY</color></size> ") + (which >= 0 && which < 3 ? Weather::kNames[which] : "");
    });

    // The scroll view with a grid of cards.
    RectTransform* view = ui.At("Scroll", s, {0, 40}, {1000, 390});
    ui.Panel(view, Color::Hex(0x141a3c), Color::Hex(0x1a2150), 34, kInkUI, 5);
    view->gameObject().AddComponent<RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto grid = [&](const char* name) {
        // Fixed to the top of the view and growing downwards; the height of 400 is a start that
        // the size fitter replaces with what the cards need.
        RectTransform* content = ui.Box(name, &view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400});
        auto* g = content->gameObject().AddComponent<GridLayoutGroup>();
        g->cellSize = {230, 180};
        g->spacing = {14, 14};
        g->padding = {18, 18, 18, 18};
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Four cards of 230, three gaps of 14 and two margins of 18 make 998, which just fits the
        // view's width of 1000. Two rows need 410 of height, more than the 390 there are, so
        // scrolling starts there.
        g->constraintCount = 4;
        auto* fit = content->gameObject().AddComponent<ContentSizeFitter>();
        fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        return content;
    };
    RectTransform* weapons = grid("Weapons");
    if (ui.art.weapons) {
        int i = 0;
        for (const auto& [name, a] : ui.art.weapons->attachments) {
            // Prices rise from 150 by 75, and each fifth card is locked: the first of these has i
            // = 4 and costs 450.
            Card(ui, &weapons->transform(), UISprite(a.shapes), 150 + 75 * i, i % 5 == 4);
            ++i;
        }
    }
    RectTransform* icons = grid("Icons");
    if (ui.art.icons) {
        int i = 0;
        for (const auto& [name, shapes] : ui.art.icons->sets()) {
            Card(ui, &icons->transform(), Sprite::FromShapes(shapes, {1, 1}), 10 * (i + 1), false);
            ++i;
        }
    }
    // Scroll view and pages must both be set before Show, or the view would start without a page
    // to scroll.
    tabs->scroll = scroll;
    tabs->pages = {{weaponsTab, weapons}, {iconsTab, icons}};
    tabs->Show(0);

    // Music level.
    ui.Icon("icon_music", s, {-430, -205}, 70);
    RectTransform* track = ui.At("MusicSlider", s, {-20, -205}, {640, 34});
    ui.Panel(track, kInkUI.WithAlpha(0.8f), kInkUI.WithAlpha(0.8f), 17, kInkUI, 4);
    RectTransform* fillRt = ui.Box("Fill", &track->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Image* musicFill = ui.Panel(fillRt, Color::Hex(0xff8a1f), Color::Hex(0xffd34d), 17, kInkUI, 0);
    musicFill->raycastTarget = false;
    RectTransform* handleArea = ui.Box("HandleArea", &track->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretched over the height of the track, 34, plus 30, which makes the handle 64 high like its
    // width and so a true circle.
    RectTransform* handle = ui.Box("Handle", &handleArea->transform(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {64, 30});
    ui.Circle(handle, Color::Hex(0xdfe6f5), Color::Hex(0xffffff));
    auto* slider = track->gameObject().AddComponent<Slider>();
    slider->fillRect = fillRt;
    slider->handleRect = handle;
    slider->targetGraphic = handle->gameObject().GetComponent<Image>();
    Text* level01 = ui.Label("Value", s, {395, -205}, {140, 60}, "", 40);
    ShowcaseSound* sound = ui.sound;
    slider->onValueChanged.Add([sound, level01](float v) {
        sound->SetMusicLevel(v);
        // Rounded and not cut off, so that a value a hair below 0.8 still reads 80.
        level01->text = std::to_string(static_cast<int>(std::lround(v * 100))) + "<size=28>%</size>";
    });
    // Set after the listener is attached, so that the starting level passes through it to the
    // mixer, at about -1.9 dB, and to the label.
    slider->SetValue(0.8f);

    // Play, settings, sound.
    RectTransform* play = ui.At("Play", s, {0, -330}, {470, 132});
    ui.Panel(play, Color::Hex(0x1f9e3c), Color::Hex(0x6be36b), 48, kInkUI, 7);
    ui.Icon("icon_play", &play->transform(), {-140, 4}, 70);
    ui.Shadowed("Text", &play->transform(), {30, 2}, {300, 100}, "PLAY", 66);
    // Sends the camera on to the next stop; during a glide the press has no effect beyond its
    // click.
    ui.MakeButton(play, [tour] { tour->Next(); });
    // Despite its gear, this button puts the next skin and weapon on the hero.
    ui.RoundButton("Settings", s, {0.5f, 0.5f}, {-390, -330}, 116, "icon_gear", Color::Hex(0x3a78e8), Color::Hex(0x6fb0ff),
                   [hero] { hero->NextSkin(); });
    // Shared because the callback may be copied when it is stored: all copies then see one flag,
    // and it can be changed from a lambda that is not mutable.
    auto mutedFlag = std::make_shared<bool>(false);
    ui.RoundButton("Sound", s, {0.5f, 0.5f}, {390, -330}, 116, "icon_sound", Color::Hex(0x3a78e8), Color::Hex(0x6fb0ff),
                   [sound, mutedFlag] {
                       *mutedFlag = !*mutedFlag;
                       sound->SetMuted(*mutedFlag);
                   });
}

}  // namespace

// The folders are stored first because the figures and the sound read them while they are being
// built. The art set is a local: the sprites hold copies of their shapes and the hero shares the
// weapon set, so it may go at the end.
void BuildShowcase(Scene& scene, const engine::DataFolders& folders) {
    showcaseData = folders.data;
    showcaseAudio = folders.audio;
    ArtFiles art;
    art.world = ShapeLibrary::Load(showcaseData / "art" / "world.json");
    art.props = ShapeLibrary::Load(showcaseData / "art" / "props.json");
    art.sky = ShapeLibrary::Load(showcaseData / "art" / "sky.json");
    art.effects = ShapeLibrary::Load(showcaseData / "art" / "effects.json");
    art.icons = ShapeLibrary::Load(showcaseData / "art" / "icons.json");
    art.weapons = SkeletonDataCache::GetAttachments(showcaseData / "skeletons" / "weapons.json");

    GameObject* camObj = scene.CreateGameObject("Main Camera");
    camObj->tag = "MainCamera";
    // Placed at the first stop already, so that the view is right before the tour's first Update;
    // CameraTour writes the same height and depth.
    camObj->transform().SetPosition({kStations[0], kCameraY, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = kCameraSize;
    cam->backgroundColor = Color::Hex(0x0b1030);
    // Leaves the interface layer out of the world camera's view, so that widgets are not drawn a
    // second time among the scenery.
    cam->cullingMask = ~(1u << kUILayer);
    auto* tour = camObj->AddComponent<CameraTour>();
    camObj->AddComponent<AudioListener>();

    auto* sfx = scene.CreateGameObject("Sound")->AddComponent<ShowcaseSound>();

    GameObject* level = scene.CreateGameObject("Level");
    World world{art, &level->transform(), tour};
    // Added empty; BuildBackdrop fills in its effects before its Start needs them.
    auto* weather = level->AddComponent<Weather>();
    BuildBackdrop(world, *weather);
    BuildGround(world);
    FigureShow* hero = BuildStart(world);
    BuildYard(world);
    BuildCheckpoint(world);
    BuildBossArena(world);
    BuildShop(world);
    BuildEnd(world);

    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    auto* canvas = scene.CreateGameObject("Canvas")->AddComponent<Canvas>();
    UI ui{art, sfx};
    // Comes last, since it attaches listeners and button actions to the tour, weather, hero and
    // sound created above.
    BuildInterface(ui, &canvas->transform(), tour, weather, hero);
}

}  // namespace app
