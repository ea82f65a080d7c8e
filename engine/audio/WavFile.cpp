/*
 * Turns 16-bit PCM WAV bytes into float samples and streams float samples out as such a file. The
 * reader walks the chunks once, needing the format before the data, and stops at the first data
 * chunk. The writer goes through Open, Write and Close: a header with a zero size goes out first,
 * samples follow, and Close rewrites the header with the real size before renaming the file. A
 * failure in between is remembered in failed_, which makes later writes and the close fail.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

uint32_t ReadU32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // The top byte is made unsigned before its shift, since 128 or more shifted by 24 doesn't fit
    // a signed int.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}
uint16_t ReadU16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

std::optional<WavData> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The RIFF size field holds 36 plus the data size, so more data than this would wrap that 32-bit
// sum.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// The 44-byte header of a plain PCM file holding `dataBytes` of samples.
void MakeHeader(unsigned char (&h)[44], int channels, int sampleRate, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 bytes of header, then the data.
    PutU32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, kFormatPcm);
    PutU16(h + 22, static_cast<uint16_t>(channels));
    PutU32(h + 24, static_cast<uint32_t>(sampleRate));
    PutU32(h + 28, static_cast<uint32_t>(sampleRate * channels * 2));
    PutU16(h + 32, static_cast<uint16_t>(channels * 2));
    PutU16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
}

}  // namespace

std::optional<WavData> ParseWav(std::string_view bytes, std::string* error) {
    if (bytes.size() < 12) return Fail(error, "too short for a WAV header");
    if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return Fail(error, "not a RIFF/WAVE file");

    bool haveFormat = false;
    uint16_t channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    std::string_view data;
    bool haveData = false;

    size_t at = 12;
    while (at < bytes.size() && !haveData) {
        if (bytes.size() - at < 8) return Fail(error, "truncated chunk header");
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = ReadU32(bytes.data() + at + 4);
        at += 8;
        // Compared with the bytes left, not as at + size, a sum that could wrap where size_t has
        // 32 bits.
        if (size > bytes.size() - at) return Fail(error, "chunk runs past the end of the file");
        const char* body = bytes.data() + at;
        if (id == "fmt " && !haveFormat) {
            if (size < 16) return Fail(error, "format chunk too short");
            uint16_t format = ReadU16(body);
            channels = ReadU16(body + 2);
            rate = ReadU32(body + 4);
            blockAlign = ReadU16(body + 12);
            bits = ReadU16(body + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format code.
                if (size < 40) return Fail(error, "extensible format chunk too short");
                format = ReadU16(body + 24);
            }
            if (format != kFormatPcm) return Fail(error, "not PCM");
            if (bits != 16) return Fail(error, "not 16-bit samples");
            if (channels != 1 && channels != 2) return Fail(error, "only mono and stereo are supported");
            if (rate < 1000 || rate > 384000) return Fail(error, "sample rate out of range");
            // This also guarantees that the frame division below is by 2 or 4, never by zero.
            if (blockAlign != channels * 2) return Fail(error, "inconsistent block size");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail(error, "data before the format chunk");
            data = std::string_view(body, size);
            haveData = true;
        }
        at += size;
        if (size % 2 == 1 && at < bytes.size()) ++at;  // chunks are word aligned; the last pad may be missing
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!haveData) return Fail(error, "no data chunk");

    // Ten bytes of stereo data give 10 / 4 = 2 frames, and the last two bytes are ignored.
    const size_t frames = data.size() / blockAlign;  // a partial last frame is dropped
    if (frames == 0) return Fail(error, "no samples");

    WavData out;
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    out.samples.resize(frames * channels);
    // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1.0, while 32767 ends
    // just below 1.
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<int16_t>(ReadU16(data.data() + 2 * i)) / 32768.0f;
    return out;
}

// A file still open here was never completed by Close, so its part file is deleted and the final
// path stays untouched.
WavWriter::~WavWriter() {
    if (file_) {
        std::fclose(file_);
        std::error_code ec;
        std::filesystem::remove(partPath_, ec);
    }
}

bool WavWriter::Open(const std::filesystem::path& path, int channels, int sampleRate) {
    if (file_ || channels < 1 || channels > 2 || sampleRate <= 0) return false;
    path_ = path;
    partPath_ = path;
    partPath_ += ".part";
    file_ = std::fopen(partPath_.c_str(), "wb");
    if (!file_) return false;
    channels_ = channels;
    dataBytes_ = 0;
    failed_ = false;
    unsigned char header[44];
    MakeHeader(header, channels, sampleRate, 0);
    // If this fails, the file stays open but marked failed: Write refuses, and Close or the
    // destructor removes the part file.
    failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;
    sampleRate_ = sampleRate;
    return !failed_;
}

bool WavWriter::Write(std::span<const float> samples) {
    if (!file_ || failed_) return false;
    constexpr size_t kChunk = sizeof buffer_ / sizeof buffer_[0];
    while (!samples.empty()) {
        // Converts through the fixed buffer, so no memory is allocated: 5000 samples go out as
        // 2048, 2048 and 904.
        const size_t n = std::min(samples.size(), kChunk);
        if (dataBytes_ + n * sizeof(int16_t) > kMaxDataBytes) {  // the sizes in the header are 32-bit
            failed_ = true;
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            const float s = std::clamp(samples[i], -1.0f, 1.0f);
            // Scaling by 32767 keeps both ends in range: 1 becomes 32767 and -1 becomes -32767;
            // 32768 would overflow at 1.
            buffer_[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
        }
        // WAV is little-endian, as is every machine the game runs on.
        if (std::fwrite(buffer_, sizeof(int16_t), n, file_) != n) {
            failed_ = true;
            return false;
        }
        dataBytes_ += n * sizeof(int16_t);
        samples = samples.subspan(n);
    }
    return true;
}

bool WavWriter::Close() {
    if (!file_) return false;
    bool ok = !failed_;
    if (ok) {
        unsigned char header[44];
        // The cast loses nothing, because Write stops before dataBytes_ passes kMaxDataBytes.
        MakeHeader(header, channels_, sampleRate_, static_cast<uint32_t>(dataBytes_));
        ok = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, file_) == sizeof header;
    }
    // `ok` stands last in both lines so that the flush and the close run even after an earlier
    // failure.
    ok = std::fflush(file_) == 0 && ok;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::error_code ec;
    if (ok) {
        // Renamed only after a successful close, when buffered bytes have been handed over and
        // their errors reported.
        std::filesystem::rename(partPath_, path_, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(partPath_, ec);
    return ok;
}

bool WriteWav(const std::filesystem::path& path, int channels, int sampleRate, std::span<const float> samples) {
    WavWriter w;
    if (!w.Open(path, channels, sampleRate)) return false;
    // The result can be ignored: a failed write sets failed_, and Close then returns false.
    w.Write(samples);
    return w.Close();
}

}  // namespace engine
