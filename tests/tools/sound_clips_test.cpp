#include <SDL.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/sound/sound_type.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;

// Also used to turn spectrum bins into Hz and to size the stretches measured at a clip's end, so
// those results hold only for files at this rate.
constexpr int RATE = 44100;

using moonhop::SoundType;

constexpr int Number(SoundType type) { return static_cast<int>(type); }
constexpr int BY_NAME = -1;  ///< a clip the game plays by its name, outside the clip table

struct ClipSpec {
    int number;  ///< its place in the clip table, or BY_NAME
    const char* name;
    const char* kind;  ///< variants of one kind share it and must sound related but not the same
    double minSeconds;
    double maxSeconds;
};

// Every clip of the game's clip table in sound-number order, then the clips played by name. Each kind's length
// fits its moment: a button or a jump answers at once, a tick must be over before the next at full spin, a
// fanfare may ring, and the tune is long enough not to pall.
constexpr ClipSpec CLIPS[] = {
    {Number(SoundType::COIN_0), "COIN_0", "COIN", 0.2, 0.6},
    {Number(SoundType::COIN_1), "COIN_1", "COIN", 0.2, 0.6},
    {Number(SoundType::COIN_2), "COIN_2", "COIN", 0.2, 0.6},
    {Number(SoundType::COIN_3), "COIN_3", "COIN", 0.2, 0.6},
    {Number(SoundType::BUTTON_0), "BUTTON_0", "BUTTON", 0.05, 0.2},
    {Number(SoundType::BUTTON_1), "BUTTON_1", "BUTTON", 0.05, 0.2},
    {Number(SoundType::BUTTON_CLOSE), "BUTTON_CLOSE", "BUTTON_CLOSE", 0.05, 0.25},
    {Number(SoundType::BOUNCE_0), "BOUNCE_0", "BOUNCE", 0.08, 0.3},
    {Number(SoundType::BOUNCE_1), "BOUNCE_1", "BOUNCE", 0.08, 0.3},
    {Number(SoundType::JUMPING_BLOCK), "JUMPING_BLOCK", "JUMPING_BLOCK", 0.2, 0.8},
    {Number(SoundType::JUMP_0), "JUMP_0", "JUMP", 0.1, 0.4},
    {Number(SoundType::JUMP_1), "JUMP_1", "JUMP", 0.1, 0.4},
    {Number(SoundType::JUMP_2), "JUMP_2", "JUMP", 0.1, 0.4},
    {Number(SoundType::JUMP_3), "JUMP_3", "JUMP", 0.1, 0.4},
    {Number(SoundType::GAME_CLEAR_0), "GAME_CLEAR_0", "GAME_CLEAR", 0.6, 1.5},
    {Number(SoundType::GAME_CLEAR_1), "GAME_CLEAR_1", "GAME_CLEAR", 0.6, 1.5},
    {Number(SoundType::GAME_OVER), "GAME_OVER", "GAME_OVER", 0.6, 1.5},
    {Number(SoundType::PURCHASE), "PURCHASE", "PURCHASE", 0.3, 1.2},
    {Number(SoundType::SKIN_SCROLL), "SKIN_SCROLL", "SKIN_SCROLL", 0.05, 0.12},
    {Number(SoundType::FROG_FALL_0), "FROG_FALL_0", "FROG_FALL", 0.4, 1.2},
    {Number(SoundType::FROG_FALL_1), "FROG_FALL_1", "FROG_FALL", 0.4, 1.2},
    {Number(SoundType::MOON_DROP), "MOON_DROP", "MOON_DROP", 0.4, 1.5},
    {Number(SoundType::BGM), "BGM", "BGM", 20.0, 40.0},
    {Number(SoundType::TICK), "TICK", "TICK", 0.05, 0.1},
    {Number(SoundType::DAILY_REWARD_TITLE), "DAILY_REWARD_TITLE", "DAILY_REWARD_TITLE", 0.5, 1.5},
    {BY_NAME, "COIN_CLINK", "COIN_CLINK", 0.05, 0.25},
};

// Runs at compile time. The row index must equal the sound number, and the one row after the
// numbered ones must be the clip played by name.
constexpr bool EveryNumberInOrder() {
    for (int i = 0; i < moonhop::SOUND_TYPE_COUNT; ++i) {
        if (CLIPS[i].number != i) return false;
    }
    return CLIPS[moonhop::SOUND_TYPE_COUNT].number == BY_NAME;
}
// The size is compared first, so a table that is too short fails on that before a row past its end
// is read. A new sound type needs a row at its own position; a second clip played by name needs a
// change to the + 1 as well.
static_assert(std::size(CLIPS) == moonhop::SOUND_TYPE_COUNT + 1 && EveryNumberInOrder());

constexpr int WAVE_IMA_ADPCM = 0x11;

struct Clip {
    int rate = 0;
    int channels = 0;
    int encoding = 0;            ///< the WAV format tag as stored
    int bitsPerSample = 0;       ///< as stored
    std::vector<float> samples;  ///< full scale is 1

    // Right for mono only, since samples holds the values of all channels: 44100 of them at 44100
    // Hz make 1 second.
    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// Decoded as the game decodes it (SDL's WAV reader, trimmed to the stored sample count), and the
// encoding read from the file's first chunk, where sox puts its format.
std::optional<Clip> Load(const fs::path& file, std::string& error) {
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    if (spec.format != AUDIO_S16SYS) {
        SDL_FreeWAV(buffer);
        error = "decodes to an unexpected sample format";
        return std::nullopt;
    }
    Clip clip{spec.freq, spec.channels, 0, 0, std::vector<float>(length / 2)};
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        int16_t v = 0;
        std::memcpy(&v, buffer + 2 * i, 2);
        clip.samples[i] = static_cast<float>(v) / 32768.0f;
    }
    SDL_FreeWAV(buffer);
    std::ifstream in(file, std::ios::binary);
    unsigned char header[36] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (std::memcmp(header + 12, "fmt ", 4) == 0) {
        clip.encoding = header[20] | header[21] << 8;
        clip.bitsPerSample = header[34] | header[35] << 8;
    }
    return clip;
}

// Amplitude 1 is 0 dB and 0.5 is about -6 dB. The floor of 1e-9 makes silence -180 dB instead of
// minus infinity.
double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double PeakDb(const std::vector<float>& x) {
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::abs(v));
    return Db(peak);
}

// Covers begin up to but not including end, and both must lie within the samples. An empty range
// divides by 1 and comes out as silence.
double RmsDb(const std::vector<float>& x, size_t begin, size_t end) {
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(x[i]) * x[i];
    return Db(std::sqrt(sum / static_cast<double>(std::max<size_t>(end - begin, 1))));
}

// Transforms in place; the length must be a power of two. The first loop puts the values in
// bit-reversed order, and the second joins ever longer halves until one transform covers the whole
// array.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        // Adds one to j from the top bit down: leading ones are cleared and the next zero is set.
        // For n = 8, j runs 4, 2, 6, and so on, while i runs 1, 2, 3.
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swaps only when i is below j; otherwise each pair would be swapped twice and end up
        // where it began.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const auto step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (size_t start = 0; start < n; start += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                // Both inputs are read before either is overwritten, because the results go back
                // into the same two places.
                const auto even = a[start + k];
                const auto odd = a[start + k + len / 2] * w;
                a[start + k] = even + odd;
                a[start + k + len / 2] = even - odd;
            }
        }
    }
}

// A power of two, as Fft requires. One frame lasts about 93 ms, and one bin is 44100 / 4096, about
// 10.8 Hz, wide.
constexpr size_t FRAME = 4096;

// Power per frequency bin, summed over half-overlapping Hann-windowed frames: where a clip's energy lies.
std::vector<double> PowerSpectrum(const std::vector<float>& x) {
    std::vector<double> power(FRAME / 2, 0.0);
    std::vector<std::complex<double>> frame(FRAME);
    // Frames begin every 2048 samples and are filled with zeros past the end, so even the shortest
    // clips are covered: 0.05 s is 2205 samples and gives two frames.
    for (size_t start = 0; start < x.size(); start += FRAME / 2) {
        for (size_t i = 0; i < FRAME; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / FRAME);
            frame[i] = start + i < x.size() ? x[start + i] * window : 0.0;
        }
        Fft(frame);
        // Bin 0 is left at zero, so a constant offset in the samples cannot pass for the main
        // pitch.
        for (size_t k = 1; k < FRAME / 2; ++k) power[k] += std::norm(frame[k]);
    }
    return power;
}

// The strongest bin turned into Hz, so the answer moves in steps of about 10.8: bin 41 gives 441
// Hz. Silence gives 0, because the first of equal bins wins.
double DominantHz(const std::vector<double>& power) {
    const auto top = std::max_element(power.begin(), power.end());
    return static_cast<double>(top - power.begin()) * RATE / FRAME;
}

// Energy per semitone band from 55 Hz up: two clips with the same notes and timbre have near-parallel profiles.
std::vector<double> SemitoneProfile(const std::vector<double>& power) {
    // 96 bands of a semitone make 8 octaves, from 55 Hz to just under 14080 Hz.
    std::vector<double> bands(96, 0.0);
    for (size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * RATE / FRAME;
        // Rounds to the nearest semitone: 440 Hz is three octaves above 55 and lands in band 36.
        // Lower bins give negative numbers and are dropped by the check below.
        const auto band = static_cast<long>(std::lround(12 * std::log2(hz / 55.0)));
        if (band >= 0 && band < static_cast<long>(bands.size())) bands[static_cast<size_t>(band)] += power[k];
    }
    return bands;
}

// The cosine of the angle between two profiles of equal length: 1 for the same shape, 0 for no
// band in common. Loudness cancels out, since scaling one profile scales the dot product and its
// length alike. The floor makes a silent clip score 0 instead of dividing by zero.
double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
    double dot = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        dot += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return dot / std::sqrt(std::max(aa * bb, 1e-30));
}

fs::path SoundFolder() { return fs::path(MOONHOP_BIN_DIR) / "sound"; }

// The spec points into CLIPS, which lives as long as the program, so the pointer stays valid.
struct Measured {
    const ClipSpec* spec;
    Clip clip;
    std::vector<double> power;
};

class SoundClips : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loaded = new std::vector<Measured>();
        for (const ClipSpec& spec : CLIPS) {
            std::string error;
            auto clip = Load(SoundFolder() / (std::string(spec.name) + ".wav"), error);
            // Skipped without a message here; the size check in the length test notices the gap.
            if (!clip) continue;
            // Must come before the push below, which moves the samples out of the clip.
            auto power = PowerSpectrum(clip->samples);
            loaded->push_back({&spec, std::move(*clip), std::move(power)});
        }
    }
    static void TearDownTestSuite() {
        delete loaded;
        loaded = nullptr;
    }
    static std::vector<Measured>* loaded;
};
std::vector<Measured>* SoundClips::loaded = nullptr;

// Stored as IMA ADPCM, a quarter of the size of 16-bit: the web page downloads every clip.
TEST_F(SoundClips, EveryClipExistsAsImaAdpcmMonoAt44100Hz) {
    for (const ClipSpec& spec : CLIPS) {
        const auto file = SoundFolder() / (std::string(spec.name) + ".wav");
        std::string error;
        auto clip = Load(file, error);
        ASSERT_TRUE(clip.has_value()) << file << ": " << error;
        EXPECT_EQ(clip->rate, RATE) << file;
        EXPECT_EQ(clip->channels, 1) << file;
        EXPECT_EQ(clip->encoding, WAVE_IMA_ADPCM) << file;
        EXPECT_EQ(clip->bitsPerSample, 4) << file;
    }
}

TEST_F(SoundClips, LengthPeakAndLoudnessFitEachClip) {
    // Stops if a clip failed to load, so the checks below cannot pass on an incomplete list.
    ASSERT_EQ(loaded->size(), std::size(CLIPS));
    std::printf("%-20s %8s %8s %8s %9s\n", "clip", "seconds", "peak dB", "RMS dB", "main Hz");
    for (const Measured& m : *loaded) {
        SCOPED_TRACE(m.spec->name);
        const auto& x = m.clip.samples;
        const double peak = PeakDb(x);
        const double rms = RmsDb(x, 0, x.size());
        std::printf("%-20s %8.3f %8.2f %8.2f %9.0f\n", m.spec->name, m.clip.Seconds(), peak, rms, DominantHz(m.power));
        EXPECT_GE(m.clip.Seconds(), m.spec->minSeconds);
        EXPECT_LE(m.clip.Seconds(), m.spec->maxSeconds);
        // Normalised: under full scale with headroom, yet not left far below the others.
        EXPECT_LT(peak, -2.5);
        // The peak must lie between about 0.38 and 0.75 of full scale.
        EXPECT_GT(peak, -8.5);
        EXPECT_GT(rms, -35.0) << "close to silent";
    }
}

TEST_F(SoundClips, EffectsStartAndEndWithoutAClick) {
    for (const Measured& m : *loaded) {
        // The tune is meant to run on into its own start, so it need not fade out; the loop test
        // covers it.
        if (std::string_view(m.spec->kind) == "BGM") continue;
        SCOPED_TRACE(m.spec->name);
        const auto& x = m.clip.samples;
        // Keeps the subtraction below from wrapping round, since it goes back 882 samples, which
        // is 20 ms.
        ASSERT_GT(x.size(), 2000u);
        EXPECT_LT(std::abs(x.front()), 0.01f) << "starts on a step";
        // The sound has died away by itself rather than being cut off.
        EXPECT_LT(RmsDb(x, x.size() - RATE / 50, x.size()), -30.0) << "ends while still sounding";
    }
}

TEST_F(SoundClips, TheTuneLoopsWithoutASeam) {
    const auto tune = std::find_if(loaded->begin(), loaded->end(),
                                   [](const Measured& m) { return std::string_view(m.spec->name) == "BGM"; });
    ASSERT_NE(tune, loaded->end());
    const auto& x = tune->clip.samples;
    ASSERT_GT(x.size(), 4u);
    // Across the wrap the wave moves no more than it does beside it.
    const float seam = std::abs(x.front() - x.back());
    // The larger of the steps just after the start and just before the end. With a step of 0.01
    // the jump at the wrap may be up to 0.042; the added 0.002 allows for a nearly flat wave.
    const float beside = std::max(std::abs(x[1] - x[0]), std::abs(x[x.size() - 1] - x[x.size() - 2]));
    EXPECT_LE(seam, 4 * beside + 0.002f);
    // It keeps playing up to the wrap: no silent gap before the start comes round again.
    EXPECT_GT(RmsDb(x, x.size() - RATE / 2, x.size()), -50.0);
}

TEST_F(SoundClips, VariantsOfAKindDifferButStayAlike) {
    std::map<std::string_view, std::vector<const Measured*>> kinds;
    // Groups by the text of the kind. The pointers lead into the shared list, which must not grow
    // while they are in use.
    for (const Measured& m : *loaded) kinds[m.spec->kind].push_back(&m);
    for (const auto& [kind, variants] : kinds) {
        for (size_t i = 0; i < variants.size(); ++i) {
            // Starting at i + 1 compares each pair once: the four coin clips give six pairs, and a
            // kind with a single clip gives none.
            for (size_t j = i + 1; j < variants.size(); ++j) {
                const Measured& a = *variants[i];
                const Measured& b = *variants[j];
                SCOPED_TRACE(std::string(a.spec->name) + " / " + b.spec->name);
                const double hzA = DominantHz(a.power);
                const double hzB = DominantHz(b.power);
                const double similarity = Similarity(SemitoneProfile(a.power), SemitoneProfile(b.power));
                // A different main pitch (more than half a semitone), or a clearly different spread of notes.
                const bool otherPitch = std::abs(std::log2(hzA / hzB)) * 12 > 0.5;
                // Pitch is known only to the bin: near 441 Hz the next bin is 0.42 semitones away
                // and does not count as different, while two bins, at 0.82, do.
                EXPECT_TRUE(otherPitch || similarity < 0.9)
                    << "they sound the same: " << hzA << " Hz vs " << hzB << " Hz, similarity " << similarity;
                // Related: one gesture of about the same length.
                const double ratio =
                    std::max(a.clip.Seconds(), b.clip.Seconds()) / std::min(a.clip.Seconds(), b.clip.Seconds());
                // The longer over the shorter: 0.4 s against 0.3 s gives 1.33 and passes, 0.31 s
                // against 0.2 s gives 1.55 and fails.
                EXPECT_LT(ratio, 1.5);
            }
        }
    }
}

// The renderer itself, on recipes written into a temporary folder.

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Rendered {
    int exitCode = -1;
    std::string messages;
};

// Writes the recipe, runs the script with bash and collects its error output. The recipe is always
// called clip.sfx, and the expected messages rely on that name.
Rendered Render(const TempDir& dir, const std::string& recipeText, const fs::path& output) {
    const auto recipe = dir / "clip.sfx";
    const auto messages = dir / "messages.txt";
    WriteFile(recipe, recipeText);
    const fs::path renderer = fs::path(MOONHOP_SOURCE_DIR) / "assets" / "sound" / "render_clip.sh";
    const std::string command = "bash " + ShellQuote(renderer.string()) + " " + ShellQuote(recipe.string()) + " " +
                                ShellQuote(output.string()) + " 2>" + ShellQuote(messages.string());
    const int status = std::system(command.c_str());
    // The exit code counts only if the shell started and ended normally; otherwise -1 is returned,
    // which no expected code matches.
    return {status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, moonhop::testing::ReadFile(messages)};
}

// In beats, lane one is 1 for C5, 1 of rest and 2 for E5, so 4 * 0.25 = 1 s. Lane two rests for
// 2.5 beats and sounds for 1, from 0.625 s to 0.875 s, so the longer lane sets the length.
TEST(SoundRecipe, NotesKeepToTheBeatGridToTheSample) {
    TempDir dir;
    const auto output = dir / "grid.wav";
    // Lane one: four beats of 0.25 s; lane two comes in late, ends early and is padded by the mix.
    const auto result = Render(dir,
                               "beat 0.25\n"
                               "lane sine {note} fade l 0.002 -0 {len}  # a struck note\n"
                               "play 1 C5 . E5*2\n"
                               "lane\n"
                               "rest 2.5\n"
                               "tone 1 triangle G4 | fade h 0.01 -0 {len}\n"
                               "level -6\n",
                               output);
    ASSERT_EQ(result.exitCode, 0) << result.messages;
    std::string error;
    auto clip = Load(output, error);
    ASSERT_TRUE(clip.has_value()) << error;
    // Exactly one second of samples: rounding that added even one sample per note would show here.
    EXPECT_EQ(clip->samples.size(), static_cast<size_t>(RATE));
    // The level line in the recipe sets the peak of the finished mix.
    EXPECT_NEAR(PeakDb(clip->samples), -6.0, 0.1);
    // The rest between the notes is silent in lane one; lane two has not started yet either.
    EXPECT_LT(RmsDb(clip->samples, RATE / 4 + 200, RATE / 2 - 200), -60.0);
    // No partial file may be left beside the finished clip.
    EXPECT_FALSE(fs::exists(dir / ".grid.wav.part"));
}

TEST(SoundRecipe, ABadRecipeNamesItsLineAndWritesNoClip) {
    struct Case {
        const char* what;
        const char* recipe;
        const char* message;
    };
    const Case cases[] = {
        {"unknown statement", "lane\nrest 0.1\nwobble 3\n", "clip.sfx:3: unknown statement 'wobble'"},
        {"bad length", "lane sine {note}\nplay fast C5\n", "clip.sfx:2: bad length 'fast'"},
        {"note before any lane", "# nothing yet\nplay 0.1 C5\n", "clip.sfx:2: 'play' before the first 'lane'"},
        {"no instrument", "lane\nplay 0.1 C5\n", "clip.sfx:2: 'play' in a lane without an instrument"},
        {"sox refuses the words", "lane\ntone 0.1 sine 440 | nosucheffect 3\n", "clip.sfx:2: sox could not render"},
        {"empty", "# only a comment\n", "clip.sfx: no lane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a clip left by an earlier one cannot affect the check
        // that none was written.
        TempDir dir;
        const auto output = dir / "bad.wav";
        const auto result = Render(dir, c.recipe, output);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.messages;
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST(SoundRecipe, RecipeWordsNeverReachAShell) {
    TempDir dir;
    const auto marker = dir / "touched";
    const auto output = dir / "clip.wav";
    // The recipe holds a command substitution that would create the marker file if a shell ever
    // expanded it. Render passes the recipe as a file, so only the script itself handles these
    // words.
    const auto result =
        Render(dir, "lane\ntone 0.1 sine 440 $(touch " + marker.string() + ") | fade 0 -0 0.01\n", output);
    // The words must also be refused as a bad tone, not skipped, so the renderer has to report
    // failure.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
