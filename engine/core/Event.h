#pragma once
// Static multicast events of the game (`onAddGold`, `onAnimComplete`, ...).
// Handlers run in subscription order. Subscribing during a raise takes effect from the next raise;
// unsubscribing during a raise takes effect at once (a removed handler is not called again), so a
// handler may safely remove itself or another whose owner is going away.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    using Callback = std::function<void(Args...)>;
    using Token = uint32_t;

    Token Add(Callback callback) { return Push(std::move(callback), nullptr, {}); }

    // Subscribe a member function; Remove(obj, method) takes it off again.
    template <class C>
    Token Add(C* obj, void (C::*method)(Args...)) {
        return Push([obj, method](Args... a) { (obj->*method)(a...); }, obj, KeyOf(method));
    }
    template <class C>
    void Remove(C* obj, void (C::*method)(Args...)) {
        MethodKey key = KeyOf(method);
        for (auto& h : handlers_)
            if (h->alive && h->owner == obj && h->key == key) { Kill(*h); return; }
    }
    void Remove(Token token) {
        for (auto& h : handlers_)
            if (h->alive && h->token == token) { Kill(*h); return; }
    }
    // Removes every handler subscribed with `owner`.
    void RemoveAll(const void* owner) {
        for (auto& h : handlers_)
            if (h->alive && h->owner == owner) MarkDead(*h);
        if (depth_ == 0 && dead_ > 0) Compact();
    }
    void Clear() {
        for (auto& h : handlers_) MarkDead(*h);
        if (depth_ == 0 && dead_ > 0) Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) {
            Handler* h = handlers_[i].get();
            if (h->alive) h->fn(args...);
        }
        if (--depth_ == 0 && dead_ > 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t count() const { return handlers_.size() - dead_; }
    bool empty() const { return count() == 0; }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey&) const = default;
    };
    struct Handler {
        Callback fn;
        const void* owner;
        MethodKey key;
        Token token;
        bool alive;
    };
    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }
    Token Push(Callback fn, const void* owner, MethodKey key) {
        Token t = ++nextToken_;
        handlers_.push_back(std::make_unique<Handler>(Handler{std::move(fn), owner, key, t, true}));
        return t;
    }
    // Marks only: compacting inside a loop over the handlers would pull the list from under it.
    void MarkDead(Handler& h) {
        if (!h.alive) return;
        h.alive = false;
        ++dead_;
    }
    void Kill(Handler& h) {
        MarkDead(h);
        if (depth_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(handlers_, [](const std::unique_ptr<Handler>& h) { return !h->alive; });
        dead_ = 0;
    }

    // Handlers live on the heap so that a subscription during a raise cannot move one that is running.
    std::vector<std::unique_ptr<Handler>> handlers_;
    size_t dead_ = 0;
    int depth_ = 0;
    Token nextToken_ = 0;
};

}  // namespace engine
