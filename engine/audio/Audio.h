#pragma once
// =====================================================================================
//  Sound. Our own float mixer over SDL2's audio device.
//
//  AudioClip       samples in memory (44100 Hz, mono or stereo), from a 16-bit WAV or a buffer
//  AudioSource     a component that plays a clip (once or looping) and overlapping one-shots,
//                  2D or positional around the AudioListener, into a mixer group
//  AudioListener   a component (on the camera): where positional sound is heard from
//  AudioMixer      groups "Master" > "MusicBG", "SFX2D", "SFX3D" with volume parameters in dB
//                  ("MasterVolume", ...) and a reverb filter on "MusicBG" (AudioReverbFilter);
//                  Master ends in AudioLimiter, so the mix never reaches full scale
//  AudioSystem     the service: owns mixer, voices and device; an EngineSystem ticked each frame
//  AudioDevice     back ends: SdlAudioDevice (the sound card, mixes on SDL's thread),
//                  NullAudioDevice (no sound), DumpAudioDevice (mixes in step with the frames into
//                  a WAV file: a fixed frame time gives the same file every run)
//  WavFile         ParseWav (defensive reader), WavWriter
//
//  Threads: game code touches sources and the mixer on the main thread only. Voice starts and stops
//  travel to the mixing thread through AudioVoices once per frame; the mixing thread never
//  allocates, frees or waits.
// =====================================================================================
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioReverbFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
