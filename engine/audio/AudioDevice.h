#pragma once
// Where the mix goes. Three back ends: the SDL2 sound device (pulls on its own thread), Null (no sound;
// voices still run in step with the frames) and Dump (mixes in step with the frames into a WAV file).
namespace engine {

/// What a device plays: the engine's mix, made on demand.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    /// Fills `frames` interleaved stereo float frames at 44100 Hz. May be called from the device's own
    /// thread; never allocates or waits.
    virtual void Render(float* stereo, int frames) = 0;
    /// Moves every voice on by `frames` without making sound.
    virtual void Skip(int frames) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts taking sound from `stream`. False (nothing started) when the device cannot be opened.
    virtual bool Open(AudioStream& stream) = 0;
    /// Stops taking sound; `stream` is not touched once it returns. False when what the device was
    /// making could not be completed (a dump file not written).
    virtual bool Close() = 0;
    /// Once per engine frame, on the main thread, with the frames that frame lasted (44100 per second
    /// of real time). Devices that pull on their own thread ignore it.
    virtual void OnEngineFrame(int /*frames*/) {}
    virtual const char* name() const = 0;
};

}  // namespace engine
