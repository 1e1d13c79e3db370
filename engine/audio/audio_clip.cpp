#include "engine/audio/audio_clip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// libsndfile reads through these callbacks, so a clip never needs a file on disk.
struct MemoryReader {
    std::span<const std::byte> bytes;
    sf_count_t position = 0;
};

sf_count_t FileLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size());
}

sf_count_t FileSeek(sf_count_t offset, int whence, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(r->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? r->position : (whence == SEEK_END ? size : 0);
    r->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return r->position;
}

sf_count_t FileRead(void* out, sf_count_t count, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(r->bytes.size());
    sf_count_t n = std::clamp<sf_count_t>(count, 0, size - r->position);
    std::memcpy(out, r->bytes.data() + r->position, static_cast<size_t>(n));
    r->position += n;
    return n;
}

sf_count_t FileWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t FileTell(void* user) {
    return static_cast<MemoryReader*>(user)->position;
}

AudioClipPtr Fail(std::string_view name, const std::string& reason, std::string* error) {
    log::Warning("audio: cannot load clip '" + std::string(name) + "': " + reason);
    if (error) *error = reason;
    return nullptr;
}

}  // namespace

AudioClipPtr AudioClip::FromBytes(std::string_view name, std::span<const std::byte> bytes, std::string* error) {
    return Decode(name, name, bytes, error);
}

AudioClipPtr AudioClip::Decode(std::string_view name, std::string_view label, std::span<const std::byte> bytes,
                               std::string* error) {
    if (bytes.empty()) return Fail(label, "no data", error);
    MemoryReader reader{bytes};
    SF_VIRTUAL_IO io{FileLength, FileSeek, FileRead, FileWrite, FileTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) return Fail(label, sf_strerror(nullptr), error);
    if (info.channels < 1 || info.channels > 2) {
        sf_close(file);
        return Fail(label, std::to_string(info.channels) + " channels (only mono or stereo play)", error);
    }
    if (info.frames <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return Fail(label, "no samples", error);
    }
    std::vector<short> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (got <= 0) return Fail(label, "the samples cannot be decoded", error);

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = name;
    clip->frames = got;
    clip->frequency = info.samplerate;
    clip->channels = info.channels;
    if (AudioDevice::Get().Available()) {
        alGetError();
        alGenBuffers(1, &clip->buffer);
        alBufferData(clip->buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(got * info.channels * static_cast<sf_count_t>(sizeof(short))),
                     info.samplerate);
        if (alGetError() != AL_NO_ERROR) {
            if (clip->buffer) alDeleteBuffers(1, &clip->buffer);
            clip->buffer = 0;
            log::Warning("audio: clip '" + std::string(label) +
                         "' could not be handed to the sound device; it stays silent");
        }
    }
    return clip;
}

AudioClipPtr AudioClip::FromFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file.string(), "cannot open the file", error);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(file.stem().string(), file.string(), std::as_bytes(std::span<const char>(data)), error);
}

AudioClip::~AudioClip() {
    // After the device is gone its buffers went with it.
    if (buffer && AudioDevice::IfOpen()) alDeleteBuffers(1, &buffer);
}

}  // namespace engine
