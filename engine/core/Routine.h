#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the engine each frame.
//
//   Routine MyPanel::DoFade() {
//       co_await WaitRealSeconds(1.f);   // real time: runs on while the game is paused
//       co_await WaitGameSeconds(0.5f);  // game time: frozen while the time scale is 0
//       co_await NextFrame();
//       co_await OtherRoutine();         // runs another routine to its end, as part of this one
//   }
//   StartRoutine(DoFade());
//
// Waits for a frame, game seconds, real seconds or a condition resume after the frame's Update
// pass; WaitEndOfFrame resumes after drawing. A wait never resumes in the frame it began.
#include "engine/core/StdCompat.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Component;
struct RoutineState;

enum class RoutineWait : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

class Routine {
public:
    struct FinalAwaiter;
    struct promise_type {
        RoutineState* state = nullptr;         // shared by the routine and the routines it awaits
        std::coroutine_handle<> continuation;  // the awaiting routine, when nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames come from a free list so that routines started during play do not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { Handle h = h_; h_ = {}; return h; }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Identifies a started routine; stays safe to use (and reads as finished) after the routine ends.
struct RoutineHandle {
    RoutineState* state = nullptr;
    uint32_t id = 0;
    bool running() const;
    explicit operator bool() const { return running(); }
};

namespace detail {
void Suspend(RoutineState* state, std::coroutine_handle<> leaf, RoutineWait wait, double until,
             std::function<bool()>* condition = nullptr);
double GameClock();
double RealClock();
}  // namespace detail

template <RoutineWait W>
struct WaitAwaiter {
    double until = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { detail::Suspend(h.promise().state, h, W, until); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter<RoutineWait::NextFrame> NextFrame() { return {}; }
inline WaitAwaiter<RoutineWait::EndOfFrame> WaitEndOfFrame() { return {}; }
// Seconds of game time: scaled, frozen while paused.
inline WaitAwaiter<RoutineWait::GameSeconds> WaitGameSeconds(float seconds) { return {detail::GameClock() + seconds}; }
// Seconds of real time: unaffected by the time scale.
inline WaitAwaiter<RoutineWait::RealSeconds> WaitRealSeconds(float seconds) { return {detail::RealClock() + seconds}; }

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) noexcept {
        detail::Suspend(h.promise().state, h, RoutineWait::Until, 0, &condition);
    }
    void await_resume() const noexcept {}
};

// Runs the routines of the scene; owned by the engine.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    // Resumes what waits for a frame, seconds or a condition (false) or for the end of the frame (true).
    void Resume(bool endOfFrame, int frame);
    size_t activeCount() const;

private:
    void Free(RoutineState* s);
    void Compact();
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
