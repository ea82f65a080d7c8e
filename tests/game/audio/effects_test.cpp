// 2D effects by name and by clip, requests that find no clip, and the positional pool.
#include <string>

#include "AudioSceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/presentation/SFX3DAudio.h"
#include "game/presentation/SFX3DController.h"

using engine::LogLevel;

using EffectsTest = AudioSceneFixture;

namespace {
// A clip of `seconds` of a steady tone.
std::shared_ptr<engine::AudioClip> Tone(const char* name, float seconds) {
    // The length in samples is cut to a whole number; at 44100 a second, 0.5 s gives 22050.
    std::vector<float> samples(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate));
    // A square wave: samples 0 to 49 are -0.5, 50 to 99 are 0.5, and so on. The period of 100
    // samples makes 441 Hz at 44100 samples a second.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0.5f : -0.5f;
    return engine::AudioClip::FromSamples(name, 1, engine::AudioClip::kSampleRate, std::move(samples));
}
}  // namespace

TEST_F(EffectsTest, ANameWithoutAPlayableClipIsReportedAndPlaysNothing) {
    Boot(false);
    // The unlock sound of the boot plays on the same 2D source, so it has to end before silence
    // there can mean that nothing was played.
    Settle();
    // A row of the table whose clip did not load.
    for (AudioFile& f : Audio().audioFilesData.audioFiles)
        if (f.clipName == ClipName::Coin) f.clip = nullptr;
    struct Case {
        ClipName clipName;
        const char* warning;
    };
    // Three ways to have no clip: a name without a row, a row whose clip is null, and a value
    // without a name, which the warning shows as its number.
    for (const Case c : {Case{ClipName::Default, "Default Audio File isnt Available"},
                         Case{ClipName::Coin, "Coin Audio File isnt Available"},
                         Case{static_cast<ClipName>(99), "99 Audio File isnt Available"}}) {
        SCOPED_TRACE(c.warning);
        // Cleared for each case, so that a warning found below belongs to this request.
        log->Clear();
        AudioManager::PlayHandle(c.clipName, 1.0f);
        Frame();
        EXPECT_TRUE(log->Contains(LogLevel::Warning, c.warning));
        EXPECT_FALSE(Audio().sfx2DAudio->isPlaying());
        EXPECT_EQ(Music().clip->name(), "Background");
        EXPECT_EQ(Audio().currentBgMusic, ClipName::Background);
    }
    AudioManager::PlayHandle(ClipName::ButtonClick, 1.0f);  // the game carries on
    Frame();
    EXPECT_TRUE(Audio().sfx2DAudio->isPlaying());
}

TEST_F(EffectsTest, EffectsOverlapUntilOneAsksToStopTheOthers) {
    Boot(false);
    // The lengths decide what can be told apart. The short tone starts at 0.1 s and ends at 0.6 s,
    // so at frame 46, 0.77 s in, only the long one can be sounding.
    auto longTone = Tone("Long", 2.0f);
    auto shortTone = Tone("Short", 0.5f);
    AudioManager::PlayHandle(longTone, AudioType::SFX2D, 1.0f, false);
    Frames(6);
    AudioManager::PlayHandle(shortTone, AudioType::SFX2D, 1.0f, false);
    Frames(40);  // the short one is over, the long one still sounds
    EXPECT_TRUE(Audio().sfx2DAudio->isPlaying());

    // The last argument stops what is already playing. 40 frames later the new short tone is over
    // by itself, but the long one would have run to 2 s, so silence proves that it was cut.
    AudioManager::PlayHandle(shortTone, AudioType::SFX2D, 1.0f, true);
    Frames(40);
    EXPECT_FALSE(Audio().sfx2DAudio->isPlaying()) << "the long one was stopped by the second request";
}

TEST_F(EffectsTest, AClipPlaysOnTheChannelItIsGivenTo) {
    Boot(false);
    Settle();
    auto tone = Tone("Tone", 1.0f);
    // A clip handed over directly replaces the music source's clip and volume, but leaves the
    // recorded name of the current music as it was.
    AudioManager::PlayHandle(tone, AudioType::MusicBG, 0.3f, false);
    Frame();
    EXPECT_EQ(Music().clip, tone);
    EXPECT_EQ(Music().volume, 0.3f);
    EXPECT_EQ(Audio().currentBgMusic, ClipName::Background) << "only names count as the current music";

    AudioManager::PlayHandle(tone, AudioType::SFX3D, 1.0f, false);
    Frame();
    EXPECT_FALSE(Audio().sfx2DAudio->isPlaying()) << "positional sounds go through the pool";

    log->Clear();
    AudioManager::PlayHandle(nullptr, AudioType::SFX2D, 1.0f, false);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Audio clip isnt Available to Play"));
}

TEST_F(EffectsTest, APositionalSoundFreesItsSourceAfterTheClipLengthInRealTime) {
    // The scales tell real time from game time: after the 31 frames below, 0.52 s of real time,
    // game time at 0.25 has moved only 0.13 s and at 0 not at all, yet the source must be free in
    // each case.
    for (const float timeScale : {1.0f, 0.25f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Boot(false);
        engine::Time::timeScale = timeScale;
        SFX3DAudio* sound = SFX3DController::instance->GetSFX3DAudio();
        ASSERT_TRUE(sound);
        sound->Play({3, 2}, Tone("Shot", 0.5f), false, 0.8f, 25);
        // Play takes the source at once, before a frame has run.
        EXPECT_TRUE(sound->IsActive());
        const engine::Vector3 at = sound->transform().localPosition();
        EXPECT_EQ(at.x, 3.f);
        EXPECT_EQ(at.y, 2.f);
        EXPECT_EQ(at.z, engine::Camera::main()->transform().position().z) << "at the camera's depth";
        EXPECT_EQ(sound->audioSource->maxDistance, 25.f);

        Frames(28);  // 0.467 s of real time
        EXPECT_TRUE(sound->IsActive());
        // While the sound lasts the pool hands out another source. Asking for one does not take
        // it; only Play does.
        EXPECT_NE(SFX3DController::instance->GetSFX3DAudio(), sound);
        Frames(3);  // past 0.5 s
        EXPECT_FALSE(sound->IsActive());
        // Exactly 0: the overshoot of the last frame, 0.5 - 0.517 s, does not stay behind as a
        // negative rest.
        EXPECT_EQ(sound->deactiveTimeCooldown, 0.f);
        EXPECT_FALSE(sound->audioSource->isPlaying());
        EXPECT_EQ(SFX3DController::instance->GetSFX3DAudio(), sound) << "free again";
        // Empties the scene so that the next time scale boots into a fresh one.
        engine->scene().Clear();
    }
}

TEST_F(EffectsTest, ALoopingPositionalSoundPlaysUntilThePoolIsCleared) {
    Boot(false);
    SFX3DAudio* sound = SFX3DController::instance->GetSFX3DAudio();
    sound->Play({0, 0}, Tone("Hum", 0.2f), true, 1, 25);
    // Two seconds, ten times the clip's length, so a sound that did not loop would have freed its
    // source long ago.
    Frames(120);
    EXPECT_TRUE(sound->IsActive());
    EXPECT_TRUE(sound->audioSource->isPlaying());

    sound->StopPlay();
    Frame();
    EXPECT_TRUE(sound->IsActive()) << "stopping keeps the source taken";
    EXPECT_FALSE(sound->audioSource->isPlaying());

    SFX3DController::instance->Clear();
    EXPECT_FALSE(sound->IsActive());
}

TEST_F(EffectsTest, ThePoolGrowsOnlyWhenEverySourceIsBusy) {
    Boot(false);
    SFX3DController& pool = *SFX3DController::instance;
    // Counted from the scene instead of written as a number, so the test holds when the scene's
    // pool changes size.
    const size_t authored = pool.sfx3DAudios.size();
    ASSERT_GT(authored, 0u);
    auto tone = Tone("Step", 1.0f);
    // Each Play marks its source busy before the next request, and no frame runs in between, so
    // every turn gets a different source and none is freed by its tone ending.
    for (size_t i = 0; i < authored; ++i) pool.GetSFX3DAudio()->Play({0, 0}, tone, false, 1, 25);
    EXPECT_EQ(pool.sfx3DAudios.size(), authored);

    SFX3DAudio* extra = pool.GetSFX3DAudio();
    ASSERT_TRUE(extra);
    EXPECT_EQ(pool.sfx3DAudios.size(), authored + 1);
    // The added source comes back idle like a pooled one, and is busy only once Play is called.
    EXPECT_FALSE(extra->IsActive());
    EXPECT_EQ(&extra->transform().parent()->gameObject(), pool.sfx3DAudiosParent.get());
    extra->Play({1, 1}, tone, false, 1, 25);
    Frame();
    EXPECT_TRUE(extra->audioSource->isPlaying());

    pool.Clear();
    for (const auto& s : pool.sfx3DAudios) EXPECT_FALSE(s->IsActive());
    EXPECT_EQ(pool.sfx3DAudios.size(), authored + 1) << "clearing destroys nothing";
}

TEST_F(EffectsTest, APositionalSoundIsHeardInsideItsRangeOnly) {
    Boot();
    // With the music off and the boot's effect over, the tone is all that the dump can hold in the
    // measured stretches.
    Audio().ChangeVolume(false, AudioType::MusicBG);
    const float camX = engine::Camera::main()->transform().position().x;
    const float camY = engine::Camera::main()->transform().position().y;
    auto tone = Tone("Near", 0.3f);
    Settle();
    // Taken just before Play, so it is the dump index of the first frame in which the sound could
    // be heard.
    const int far = Now();
    // 40 units from the camera with a range of 25, so the peak must be exactly 0 and not merely
    // low.
    SFX3DController::instance->GetSFX3DAudio()->Play({camX + 40, camY}, tone, false, 1, 25);
    // 30 frames are 0.5 s, longer than the 0.3 s tone, so the far sound cannot spill into the near
    // stretch.
    Frames(30);
    const int near = Now();
    SFX3DController::instance->GetSFX3DAudio()->Play({camX + 5, camY}, tone, false, 1, 25);
    Frames(30);
    // Ends the dump before reading it, so both sounds must have been played by now.
    const engine::WavData heard = Heard();
    EXPECT_EQ(Peak(heard, far, near), 0.f) << "out of range";
    // The 15 frames, 0.25 s, lie within the tone. The bound is well under its 0.5 amplitude, which
    // leaves room for loss over the distance of 5 units.
    EXPECT_GT(Peak(heard, near, near + 15), 0.1f);
}
