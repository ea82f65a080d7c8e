#pragma once
// Base of everything the game can destroy (objects and components), and the weak handle to it.
// A Weak<T> reads as null once its target is gone, so "if the target still exists" is a null test.
#include <memory>
#include <type_traits>

namespace engine {

class Object;
class Scene;

struct LifeToken {
    Object* target;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { life_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

private:
    friend class Scene;
    // Gone for every handle now, while the memory waits to be freed (the scene frees big trees in
    // pieces over the next frames).
    void Expire() { life_->target = nullptr; }

    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}  // NOLINT: a null handle, as in `instance = nullptr`
    Weak(T* p) : token_(p ? static_cast<const Object*>(p)->lifeToken() : nullptr), ptr_(p) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const { return token_ && token_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for
    void reset() { token_.reset(); ptr_ = nullptr; }

    friend bool operator==(const Weak& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Weak& a, const Weak& b) { return a.get() == b.get(); }
    friend bool operator==(const Weak& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
