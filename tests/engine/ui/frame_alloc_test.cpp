// A steady interface frame - layout, drawing, pointer routing, a scroll glide, an animation - allocates
// nothing. Counted with a replaced global operator new, for this test program only. The canvas draws into
// a draw list of the test's own: the render system's frame is measured by its own module.
#include <atomic>
#include <cstdlib>
#include <new>

#include "ui_fixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

namespace {
void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
}  // namespace

// Every form, so that no allocation and release pair mixes ours with the library's.
void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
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

using namespace ui_test;

TEST_F(UITest, ASteadyInterfaceFrameAllocatesNothing) {
    RectTransform* view = MakeAt("list", {540, 960}, {800, 1200});
    Add<Image>(view)->shape.kind = ShapeKind::RoundedRect;
    Add<RectMask2D>(view);
    auto* scroll = Add<ScrollRect>(view);
    RectTransform* content = Make("content", &view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    scroll->content = content;
    auto* list = Add<VerticalLayoutGroup>(content);
    list->spacing = 10;
    list->childControlWidth = list->childControlHeight = true;
    list->childForceExpandHeight = false;
    Add<ContentSizeFitter>(content)->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 20; ++i) {
        RectTransform* row = Make("row", &content->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Add<Image>(row);
        Add<Button>(row);
        Add<LayoutElement>(row)->preferredHeight = 140;
        RectTransform* label = Make("label", &row->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
        auto* text = Add<Text>(label);
        text->text = "<#FFD700>Mission " + std::to_string(i) + "</color>\n<size=28>Kill 10 enemies</size>";
        text->bestFit = true;
        RectTransform* bar = Make("bar", &row->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 12});
        auto* fill = Add<Image>(bar);
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->SetFillAmount(i / 20.f);
    }
    RectTransform* badge = MakeAt("badge", {900, 1700}, {120, 120});
    Add<Image>(badge)->shape.kind = ShapeKind::Circle;
    auto* anim = Add<UIAnimator>(badge);
    anim->AddState("Pulse", {.duration = 0.5f, .loop = true, .scale = Curve{{{0, 1}, {0.5f, 1.1f}, {1, 1}}}});
    anim->defaultState = "Pulse";
    badge->gameObject().SetActive(false);
    badge->gameObject().SetActive(true);

    // Warm up: first layout, text measured, storage grown; one whole drag so every path has run.
    Frame(5);
    Drag({540, 700}, {540, 900}, 6);
    Frame(5);

    engine.RemoveSystem(&render);
    DrawList drawn;
    auto draw = [&] {
        drawn.Clear();
        drawn.Begin(canvas, kUILayer);
        canvas->Draw(drawn);
        drawn.Sort();
    };
    draw();
    g_allocations = 0;
    g_counting = true;
    Down({540, 700});
    draw();
    for (int i = 1; i <= 6; ++i) {
        MoveTo({540, 700.f + 30 * i});
        draw();
    }
    Up({540, 880});
    for (int i = 0; i < 30; ++i) {  // gliding, pulsing
        Frame();
        draw();
    }
    g_counting = false;
    EXPECT_GT(drawn.commands().size(), 40u);
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(content->anchoredPosition().y, 0);
}
