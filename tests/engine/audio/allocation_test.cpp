// Steady play allocates nothing per frame: sources moving, one-shots starting and ending, the mix.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AudioTestRun.h"
#include "engine/audio/AudioListener.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// The replacement pair below is matched by construction; the compiler's check cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using namespace audiotest;

TEST_F(AudioRun, SteadyPlayAllocatesNothingPerFrame) {
    CreateGameObject("camera")->AddComponent<AudioListener>();
    AudioSource* music = Source("MusicBG", Tone(110, 0.2f, 2));
    music->loop = true;
    music->Play();
    mixer().reverb("MusicBG")->SetDryLevel(-1200);
    AudioSource* walker = Source("SFX3D", Tone(440, 0.2f, 1), {-20, 0, 0});
    walker->spatialBlend = 1;
    walker->maxDistance = 30;
    walker->loop = true;
    walker->Play();
    AudioSource* gun = Source("SFX2D");
    auto shot = Tone(880, 0.3f, 0.2f);
    Frames(30);  // every voice and buffer has been used once

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 120; ++i) {
        walker->transform().SetPosition({-20.f + i * 0.4f, 0, 0});
        if (i % 4 == 0) gun->PlayOneShot(shot, 0.8f);
        if (i % 50 == 0) mixer().SetFloat("SFX2DVolume", i == 50 ? -6.f : 0.f);
        Frames(1);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_TRUE(gun->isPlaying());
}
