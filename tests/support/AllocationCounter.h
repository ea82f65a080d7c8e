#pragma once
// Counts heap allocations for "steady frames allocate nothing" tests: replaces the global operator new
// and delete (every form, so no pair mixes ours with the library's). Include it in exactly ONE source file
// of a test program; it needs no library, so engine module tests use it too.
//
//   allocation_counter::Start();  ...frames...  EXPECT_EQ(allocation_counter::Stop(), 0);
#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_counter {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
inline void Start() {
    allocations = 0;
    counting = true;
}
// The allocations since Start.
inline long Stop() {
    counting = false;
    return allocations.load();
}

inline void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
}  // namespace allocation_counter

void* operator new(std::size_t n) {
    if (void* p = allocation_counter::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = allocation_counter::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocation_counter::Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocation_counter::Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = allocation_counter::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = allocation_counter::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
