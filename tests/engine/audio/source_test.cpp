// Audio sources: once and looping, overlapping one-shots, restarts, stopping with their object,
// and positional sound around the listener.
#include <gtest/gtest.h>

#include "AudioTestRun.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {
// Plays constant-level clips so that a single output sample tells which sounds are active and how
// loud they are. Tests step the engine a known number of frames, 735 samples each, and then check
// samples on both sides of a start, an end or a stop. Later tests add a listener and check how
// distance, blend and side change the level. Checks of a stop leave one mixer block for the fade,
// and the silence after it has to be exact.
constexpr float kTolerance = 1.f / 16384;
}

TEST_F(AudioRun, AClipPlaysOnceForExactlyItsLength) {
    AudioSource* s = Source("SFX2D", Constant(0.25f, 0.25f));  // 11025 frames = 15 engine frames
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    // Playback time advances by whole engine frames: 14 * 735 / 44100 is about 0.233 s. One more
    // frame uses up the clip, which ends playback and puts the time back to 0.
    EXPECT_NEAR(s->time(), 14 * kFrameSamples / float(kRate), 1e-6f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    Frames(5);
    const Dump d = Heard();
    ASSERT_EQ(d.frames(), 20 * kFrameSamples);
    EXPECT_NEAR(d.left(0), 0.25f, kTolerance);
    // The clip's samples run from 0 to 11024, so this is the last one sounding and 11025 must
    // already be silent.
    EXPECT_NEAR(d.right(11024), 0.25f, kTolerance);
    EXPECT_EQ(d.Peak(11025, d.frames()), 0.f);
}

TEST_F(AudioRun, ALoopPlaysOnUntilStopped) {
    AudioSource* s = Source("SFX2D", Constant(0.25f, 0.1f));  // 4410 frames a turn
    s->loop = true;
    s->Play();
    Frames(31);
    EXPECT_TRUE(s->isPlaying());
    // 31 frames are 22785 samples; five turns take 22050, which leaves 735 samples, or 1/60 s,
    // into the sixth.
    EXPECT_NEAR(s->time(), (31 * kFrameSamples % 4410) / float(kRate), 1e-6f) << "time is within the turn";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    Frames(5);
    const Dump d = Heard();
    const int64_t stopAt = 31 * kFrameSamples;
    EXPECT_NEAR(d.Rms(0, stopAt), 0.25f, kTolerance) << "no gap between the turns";
    // Right after Stop the level is still close to 0.25. The fade has to finish within one mixer
    // block.
    EXPECT_GT(d.Peak(stopAt, stopAt + 8), 0.2f) << "fades out rather than cutting";
    EXPECT_EQ(d.Peak(stopAt + AudioMixer::kBlockFrames, d.frames()), 0.f);
}

TEST_F(AudioRun, OneShotsOverlapAndSumWhileTheClipGoesOn) {
    auto shot = Constant(0.2f, 0.5f);  // 22050 frames
    AudioSource* s = Source("SFX2D");
    s->PlayOneShot(shot);
    Frames(10);
    s->PlayOneShot(shot, 0.5f);
    Frames(40);
    EXPECT_FALSE(s->isPlaying());
    const Dump d = Heard();
    // The second shot starts at sample 7350 at half volume. Up to 22050 both sound, giving 0.2 +
    // 0.1 = 0.3; then 0.1 remains until 29400.
    const int64_t second = 10 * kFrameSamples;
    EXPECT_NEAR(d.left(second - 1), 0.2f, kTolerance);
    EXPECT_NEAR(d.left(second), 0.3f, kTolerance);
    EXPECT_NEAR(d.left(22049), 0.3f, kTolerance);
    EXPECT_NEAR(d.left(22050), 0.1f, kTolerance);
    EXPECT_NEAR(d.left(second + 22049), 0.1f, kTolerance);
    EXPECT_EQ(d.Peak(second + 22050, d.frames()), 0.f);
}

TEST_F(AudioRun, PlayRestartsTheClipButLeavesOneShotsAndStopEndsAll) {
    AudioSource* s = Source("SFX2D", Constant(0.1f, 1));
    s->volume = 0.5f;
    s->PlayOneShot(Constant(0.2f, 1));
    s->Play();
    Frames(20);
    s->Play();
    EXPECT_EQ(s->time(), 0.f);
    Frames(10);
    EXPECT_NEAR(s->time(), 10 * kFrameSamples / float(kRate), 1e-6f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    Frames(2);
    const Dump d = Heard();
    // Volume scales both; the restart does not stack a second copy of the clip.
    EXPECT_NEAR(d.left(100), 0.15f, kTolerance);
    // Frame 25 lies after the restart at frame 20. Clip and one-shot give (0.1 + 0.2) * 0.5 =
    // 0.15, where a stacked second clip would give 0.2.
    EXPECT_NEAR(d.left(25 * kFrameSamples), 0.15f, kTolerance);
    EXPECT_EQ(d.Peak(30 * kFrameSamples + AudioMixer::kBlockFrames, d.frames()), 0.f);
}

namespace {
enum class Ending { DeactivateObject, DisableSource, DestroyObject };
class SourceEnding : public AudioRun, public ::testing::WithParamInterface<Ending> {};
}  // namespace

TEST_P(SourceEnding, SilencesEverythingItPlays) {
    AudioSource* s = Source("SFX2D", Constant(0.25f, 2));
    s->loop = true;
    s->Play();
    s->PlayOneShot(Constant(0.25f, 2));
    Frames(5);
    switch (GetParam()) {
        case Ending::DeactivateObject: s->gameObject().SetActive(false); break;
        case Ending::DisableSource: s->SetEnabled(false); break;
        // After Destroy the source pointer is not used again, which is why the checks below leave
        // this case out.
        case Ending::DestroyObject: Destroy(&s->gameObject()); break;
    }
    if (GetParam() != Ending::DestroyObject) {
        EXPECT_FALSE(s->isPlaying());
        s->Play();  // a disabled source does not start
        s->PlayOneShot(Constant(0.25f, 1));
    }
    Frames(5);
    if (GetParam() != Ending::DestroyObject) {
        EXPECT_FALSE(s->isPlaying());
    }
    const Dump d = Heard();
    // Before the ending the loop and the one-shot add up to 0.5, so the silence checked next
    // covers both of them.
    EXPECT_NEAR(d.left(4 * kFrameSamples), 0.5f, kTolerance);
    EXPECT_EQ(d.Peak(5 * kFrameSamples + AudioMixer::kBlockFrames, d.frames()), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Endings, SourceEnding,
                         ::testing::Values(Ending::DeactivateObject, Ending::DisableSource, Ending::DestroyObject));

TEST_F(AudioRun, PlayOnAwakeStartsEachTimeTheSourceIsEnabled) {
    auto clip = Constant(0.25f, 0.2f);
    // The clip and the flag are set after AddComponent, inside the prefab function, yet the source
    // is already playing when Instantiate returns.
    Prefab prefab = [&](Transform* parent) {
        GameObject* go = CreateGameObject("jingle", parent);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = true;
        return go;
    };
    GameObject* go = Instantiate(prefab);
    auto* s = go->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    Frames(3);
    // Three of the clip's twelve frames have played, so a time of 0 afterwards shows a fresh start
    // and not a resumed one.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);

    AudioSource* quiet = Source("SFX2D", clip);  // playOnAwake is off by default
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioRun, AnUnknownGroupPlaysOnMasterWithAWarning) {
    LogCapture log;
    AudioSource* s = Source("Voices", Constant(0.25f, 0.1f));
    s->Play();
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio mixer group 'Voices' not found; playing on Master"));
    EXPECT_NEAR(Heard().left(0), 0.25f, kTolerance);
}

// ---- Positional sound ----

namespace {
// One row of the distance table. The expected gain is relative to the clip's own level, and a row
// with 0 demands exact silence from the first sample.
struct Placement {
    AudioRolloffMode rolloff;
    float spatialBlend;
    float distance;  // straight above the listener: no side, no pan
    float expectedGain;
};
class Positional : public AudioRun, public ::testing::WithParamInterface<Placement> {};
}  // namespace

TEST_P(Positional, FadesWithDistanceToSilenceAtMaxDistance) {
    const Placement p = GetParam();
    CreateGameObject("camera")->AddComponent<AudioListener>();
    AudioSource* s = Source("SFX3D", Constant(0.5f, 1), {0, p.distance, 0});
    s->spatialBlend = p.spatialBlend;
    s->rolloffMode = p.rolloff;
    s->minDistance = 1;
    s->maxDistance = 10;
    s->Play();
    Frames(4);
    const Dump d = Heard();
    if (p.expectedGain == 0) {
        EXPECT_EQ(d.Peak(0, d.frames()), 0.f);
    } else {
        EXPECT_NEAR(d.left(kFrameSamples), 0.5f * p.expectedGain, kTolerance);
        EXPECT_NEAR(d.right(kFrameSamples), 0.5f * p.expectedGain, kTolerance);
    }
}

// With limits 1 and 10, linear gain is (10 - d) / 9, so 5.5 gives 0.5. The logarithmic gain is 1/d
// shifted and scaled to reach 0 at the maximum: distance 2 gives 0.4 / 0.9, about 0.44. The blend
// mixes this with full level, so half positional at 25 gives 0.5.
INSTANTIATE_TEST_SUITE_P(
    Distances, Positional,
    ::testing::Values(Placement{AudioRolloffMode::Linear, 1, 0.5f, 1}, Placement{AudioRolloffMode::Linear, 1, 5.5f, 0.5f},
                      Placement{AudioRolloffMode::Linear, 1, 10, 0}, Placement{AudioRolloffMode::Linear, 1, 25, 0},
                      Placement{AudioRolloffMode::Logarithmic, 1, 1, 1},
                      Placement{AudioRolloffMode::Logarithmic, 1, 2, (0.5f - 0.1f) / 0.9f},
                      Placement{AudioRolloffMode::Logarithmic, 1, 5, (0.2f - 0.1f) / 0.9f},
                      Placement{AudioRolloffMode::Logarithmic, 1, 10, 0},
                      Placement{AudioRolloffMode::Linear, 0, 25, 1},        // 2D: distance does not matter
                      Placement{AudioRolloffMode::Linear, 0.5f, 25, 0.5f}));  // half positional

TEST_F(AudioRun, APositionalSourceFollowsItsObjectAndPansToItsSide) {
    CreateGameObject("camera")->AddComponent<AudioListener>();
    AudioSource* s = Source("SFX3D", Constant(0.5f, 2), {5, 0, 0});
    s->spatialBlend = 1;
    s->rolloffMode = AudioRolloffMode::Linear;
    s->minDistance = 0;
    s->maxDistance = 10;
    s->Play();
    Frames(5);
    // At 12 units the source is past the maximum of 10. The move comes after frame 5, and frame 5
    // itself is left out of the silence check because the level may still be ramping down there.
    s->transform().SetPosition({-12, 0, 0});  // walks out of hearing on the other side
    Frames(5);
    const Dump d = Heard();
    EXPECT_NEAR(d.right(kFrameSamples), 0.25f, kTolerance);   // half way to silence, on the right
    // The far ear gets half of what the near ear gets: 0.125 against 0.25.
    EXPECT_NEAR(d.left(kFrameSamples), 0.125f, kTolerance);
    EXPECT_EQ(d.Peak(6 * kFrameSamples, d.frames()), 0.f);
}

TEST_F(AudioRun, WithoutAListenerPositionalSoundIsHeardAsPlain) {
    // About 141 units away with a maximum of 10, this would be silent if a listener were present.
    AudioSource* s = Source("SFX3D", Constant(0.5f, 1), {100, 100, 0});
    s->spatialBlend = 1;
    s->maxDistance = 10;
    s->Play();
    Frames(2);
    EXPECT_NEAR(Heard().left(100), 0.5f, kTolerance);
}
