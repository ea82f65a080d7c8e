// Steady play allocates nothing per frame: sources moving, one-shots starting and ending, the mix.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include "AudioTestRun.h"
#include "engine/audio/AudioListener.h"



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

    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    for (int i = 0; i < 120; ++i) {
        walker->transform().SetPosition({-20.f + i * 0.4f, 0, 0});
        if (i % 4 == 0) gun->PlayOneShot(shot, 0.8f);
        if (i % 50 == 0) mixer().SetFloat("SFX2DVolume", i == 50 ? -6.f : 0.f);
        Frames(1);
    }
    allocation_counter::counting = false;
    EXPECT_EQ(allocation_counter::allocations.load(), 0);
    EXPECT_TRUE(gun->isPlaying());
}

// Limiting is on the mixing thread: loud shots past full scale, gain down and back up, and not one
// allocation while it works.
TEST_F(AudioRun, LimitingAllocatesNothing) {
    AudioSource* music = Source("MusicBG", Tone(110, 0.7f, 2));
    music->loop = true;
    music->Play();
    AudioSource* gun = Source("SFX2D");
    auto shot = Tone(700, 0.9f, 0.1f);
    Frames(30);
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    for (int i = 0; i < 120; ++i) {
        if (i % 20 == 0) gun->PlayOneShot(shot, 1);
        Frames(1);
    }
    allocation_counter::counting = false;
    EXPECT_EQ(allocation_counter::allocations.load(), 0);
    EXPECT_GT(mixer().unlimitedMeter().overFullScale, 0) << "the limiter had work to do";
    EXPECT_LT(Heard().Peak(0, 200 * kFrameSamples), 32767.f / 32768);
}
