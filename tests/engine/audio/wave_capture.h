#pragma once
// Helpers for audio tests: tones as WAV bytes, reading a WAV file back, measuring a tone,
// and running one test of this binary in a child process whose sound goes to a WAV file.
// OpenAL reads its driver choice once per process, so the file-writing output needs a
// process of its own (the others run on the silent null output).
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace moonhop::testing {

inline void PutLE(std::vector<std::byte>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

/// A 16-bit PCM WAV of a sine tone (the same samples on every channel).
inline std::vector<std::byte> MakeToneWav(int rate, int channels, double seconds, double hz, double amplitude = 0.5) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::vector<std::byte> out;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(t[i]));
    };
    tag("RIFF");
    PutLE(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, static_cast<uint32_t>(channels), 2);
    PutLE(out, static_cast<uint32_t>(rate), 4);
    PutLE(out, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLE(out, static_cast<uint32_t>(channels * 2), 2);
    PutLE(out, 16, 2);
    tag("data");
    PutLE(out, dataBytes, 4);
    for (uint32_t f = 0; f < frames; ++f) {
        auto s = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * f / rate)));
        for (int c = 0; c < channels; ++c) PutLE(out, static_cast<uint16_t>(s), 2);
    }
    return out;
}

struct WavData {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<float> samples;  // first channel, -1..1
};

/// Reads a 16-bit PCM WAV (plain or extensible header); nullopt when it is not one.
inline std::optional<WavData> ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavData wav;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = u32(at + 4);
        size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && body + 16 <= b.size()) {
            wav.channels = u16(body + 2);
            wav.rate = static_cast<int>(u32(body + 4));
            wav.bits = u16(body + 14);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (wav.bits != 16 || wav.channels < 1) return std::nullopt;
            size_t end = std::min(b.size(), body + size);
            size_t frameBytes = 2u * static_cast<size_t>(wav.channels);
            for (size_t p = body; p + frameBytes <= end; p += frameBytes) {
                wav.samples.push_back(static_cast<float>(static_cast<int16_t>(u16(p))) / 32768.0f);
            }
            return wav;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

/// First and last sample index louder than `threshold`; {0, 0} for silence.
inline std::pair<size_t, size_t> SoundingRange(const std::vector<float>& s, float threshold = 0.01f) {
    size_t first = 0, last = 0;
    bool any = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(s[i]) > threshold) {
            if (!any) first = i;
            last = i;
            any = true;
        }
    }
    return {first, last};
}

inline float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

/// The frequency of a steady tone from its rising zero crossings (interpolated between
/// samples), over the sounding part of the signal; 0 when there are too few crossings.
inline double MeasureFrequency(const std::vector<float>& s, int rate) {
    auto [first, last] = SoundingRange(s);
    double firstCross = -1, lastCross = -1;
    int cycles = -1;
    for (size_t i = first + 1; i <= last && i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            double t = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (firstCross < 0) firstCross = t;
            lastCross = t;
            ++cycles;
        }
    }
    if (cycles < 2) return 0;
    return cycles * rate / (lastCross - firstCross);
}

/// Writes an OpenAL config that sends all sound, mono 16-bit at 44.1 kHz, to `wav`.
inline std::filesystem::path WriteWaveConfig(const std::filesystem::path& folder, const std::filesystem::path& wav) {
    auto conf = folder / "alsoft.conf";
    std::ofstream out(conf);
    out << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\n[wave]\nfile = " << wav.string()
        << "\n";
    return conf;
}

/// Runs the single test `filter` of this binary (disabled ones included) in a child
/// process; `childEnv` (NAME=value entries) replace any OpenAL settings of this process.
/// Returns the child's exit code (-1 when it could not run).
inline int RunChild(const std::string& filter, const std::vector<std::string>& childEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("ALSOFT_", 0) == 0 || entry.rfind("GTEST_", 0) == 0) continue;
        env.push_back(entry);
    }
    for (const auto& e : childEnv) env.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filterArg = "--gtest_filter=" + filter;
    std::string disabledArg = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe.data(), filterArg.data(), disabledArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

/// Runs the single test `filter` in a child process whose sound goes to `wav`.
inline int RunWaveChild(const std::string& filter, const std::filesystem::path& folder,
                        const std::filesystem::path& wav, std::vector<std::string> childEnv = {}) {
    childEnv.push_back("ALSOFT_DRIVERS=wave");
    childEnv.push_back("ALSOFT_CONF=" + WriteWaveConfig(folder, wav).string());
    return RunChild(filter, childEnv);
}

/// The value of an environment variable, empty when unset.
inline std::string EnvOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace moonhop::testing
