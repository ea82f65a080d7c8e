#pragma once
// Counts heap allocations for "steady frames allocate nothing" tests. It replaces the whole malloc family
// (malloc, calloc, realloc, the aligned forms), so allocations made inside the C library (tzset, stdio, ...)
// count too, and forwards each call to the allocator that would have served it (the C library's, or the
// sanitizer's in a sanitized build). The global operator new and delete are replaced as well, every form,
// on top of malloc and free: the sanitizer's own operator new never reaches malloc, and one path for both
// keeps every pair matched. Include it in exactly ONE source file of a test program; it needs no library,
// so engine module tests use it too.
//
//   allocation_counter::Start();  ...frames...  EXPECT_EQ(allocation_counter::Stop(), 0);
#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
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

// The sanitizer's start-up allocates before its shadow memory exists, so the code that serves an allocation
// is left uninstrumented and touches the counters through plain atomic builtins, not std::atomic's members.
#define KORVANE_COUNTER_RAW [[gnu::no_sanitize_address, gnu::no_sanitize_undefined]]
static_assert(sizeof(std::atomic<bool>) == sizeof(bool) && sizeof(std::atomic<long>) == sizeof(long));
KORVANE_COUNTER_RAW inline void Count() {
    if (__atomic_load_n(reinterpret_cast<const bool*>(&counting), __ATOMIC_RELAXED))
        __atomic_fetch_add(reinterpret_cast<long*>(&allocations), 1, __ATOMIC_RELAXED);
}

// The allocator behind ours, looked up on first use.
struct Next {
    void* (*malloc)(std::size_t) = nullptr;
    void* (*calloc)(std::size_t, std::size_t) = nullptr;
    void* (*realloc)(void*, std::size_t) = nullptr;
    void (*free)(void*) = nullptr;
    void* (*aligned_alloc)(std::size_t, std::size_t) = nullptr;
    int (*posix_memalign)(void**, std::size_t, std::size_t) = nullptr;
    void* (*memalign)(std::size_t, std::size_t) = nullptr;
    void* (*valloc)(std::size_t) = nullptr;
    void* (*pvalloc)(std::size_t) = nullptr;
};
inline Next next;
inline bool resolving = false;

// dlsym may allocate while we look the allocator up: those few requests come from here and are never freed.
alignas(std::max_align_t) inline unsigned char bootstrap[8192];
inline std::size_t bootstrapUsed = 0;
KORVANE_COUNTER_RAW inline void* BootstrapAllocate(std::size_t size) {
    const std::size_t step = alignof(std::max_align_t);
    size = (size + step - 1) / step * step;
    if (bootstrapUsed + size > sizeof bootstrap) return nullptr;
    void* p = bootstrap + bootstrapUsed;
    bootstrapUsed += size;
    return p;
}
KORVANE_COUNTER_RAW inline bool FromBootstrap(const void* p) {
    return p >= static_cast<const void*>(bootstrap) && p < static_cast<const void*>(bootstrap + sizeof bootstrap);
}

template <class F>
KORVANE_COUNTER_RAW void Find(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
KORVANE_COUNTER_RAW inline void Resolve() {
    if (next.free || resolving) return;
    resolving = true;
    Find(next.malloc, "malloc");
    Find(next.calloc, "calloc");
    Find(next.realloc, "realloc");
    Find(next.aligned_alloc, "aligned_alloc");
    Find(next.posix_memalign, "posix_memalign");
    Find(next.memalign, "memalign");
    Find(next.valloc, "valloc");
    Find(next.pvalloc, "pvalloc");
    Find(next.free, "free");
    resolving = false;
}
}  // namespace allocation_counter

extern "C" {
KORVANE_COUNTER_RAW void* malloc(std::size_t n) noexcept {
    using namespace allocation_counter;
    Resolve();
    if (!next.malloc) return BootstrapAllocate(n);
    Count();
    return next.malloc(n);
}
KORVANE_COUNTER_RAW void* calloc(std::size_t count, std::size_t size) noexcept {
    using namespace allocation_counter;
    Resolve();
    if (!next.calloc) return BootstrapAllocate(count * size);  // static storage is zeroed
    Count();
    return next.calloc(count, size);
}
KORVANE_COUNTER_RAW void* realloc(void* p, std::size_t n) noexcept {
    using namespace allocation_counter;
    Resolve();
    if (FromBootstrap(p)) {
        void* moved = malloc(n);
        const std::size_t left = static_cast<std::size_t>(bootstrap + sizeof bootstrap - static_cast<unsigned char*>(p));
        if (moved) std::memcpy(moved, p, n < left ? n : left);  // the old size is unknown: copy what may be it
        return moved;
    }
    if (!next.realloc) return BootstrapAllocate(n);
    Count();
    return next.realloc(p, n);
}
KORVANE_COUNTER_RAW void free(void* p) noexcept {
    using namespace allocation_counter;
    if (!p || FromBootstrap(p)) return;
    Resolve();
    next.free(p);
}
KORVANE_COUNTER_RAW void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
    using namespace allocation_counter;
    Resolve();
    Count();
    return next.aligned_alloc(align, n);
}
KORVANE_COUNTER_RAW int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
    using namespace allocation_counter;
    Resolve();
    Count();
    return next.posix_memalign(out, align, n);
}
KORVANE_COUNTER_RAW void* memalign(std::size_t align, std::size_t n) noexcept {
    using namespace allocation_counter;
    Resolve();
    Count();
    return next.memalign(align, n);
}
KORVANE_COUNTER_RAW void* valloc(std::size_t n) noexcept {
    using namespace allocation_counter;
    Resolve();
    Count();
    return next.valloc(n);
}
KORVANE_COUNTER_RAW void* pvalloc(std::size_t n) noexcept {
    using namespace allocation_counter;
    Resolve();
    Count();
    return next.pvalloc(n);
}
}

namespace allocation_counter {
inline void* Allocate(std::size_t size) { return std::malloc(size ? size : 1); }
inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    const std::size_t a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
// Out of line: inlined into a caller, the optimiser would see a free() of operator new's pointer and warn.
[[gnu::noinline]] inline void Release(void* p) noexcept { std::free(p); }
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
void operator delete(void* p) noexcept { allocation_counter::Release(p); }
void operator delete[](void* p) noexcept { allocation_counter::Release(p); }
void operator delete(void* p, std::size_t) noexcept { allocation_counter::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { allocation_counter::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { allocation_counter::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { allocation_counter::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { allocation_counter::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { allocation_counter::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { allocation_counter::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { allocation_counter::Release(p); }

// The leak checker forgives the dynamic loader's lasting allocations by who called malloc, which is now
// the function above: name the loader's own functions instead.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dl_\nleak:dl_open_worker\n"; }
