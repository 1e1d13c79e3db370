/*
 * Makes clips by two routes: bytes are decoded and uploaded at once, while a file has its header
 * checked and its samples left until Buffer() first asks for them. Both routes lead to Upload,
 * which leaves the buffer id at 0 when there is no device or the device refuses the data. Problems
 * found before a clip exists go through Fail, which logs them and yields null.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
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

sf_count_t FileLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size()); }

// Clamping keeps position within 0..size, which FileRead relies on for its remaining count. In 100
// bytes, SEEK_END with -10 gives 90, and SEEK_SET with 150 gives 100.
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
    // Near the end the read is cut short: at position 90 of 100, a request for 50 copies 10, and
    // the next one returns 0.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, size - r->position);
    std::memcpy(out, r->bytes.data() + r->position, static_cast<size_t>(n));
    r->position += n;
    return n;
}

sf_count_t FileWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t FileTell(void* user) { return static_cast<MemoryReader*>(user)->position; }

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
    // The handle keeps using reader through the callbacks, so reader must outlive it; each path
    // below closes the file before returning.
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
    // A frame holds one sample per channel, so 1000 stereo frames need 2000 shorts.
    std::vector<short> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (got <= 0) return Fail(label, "the samples cannot be decoded", error);

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = name;
    // Uses the number of frames really decoded, which may be below the header's, so Length()
    // matches what is uploaded.
    clip->frames = got;
    clip->frequency = info.samplerate;
    clip->channels = info.channels;
    clip->Upload(samples.data(), got, label);
    return clip;
}

void AudioClip::Upload(const short* samples, int64_t count, std::string_view label) const {
    if (!AudioDevice::Get().Available()) return;
    // Clears any error left by earlier calls, so that the check below reports on this upload
    // alone.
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
    // Only the header now: most clips of a run are never played, and decoding them all
    // would hold up the start.
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    // Opening the file a second time tells a file that cannot be read from one whose content
    // libsndfile rejects.
    if (!sound) return Fail(file.string(), std::ifstream(file) ? sf_strerror(nullptr) : "cannot open the file", error);
    sf_close(sound);
    if (info.channels < 1 || info.channels > 2) {
        return Fail(file.string(), std::to_string(info.channels) + " channels (only mono or stereo play)", error);
    }
    if (info.frames <= 0 || info.samplerate <= 0) return Fail(file.string(), "no samples", error);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = file.stem().string();
    clip->frames = info.frames;
    clip->frequency = info.samplerate;
    clip->channels = info.channels;
    clip->pendingFile = file;
    return clip;
}

unsigned int AudioClip::Buffer() const {
    if (pendingFile.empty()) return buffer;
    // The path is emptied before decoding, so a failure is not tried again: later calls return the
    // buffer id, still 0. A moved-from path need not be empty, hence the clear().
    std::filesystem::path file = std::move(pendingFile);
    pendingFile.clear();
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    std::vector<short> samples;
    sf_count_t got = 0;
    // Upload works out format and byte count from the stored channels. If the file had changed
    // from stereo to mono since FromFile, it would read twice as many samples as the vector holds.
    if (sound && info.channels == channels) {
        samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        got = sf_readf_short(sound, samples.data(), info.frames);
    }
    if (sound) sf_close(sound);
    if (got <= 0) {
        log::Warning("audio: clip '" + file.string() + "' can no longer be decoded; it stays silent");
        return 0;
    }
    Upload(samples.data(), got, file.string());
    return buffer;
}

AudioClip::~AudioClip() {
    // After the device is gone its buffers went with it.
    if (buffer && AudioDevice::IfOpen()) alDeleteBuffers(1, &buffer);
}

}  // namespace engine
