// Object model: hook order and conditions, activation, templates, deferred destroy, weak handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SingleInstance.h"

using namespace engine;

namespace {
// Checks the object model by having components write down each hook call and comparing the
// resulting list with the expected order. Probe components append to this one shared list, so
// calls from several objects show up interleaved as they happened. A test builds objects, advances
// the engine frame by frame and compares, clearing the list between phases so that each comparison
// covers one phase only. Tests about object lifetime also hold weak handles, because plain
// pointers must not be used once a frame has destroyed their target.
std::vector<std::string> g_calls;

// Overrides the hooks under test and records each as id.Hook, for example a.Start. The id comes
// from the arguments given to AddComponent, so two probes in one test can be told apart.
struct Probe : Component {
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { g_calls.push_back(id + (f ? ".Focus(true)" : ".Focus(false)")); }
    void OnApplicationPause(bool p) override { g_calls.push_back(id + (p ? ".Pause(true)" : ".Pause(false)")); }
    void OnApplicationQuit() override { g_calls.push_back(id + ".Quit"); }
};

// gtest builds a new fixture, and with it a new Engine, for each test. CreateGameObject, Destroy
// and Instantiate take no engine argument, yet what they do shows up in engine.scene().
struct LifecycleTest : ::testing::Test {
    Engine engine;
    // The list is global and outlives the fixture, so entries left by an earlier test have to go
    // first.
    void SetUp() override { g_calls.clear(); }
    void Frame() { engine.Frame(0.02); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};
}  // namespace

// On an active object, Awake and OnEnable run inside AddComponent, before any frame. Start waits
// for the first frame and comes just before the first Update.
TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject* go = CreateGameObject("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    Frame();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

// The parent is switched off before the child exists, so adding the probe runs no hook at all,
// although the child's own flag is still on. Both the flag and the parents decide whether an
// object is active.
TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndGetNoFrames) {
    GameObject* parent = CreateGameObject("parent");
    parent->SetActive(false);
    GameObject* child = CreateGameObject("child", &parent->transform());
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Frame();
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));

    g_calls.clear();
    // No frame runs between or after these two calls, so OnDisable and OnEnable must come from
    // SetActive itself.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));  // Awake and Start only once
}

// Disabling before the first frame leaves Start pending instead of losing it: it runs in the first
// frame after the component is enabled again. OnEnable repeats, but Awake does not.
TEST_F(LifecycleTest, DisabledComponentStartsWhenEnabled) {
    GameObject* go = CreateGameObject("a");
    auto* p = go->AddComponent<Probe>("a");
    p->SetEnabled(false);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    g_calls.clear();
    p->SetEnabled(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateWakesTheWholeTreeAfterItIsBuilt) {
    // In Awake the parent can already find the child's component.
    struct Finder : Component {
        // Finder is added before the kid is created. If Awake ran at once inside AddComponent, as
        // it does outside Instantiate, the search would come back null and this would stay false.
        bool found = false;
        void Awake() override { found = GetComponentInChildren<Probe>() != nullptr; }
    };
    // A prefab here is a function that builds a new tree under the given parent and returns its
    // root, so each Instantiate call gives separate objects.
    Prefab prefab = [](Transform* parent) {
        GameObject* root = CreateGameObject("root", parent);
        root->AddComponent<Finder>();
        GameObject* kid = CreateGameObject("kid", &root->transform());
        kid->AddComponent<Probe>("kid");
        return root;
    };
    GameObject* holder = CreateGameObject("holder");
    GameObject* a = Instantiate(prefab, &holder->transform());
    GameObject* b = Instantiate(prefab, &holder->transform());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->GetComponent<Finder>()->found);
    EXPECT_EQ(holder->transform().childCount(), 2);
    EXPECT_EQ(holder->transform().GetChild(1), &b->transform());
    // An index past the last child gives null.
    EXPECT_EQ(holder->transform().GetChild(2), nullptr);
    EXPECT_EQ(a->transform().Find("kid")->gameObject().name, "kid");
    // Both copies are named root, so the path matches the first one in child order, which is a.
    EXPECT_EQ(holder->transform().Find("root/kid"), &a->transform().GetChild(0)->gameObject().transform());
}

// Destroy only marks the object; the removal happens at the end of the next Frame. Hooks then run
// phase by phase over the whole tree, parent first: every OnDisable comes before the first
// OnDestroy.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* parent = CreateGameObject("parent");
    parent->AddComponent<Probe>("p");
    GameObject* child = CreateGameObject("child", &parent->transform());
    Probe* cp = child->AddComponent<Probe>("c");
    Weak<GameObject> weakParent = parent;
    Weak<Probe> weakChild = cp;
    // Uses up the Start calls, so that the list compared below holds only the frame that destroys.
    Frame();
    g_calls.clear();

    Destroy(parent);
    EXPECT_TRUE(weakParent);  // still there during the frame
    Frame();
    EXPECT_FALSE(weakParent);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(weakChild.get(), nullptr);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    // The frame still updated them, then they went away.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                                 "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

// Given a component, Destroy removes just that component at the end of the frame. Its object stays
// in the scene and no longer finds it.
TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = CreateGameObject("a");
    Probe* p = go->AddComponent<Probe>("a");
    Weak<Probe> w = p;
    Destroy(p);
    Frame();
    EXPECT_FALSE(w);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(engine.scene().objectCount(), 1u);
}

TEST_F(LifecycleTest, ApplicationNoticesReachLiveComponents) {
    GameObject* go = CreateGameObject("a");
    go->AddComponent<Probe>("a");
    GameObject* off = CreateGameObject("off");
    off->AddComponent<Probe>("off");
    // Switched off after it was awake, so its silence below is due to being inactive and not to
    // never having been started.
    off->SetActive(false);
    Frame();
    g_calls.clear();
    // Pushed events wait in a queue until the next Frame, which delivers them in order before
    // Update. A quit event sets a flag, but the frame still runs to its end.
    engine.PushEvent(PlatformEvent::Focus(false));
    engine.PushEvent(PlatformEvent::Pause(true));
    engine.PushEvent(PlatformEvent::Focus(false));  // repeated: not delivered twice
    engine.PushEvent(PlatformEvent::Quit());
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Focus(false)", "a.Pause(true)", "a.Quit", "a.Update", "a.LateUpdate"}));
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_FALSE(engine.hasFocus());
}

// The update loops skip inactive and hook-less components in runs of 8 and 64: whatever the mix and
// wherever the live ones fall against those runs, each live Update/LateUpdate runs once, in creation order.
TEST_F(LifecycleTest, UpdatesReachEveryLiveComponentInOrderAmongManyIdleOnes) {
    // LateUpdate logs the negated id, so one list shows both passes: with only 2 alive it must
    // read 2, -2. Ids start at 1 because 0 has no distinct negative.
    struct Counter : Component {
        std::vector<int>* log = nullptr;
        int id = 0;
        void Update() override { log->push_back(id); }
        void LateUpdate() override { log->push_back(-id); }
    };
    struct Idle : Component {};  // no hooks of its own
    std::vector<int> log;
    std::vector<GameObject*> counters;
    for (int i = 1; i <= 200; ++i) {
        GameObject* go = CreateGameObject("o");
        // Every third object gets no Counter, so the ids listed as alive below must not be
        // multiples of 3, or the expected list could never match.
        if (i % 3 == 0) {
            go->AddComponent<Idle>();
            continue;
        }
        auto* c = go->AddComponent<Counter>();
        // Has to be set before the first Frame, since Update writes through this pointer.
        c->log = &log;
        c->id = i;
        counters.push_back(go);
    }
    Frame();  // starts; also lets the idle ones say they have no hooks
    for (const std::vector<int>& alive : {std::vector<int>{1, 7, 8, 64, 65, 127, 128, 200}, std::vector<int>{2}, std::vector<int>{}}) {
        // Sets every counter on or off for this round, which also switches off those left on by
        // the round before.
        for (GameObject* go : counters) go->SetActive(std::find(alive.begin(), alive.end(), go->GetComponent<Counter>()->id) != alive.end());
        log.clear();
        Frame();
        // Expected order: all Update calls by ascending id, then all LateUpdate calls in the same
        // order. The alive lists must therefore be sorted.
        std::vector<int> want(alive);
        for (int id : alive) want.push_back(-id);
        EXPECT_EQ(log, want);
    }
}

// With the parent at (10, 0) and turned by 90 degrees, the child's local (1, 0) turns into (0, 1)
// and lands at (10, 1). Its right axis turns along with it to (0, 1).
TEST_F(LifecycleTest, TransformsComposeThroughParents) {
    GameObject* parent = CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0});
    parent->transform().SetLocalRotation(90);
    GameObject* child = CreateGameObject("child", &parent->transform());
    child->transform().SetLocalPosition({1, 0});
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(child->transform().right().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().right().y, 1, 1e-5);

    // Mirroring the parent mirrors the child's place, not its axes.
    parent->transform().SetLocalRotation(0);
    // The child's x becomes 10 + (-1 * 1) = 9.
    parent->transform().SetLocalScale({-1, 1, 1});
    EXPECT_NEAR(child->transform().position().x, 9, 1e-5);
    EXPECT_NEAR(child->transform().right().x, 1, 1e-5);

    // SetPosition takes world coordinates and solves for the local ones through the mirrored
    // parent: (3 - 10) / -1 = 7.
    child->transform().SetPosition({3, 4, 0});
    EXPECT_NEAR(child->transform().localPosition().x, 7, 1e-5);
    child->transform().SetParent(nullptr);  // world position stays
    EXPECT_NEAR(child->transform().localPosition().x, 3, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().y, 4, 1e-5);

    // The angle is reported as -90 and not as 270.
    child->transform().SetRight({0, -1});
    EXPECT_NEAR(child->transform().rotation(), -90, 1e-4);
}

// Valid layers run from 0 to 31. Values outside are pulled to the nearest end: 40 becomes 31 and
// -3 becomes 0.
TEST_F(LifecycleTest, LayersAreClampedToThirtyTwo) {
    GameObject* go = CreateGameObject("a");
    go->SetLayer(40);
    EXPECT_EQ(go->layer(), 31);
    go->SetLayer(-3);
    EXPECT_EQ(go->layer(), 0);
}

namespace {
// The rule is a template parameter so that each rule makes a separate type with its own static
// instance, and the three can be tested side by side. The this-> in Awake is required because
// ClaimInstance comes from a base class that depends on R.
template <InstanceRule R>
struct Manager : Component, SingleInstance<Manager<R>> {
    void Awake() override { this->ClaimInstance(R); }
};
}  // namespace

// Claims are made in Awake, so creation order decides who is first. DestroyNewcomer removes the
// later object, KeepFirst lets it live without registering it, and Always hands the instance to
// the latest.
TEST_F(LifecycleTest, SingleInstanceRules) {
    using Unique = Manager<InstanceRule::DestroyNewcomer>;
    using First = Manager<InstanceRule::KeepFirst>;
    using Last = Manager<InstanceRule::Always>;
    auto* u1 = CreateGameObject("u1")->AddComponent<Unique>();
    auto* u2 = CreateGameObject("u2")->AddComponent<Unique>();
    auto* f1 = CreateGameObject("f1")->AddComponent<First>();
    auto* f2 = CreateGameObject("f2")->AddComponent<First>();
    CreateGameObject("l1")->AddComponent<Last>();
    auto* l2 = CreateGameObject("l2")->AddComponent<Last>();
    // Taken before the frame, because u2 is destroyed during it and the plain pointer may not be
    // used afterwards.
    Weak<Unique> u2w = u2;
    Weak<First> f2w = f2;
    Frame();
    EXPECT_EQ(Unique::instance.get(), u1);
    EXPECT_FALSE(u2w);  // destroyed its own object
    EXPECT_EQ(First::instance.get(), f1);
    EXPECT_TRUE(f2w);  // lives on, unregistered
    EXPECT_EQ(Last::instance.get(), l2);

    Destroy(&u1->gameObject());
    Frame();
    EXPECT_EQ(Unique::instance, nullptr);  // reads as null once gone
}

// One load step runs per frame. The steps share the first 0.9 of the progress, so one of four
// gives 0.9 / 4 = 0.225, and the rest is reached only when the scenes switch.
TEST_F(LifecycleTest, SceneLoadsStepByStepAndSwitchesWhenAllowed) {
    GameObject* old = CreateGameObject("old");
    old->AddComponent<Probe>("old");
    Weak<GameObject> oldWeak = old;
    int steps = 0;
    SceneRecipe recipe;
    for (int i = 0; i < 4; ++i) recipe.loadSteps.push_back([&] { ++steps; });
    // Builds into the scene it is handed, which is the one taking over from the old scene.
    recipe.build = [](Scene& scene) { scene.CreateGameObject("new")->AddComponent<Probe>("new"); };
    auto op = engine.LoadSceneAsync(std::move(recipe));
    // Must be cleared before the steps finish, or the switch would not wait.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.f);
    Frame();
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(op->progress(), 0.225f, 1e-6);
    // More frames than the three remaining steps need, to show that progress stops at 0.9 and the
    // old scene stays alive.
    Frames(10);
    EXPECT_EQ(steps, 4);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);  // held back
    EXPECT_TRUE(oldWeak);
    g_calls.clear();
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(oldWeak);
    // The switch comes after the old scene's last updates: the old objects are torn down first,
    // then the new ones wake. Start of the new probe is absent because it waits for the next
    // frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy",
                                                 "new.Awake", "new.OnEnable"}));
    EXPECT_EQ(engine.scene().objectCount(), 1u);
}
