/*
 * Turns WAV bytes, from memory or a file, into a shared clip of 16-bit samples held by the sound
 * device. Both public loaders end in Decode, which has SDL parse and convert the data, checks the
 * result, fills in the clip and uploads it. Each decoding problem leaves through Fail as a null
 * clip with one log line. A missing device or a refused upload is no such failure: the clip is
 * still returned with its length and format, but its buffer stays 0.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The log line carries the name and the reason, while `error` receives the reason alone and is
// left untouched when loading succeeds.
AudioClipPtr Fail(std::string_view name, const std::string& reason, std::string* error) {
    log::Warning("audio: cannot load clip '" + std::string(name) + "': " + reason);
    if (error) *error = reason;
    return nullptr;
}

struct Samples {
    std::vector<short> data;  // interleaved, native 16-bit
    int rate = 0;
    int channels = 0;
};

// SDL's WAV reader takes PCM as well as IMA and MS ADPCM, the same on every platform, so a long
// clip can be stored at a quarter of its size with nothing more linked in.
std::optional<Samples> DecodeWav(std::span<const std::byte> bytes, std::string* reason) {
    // SDL takes the size as an int, so anything larger must be turned away before the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        *reason = "too large";
        return std::nullopt;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // An ADPCM clip's last block is padded; its sample count says where the sound really ends,
    // which keeps a loop from gaining a few silent samples at its seam.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    // The 1 makes SDL close `in` itself, on failure too, so no path here frees it.
    if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &buffer, &length)) {
        *reason = SDL_GetError();
        return std::nullopt;
    }
    Samples out{{}, spec.freq, spec.channels};
    SDL_AudioCVT convert{};
    // Rate and channel count are the same on both sides, so only the sample format can change. The
    // result is negative on error, 0 when the data already fits and 1 when a conversion must run.
    int needed =
        SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
    if (needed < 0) {
        *reason = SDL_GetError();
        SDL_FreeWAV(buffer);
        return std::nullopt;
    }
    // The conversion works in place, so the buffer needs room for its largest stage: 1000 bytes of
    // 8-bit sound with a len_mult of 2 get 2000.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(convert.len_mult));
    std::copy_n(buffer, length, work.begin());
    SDL_FreeWAV(buffer);
    if (needed > 0) {
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&convert) != 0) {
            *reason = SDL_GetError();
            return std::nullopt;
        }
        length = static_cast<Uint32>(convert.len_cvt);
    }
    out.data.resize(length / sizeof(short));
    if (!out.data.empty()) std::memcpy(out.data.data(), work.data(), out.data.size() * sizeof(short));
    return out;
}

}  // namespace

AudioClipPtr AudioClip::FromBytes(std::string_view name, std::span<const std::byte> bytes, std::string* error) {
    return Decode(name, name, bytes, error);
}

AudioClipPtr AudioClip::Decode(std::string_view name, std::string_view label, std::span<const std::byte> bytes,
                               std::string* error) {
    if (bytes.empty()) return Fail(label, "no data", error);
    std::string reason;
    auto samples = DecodeWav(bytes, &reason);
    if (!samples) return Fail(label, reason, error);
    // Upload knows just the mono and stereo 16-bit formats.
    if (samples->channels < 1 || samples->channels > 2) {
        return Fail(label, std::to_string(samples->channels) + " channels (only mono or stereo play)", error);
    }
    // A frame is one sample per channel: 8820 stereo samples make 4410 frames.
    const auto frames = static_cast<int64_t>(samples->data.size()) / samples->channels;
    if (frames <= 0 || samples->rate <= 0) return Fail(label, "no samples", error);

    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = name;
    clip->frames = frames;
    clip->frequency = samples->rate;
    clip->channels = samples->channels;
    clip->Upload(samples->data.data(), frames, label);
    return clip;
}

void AudioClip::Upload(const short* samples, int64_t count, std::string_view label) const {
    if (!AudioDevice::Get().Available()) return;
    // Clears any older error, so the check below speaks for this upload alone.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                 static_cast<ALsizei>(count * channels * static_cast<int64_t>(sizeof(short))), frequency);
    if (alGetError() != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        buffer = 0;
        log::Warning("audio: clip '" + std::string(label) +
                     "' could not be handed to the sound device; it stays silent");
    }
}

AudioClipPtr AudioClip::FromFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file.string(), "cannot open the file", error);
    // An empty file gives no bytes and is reported by Decode as "no data".
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Decode(file.stem().string(), file.string(), std::as_bytes(std::span(bytes)), error);
}

AudioClip::~AudioClip() {
    // After the device is gone its buffers went with it.
    if (buffer && AudioDevice::IfOpen()) alDeleteBuffers(1, &buffer);
}

}  // namespace engine
