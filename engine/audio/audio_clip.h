#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;
/// Clips are shared: a source or a one-shot still sounding keeps its clip alive.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// Decoded sound (WAV: 16-bit PCM or IMA/MS ADPCM, mono or stereo), uploaded once to the audio
/// device. Decoding works from bytes in memory, so clips can come from an archive or a file alike.
class AudioClip {
public:
    /// Null (and one log line naming `name`) when the bytes are not a sound we can play;
    /// `error`, when given, receives the reason.
    static AudioClipPtr FromBytes(std::string_view name, std::span<const std::byte> bytes,
                                  std::string* error = nullptr);
    /// The clip is named after the file's stem ("COIN_0.wav" gives "COIN_0").
    static AudioClipPtr FromFile(const std::filesystem::path& file, std::string* error = nullptr);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    /// Seconds at pitch 1.
    float Length() const { return frequency > 0 ? static_cast<float>(static_cast<double>(frames) / frequency) : 0.0f; }
    int64_t Frames() const { return frames; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    /// The device's buffer id; 0 while the run is silent.
    unsigned int Buffer() const { return buffer; }

private:
    AudioClip() = default;
    /// `label` names the clip's origin (a path) in error messages.
    static AudioClipPtr Decode(std::string_view name, std::string_view label, std::span<const std::byte> bytes,
                               std::string* error);

    /// Hands decoded samples to the device, when there is one.
    void Upload(const short* samples, int64_t count, std::string_view label) const;
    std::string name;
    int64_t frames = 0;
    int frequency = 0;
    int channels = 0;
    mutable unsigned int buffer = 0;
};

}  // namespace engine
