/*
 * Runs coroutines for components, one RoutineState per started routine. Start runs a routine at
 * once up to its first wait; the awaiter records that wait through Suspend, and Resume later
 * checks it and continues the innermost frame. Awaited routines share the state of the routine
 * that awaits them. Finished or stopped routines are freed through Free, while Compact recycles
 * their states only when no pass or start is in progress, so pointers and indexes into the active
 * list hold meanwhile.
 */
#include "engine/core/Routine.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

struct RoutineState {
    Routine::Handle top;
    // The innermost suspended coroutine, the one to resume; equals top unless the routine is
    // awaiting another.
    std::coroutine_handle<> leaf;
    const Component* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    // Points into the WaitUntil object being awaited, so it is meaningful only during that wait.
    std::function<bool()>* condition = nullptr;
    int suspendFrame = 0;
    uint32_t id = 0;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace {
// Free lists of coroutine frames by size class (64-byte steps). Routines live on the main thread only.
constexpr std::size_t kStep = 64, kClasses = 64;
std::array<std::vector<void*>, kClasses>& FramePools() {
    // Never destroyed: frames freed during static destruction still find their pool.
    static auto* pools = new std::array<std::vector<void*>, kClasses>();
    return *pools;
}
uint32_t g_nextId = 0;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    // Rounds up to whole steps: 100 bytes give class 2, a 128-byte block. Delete must compute the
    // same class from the same size, or a block would land in the wrong pool.
    std::size_t cls = (size + kStep - 1) / kStep;
    if (cls >= kClasses) return ::operator new(size);
    auto& pool = FramePools()[cls];
    if (!pool.empty()) {
        void* p = pool.back();
        pool.pop_back();
        return p;
    }
    return ::operator new(cls * kStep);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    std::size_t cls = (size + kStep - 1) / kStep;
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto& pool = FramePools()[cls];
    try {
        pool.push_back(p);
    } catch (...) {
        ::operator delete(p);
    }
}

Routine::FinalAwaiter Routine::promise_type::final_suspend() noexcept { return {}; }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& pr = h.promise();
    // A nested routine hands control straight back to its awaiter, which becomes the leaf again. A
    // top-level one only marks itself finished and stays suspended, leaving its frame for Free to
    // destroy.
    if (pr.continuation) {
        if (pr.state) pr.state->leaf = pr.continuation;
        return pr.continuation;
    }
    if (pr.state) pr.state->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& pr = h_.promise();
    // The child takes over the parent's state, so its waits are recorded where the scheduler
    // looks; returning its handle starts it immediately.
    pr.state = parent.promise().state;
    pr.continuation = parent;
    if (pr.state) pr.state->leaf = h_;
    return h_;
}

// States are reused, so the id must match too: a handle to an ended routine stays false even when
// its state now serves another.
bool RoutineHandle::running() const { return state && state->inUse && state->id == id && !state->finished; }

namespace detail {
void Suspend(RoutineState* s, std::coroutine_handle<> leaf, RoutineWait wait, double until,
             std::function<bool()>* condition) {
    if (!s) return;
    s->leaf = leaf;
    s->wait = wait;
    s->until = until;
    s->condition = condition;
    s->suspendFrame = Time::frameCount;
}
double GameClock() { return Time::timeAsDouble; }
double RealClock() { return Time::realtimeSinceStartup; }
}  // namespace detail

struct RoutineScheduler::Impl {
    std::vector<std::unique_ptr<RoutineState>> all;
    std::vector<RoutineState*> active;
    std::vector<RoutineState*> freeList;
    int iterating = 0;
    bool dirty = false;
};

RoutineScheduler::RoutineScheduler() : impl_(new Impl) {
    impl_->active.reserve(256);
}
RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    delete impl_;
}

// The state is marked unused and top cleared before the frame is destroyed, because destructors of
// the frame's locals may call back into the scheduler. Destroying the top frame also destroys the
// routines it is holding.
void RoutineScheduler::Free(RoutineState* s) {
    if (!s->inUse) return;
    s->inUse = false;
    s->id = 0;
    if (s->top) {
        Routine::Handle top = s->top;
        s->top = {};
        top.destroy();
    }
    impl_->dirty = true;
    if (impl_->iterating == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!impl_->dirty) return;
    impl_->dirty = false;
    auto& act = impl_->active;
    size_t w = 0;
    for (RoutineState* s : act) {
        if (s->inUse) act[w++] = s;
        else impl_->freeList.push_back(s);
    }
    act.resize(w);
}

static void Run(RoutineState* s) {
    s->running = true;
    // Cleared first so that the old wait cannot count again; the next co_await sets a new one.
    s->wait = RoutineWait::None;
    s->leaf.resume();
    s->running = false;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    RoutineState* s;
    if (!impl_->freeList.empty()) {
        s = impl_->freeList.back();
        impl_->freeList.pop_back();
    } else {
        impl_->all.push_back(std::make_unique<RoutineState>());
        s = impl_->all.back().get();
    }
    *s = RoutineState{};
    s->top = h;
    s->leaf = h;
    s->owner = owner;
    s->inUse = true;
    // Skips 0 when the counter wraps, since 0 marks a freed state: after 0xFFFFFFFF comes 1.
    s->id = ++g_nextId == 0 ? ++g_nextId : g_nextId;
    h.promise().state = s;
    impl_->active.push_back(s);
    // Copied before the run, as Free zeroes the id if the routine ends without waiting.
    RoutineHandle handle{s, s->id};
    ++impl_->iterating;
    Run(s);
    --impl_->iterating;
    if (s->finished || s->stopRequested) Free(s);
    else if (impl_->iterating == 0) Compact();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.state || !handle.state->inUse || handle.state->id != handle.id) return;
    // A running coroutine must not be destroyed under its own code, so it is only flagged; whoever
    // called Run frees it once it suspends.
    if (handle.state->running) handle.state->stopRequested = true;
    else Free(handle.state);
}

void RoutineScheduler::StopAll(const Component* owner) {
    ++impl_->iterating;
    // Indexed, with the size read anew each step, because destroying a frame may start routines
    // and grow the list.
    for (size_t i = 0; i < impl_->active.size(); ++i) {
        RoutineState* s = impl_->active[i];
        if (!s->inUse || s->owner != owner) continue;
        if (s->running) s->stopRequested = true;
        else Free(s);
    }
    --impl_->iterating;
    if (impl_->iterating == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    ++impl_->iterating;
    for (size_t i = 0; i < impl_->active.size(); ++i) {
        RoutineState* s = impl_->active[i];
        if (!s->inUse) continue;
        if (s->running) s->stopRequested = true;
        else Free(s);
    }
    --impl_->iterating;
    if (impl_->iterating == 0) Compact();
}

void RoutineScheduler::Resume(bool endOfFrame, int frame) {
    ++impl_->iterating;
    // Routines started during this pass are left out; Start has already run them to their first
    // wait.
    const size_t n = impl_->active.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = impl_->active[i];
        if (!s->inUse || s->running) continue;
        bool ready = false;
        switch (s->wait) {
            // Here the same frame is enough: a wait begun during the update of frame 10 ends with
            // frame 10, while the other kinds need frame 11 or later.
            case RoutineWait::EndOfFrame: ready = endOfFrame && frame >= s->suspendFrame; break;
            case RoutineWait::NextFrame: ready = !endOfFrame && frame > s->suspendFrame; break;
            case RoutineWait::GameSeconds:
                ready = !endOfFrame && frame > s->suspendFrame && detail::GameClock() >= s->until;
                break;
            case RoutineWait::RealSeconds:
                ready = !endOfFrame && frame > s->suspendFrame && detail::RealClock() >= s->until;
                break;
            case RoutineWait::Until:
                // The condition is called only once the frame test has passed, then once per pass
                // until it holds.
                ready = !endOfFrame && frame > s->suspendFrame && (*s->condition)();
                break;
            case RoutineWait::None: break;
        }
        if (!ready) continue;
        Run(s);
        if (s->finished || s->stopRequested) Free(s);
    }
    --impl_->iterating;
    if (impl_->iterating == 0) Compact();
}

size_t RoutineScheduler::activeCount() const {
    size_t n = 0;
    // Freed entries may linger until Compact, so only those in use count.
    for (RoutineState* s : impl_->active) n += s->inUse;
    return n;
}

}  // namespace engine
