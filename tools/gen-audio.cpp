// Synthesises the game's music tracks and sound effects as small mono WAV
// files, so that no recording has to be shipped or downloaded. Every sample
// is computed from the recipes below with a fixed-seed generator: the same
// program always writes the same bytes.
//
// Usage: gen-audio <output folder> [sox program]
//   writes <output>/sound/<effect>.wav (one-shots under a second) and
//   <output>/music/{Bgm1..Bgm4,Battle,Research} (seamless loops of a few
//   seconds): as OGG when a sox program is given (sox -R, whose output is
//   repeatable, makes them a sixth of the size), as WAV otherwise or when sox
//   fails. The game asks for clips by bare name, so either form serves.
// A file whose content is unchanged is not rewritten.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 11025;

// A small deterministic generator (xorshift), for noise and melodies.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }  // [0, 1)
    double Signed() { return Unit() * 2 - 1; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t s_;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

double Osc(Wave w, double phase, Rng& rng) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw: return (2 * p - 1) * 0.7;
        case Wave::Noise: return rng.Signed();
    }
    return 0;
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Buffer {
    int rate;
    std::vector<double> s;
    Buffer(int r, double seconds) : rate(r), s(static_cast<size_t>(seconds * r), 0.0) {}
};

// One voice: a tone of `hz` (sliding to `hzEnd`) with attack and exponential
// decay, added at `start` seconds. With `wrap` the tail continues at the
// buffer's start, so that a loop has no seam.
struct Voice {
    double start = 0, length = 0.2;
    double hz = 440, hzEnd = 0;  // 0: no slide
    Wave wave = Wave::Sine;
    double gain = 0.3;
    double attack = 0.005;
    double decay = 6;  // per second, of the exponential fall
    bool wrap = false;
};

void Add(Buffer& b, const Voice& v, Rng& rng) {
    const size_t n = b.s.size();
    const size_t first = static_cast<size_t>(v.start * b.rate);
    const size_t count = static_cast<size_t>(v.length * b.rate);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= n) {
            if (!v.wrap) break;
            at %= n;
        }
        double t = double(i) / b.rate;
        double frac = v.length > 0 ? t / v.length : 0;
        double hz = v.hzEnd > 0 ? v.hz + (v.hzEnd - v.hz) * frac : v.hz;
        phase += hz / b.rate;
        double env = (t < v.attack ? t / v.attack : 1.0) * std::exp(-v.decay * t);
        // A short fade at the very end so that no voice clicks when it stops.
        double tail = (v.length - t) * b.rate;
        if (tail < 64) env *= tail / 64;
        b.s[at] += Osc(v.wave, phase, rng) * env * v.gain;
    }
}

// A one-pole low-pass over the whole buffer (softens noise and squares).
void LowPass(Buffer& b, double cutoffHz) {
    double a = 1 - std::exp(-2 * kPi * cutoffHz / b.rate);
    double y = 0;
    for (double& x : b.s) {
        y += a * (x - y);
        x = y;
    }
}

std::string Wav(const Buffer& b) {
    auto u32 = [](std::string& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string& o, uint16_t v) {
        o.push_back(static_cast<char>(v & 0xFF));
        o.push_back(static_cast<char>(v >> 8));
    };
    double peak = 0;
    for (double x : b.s) peak = std::max(peak, std::fabs(x));
    double scale = peak > 0.95 ? 0.95 / peak : 1.0;
    const uint32_t dataBytes = static_cast<uint32_t>(b.s.size() * 2);
    std::string o;
    o += "RIFF";
    u32(o, 36 + dataBytes);
    o += "WAVEfmt ";
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, static_cast<uint32_t>(b.rate));
    u32(o, static_cast<uint32_t>(b.rate * 2));
    u16(o, 2);
    u16(o, 16);
    o += "data";
    u32(o, dataBytes);
    for (double x : b.s) {
        long v = std::lround(std::clamp(x * scale, -1.0, 1.0) * 32767);
        u16(o, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return o;
}

bool WriteIfChanged(const std::filesystem::path& file, const std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) return true;
    }
    std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    return !ec;
}

// ---- sound effects ---------------------------------------------------------

Buffer Effect(double seconds, const std::function<void(Buffer&, Rng&)>& fill, uint32_t seed) {
    Buffer b(kEffectRate, seconds);
    Rng rng(seed);
    fill(b, rng);
    return b;
}

struct Clip {
    const char* name;
    Buffer buffer;
};

std::vector<Clip> Effects() {
    std::vector<Clip> out;
    // A short bright tick.
    out.push_back({"NormalClick", Effect(0.06, [](Buffer& b, Rng& r) {
                       Add(b, {0, 0.06, 1800, 1200, Wave::Sine, 0.5, 0.001, 60}, r);
                       Add(b, {0, 0.02, 0, 0, Wave::Noise, 0.15, 0.001, 150}, r);
                   }, 1)});
    // Two rising blips.
    out.push_back({"UpgradeClick", Effect(0.22, [](Buffer& b, Rng& r) {
                       Add(b, {0.00, 0.09, NoteHz(76), 0, Wave::Square, 0.25, 0.002, 25}, r);
                       Add(b, {0.08, 0.14, NoteHz(83), 0, Wave::Square, 0.25, 0.002, 20}, r);
                       LowPass(b, 5000);
                   }, 2)});
    // A soft swish of noise.
    out.push_back({"CardSlide", Effect(0.28, [](Buffer& b, Rng& r) {
                       Add(b, {0, 0.28, 0, 0, Wave::Noise, 0.5, 0.08, 10}, r);
                       LowPass(b, 1800);
                   }, 3)});
    // A rising sweep.
    out.push_back({"CardZoom", Effect(0.32, [](Buffer& b, Rng& r) {
                       Add(b, {0, 0.32, 300, 1400, Wave::Triangle, 0.4, 0.01, 6}, r);
                       Add(b, {0, 0.32, 0, 0, Wave::Noise, 0.08, 0.05, 8}, r);
                   }, 4)});
    // A bright major arpeggio.
    out.push_back({"DesignSuccess", Effect(0.75, [](Buffer& b, Rng& r) {
                       const int notes[] = {72, 76, 79, 84};
                       for (int i = 0; i < 4; ++i)
                           Add(b, {i * 0.1, 0.75 - i * 0.1, NoteHz(notes[i]), 0, Wave::Triangle, 0.3, 0.004, 4}, r);
                   }, 5)});
    // A short fanfare.
    out.push_back({"BattleWin", Effect(0.95, [](Buffer& b, Rng& r) {
                       const int notes[] = {67, 72, 76, 79};
                       const double at[] = {0, 0.12, 0.24, 0.36};
                       for (int i = 0; i < 4; ++i)
                           Add(b, {at[i], i == 3 ? 0.58 : 0.14, NoteHz(notes[i]), 0, Wave::Square, 0.22, 0.004,
                                   i == 3 ? 3.0 : 8.0}, r);
                       Add(b, {0.36, 0.58, NoteHz(55), 0, Wave::Triangle, 0.3, 0.01, 3}, r);
                       LowPass(b, 4500);
                   }, 6)});
    // Falling tones.
    out.push_back({"Fail", Effect(0.8, [](Buffer& b, Rng& r) {
                       const int notes[] = {67, 63, 60};
                       for (int i = 0; i < 3; ++i)
                           Add(b, {i * 0.18, i == 2 ? 0.44 : 0.2, NoteHz(notes[i]), i == 2 ? NoteHz(57) : 0,
                                   Wave::Saw, 0.3, 0.005, 5}, r);
                       LowPass(b, 2500);
                   }, 7)});
    // A dull thump.
    out.push_back({"Hit", Effect(0.09, [](Buffer& b, Rng& r) {
                       Add(b, {0, 0.09, 180, 60, Wave::Sine, 0.6, 0.001, 30}, r);
                       Add(b, {0, 0.05, 0, 0, Wave::Noise, 0.3, 0.001, 60}, r);
                   }, 8)});
    // A rumbling burst.
    out.push_back({"Explosion", Effect(0.8, [](Buffer& b, Rng& r) {
                       Add(b, {0, 0.8, 0, 0, Wave::Noise, 0.9, 0.004, 5}, r);
                       LowPass(b, 700);
                       Add(b, {0, 0.5, 90, 35, Wave::Sine, 0.6, 0.002, 6}, r);
                   }, 9)});
    // A quick whoosh with a knock at the end.
    out.push_back({"pk", Effect(0.3, [](Buffer& b, Rng& r) {
                       Add(b, {0, 0.22, 0, 0, Wave::Noise, 0.5, 0.12, 4}, r);
                       LowPass(b, 2200);
                       Add(b, {0.2, 0.1, 220, 110, Wave::Sine, 0.5, 0.001, 35}, r);
                   }, 10)});
    return out;
}

// ---- music -----------------------------------------------------------------

// Four bars of four beats over a chord progression: bass on the beats, a
// chord stab on the off-beats and a melody drawn from the chord's scale.
struct Tune {
    const char* name;
    double bpm;
    int root;                 // midi note of the key
    std::vector<int> chords;  // per bar: semitones above the root
    bool minor;
    Wave lead;
    uint32_t seed;
    int drumEvery;  // a noise tick every n eighths (0: none)
};

Buffer Music(const Tune& t) {
    const double beat = 60.0 / t.bpm;
    const int bars = static_cast<int>(t.chords.size());
    Buffer b(kMusicRate, bars * 4 * beat);
    Rng rng(t.seed);
    const int majorScale[] = {0, 2, 4, 5, 7, 9, 11};
    const int minorScale[] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = t.minor ? minorScale : majorScale;
    const int third = t.minor ? 3 : 4;
    int degree = 2;
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = t.root + t.chords[bar];
        for (int q = 0; q < 4; ++q) {
            double at = (bar * 4 + q) * beat;
            Add(b, {at, beat * 0.9, NoteHz(chord - 24), 0, Wave::Triangle, 0.35, 0.005, 3, true}, rng);
            double off = at + beat / 2;
            for (int n : {0, third, 7})
                Add(b, {off, beat * 0.4, NoteHz(chord + n - 12), 0, Wave::Square, 0.05, 0.004, 9, true}, rng);
        }
        // Melody: eighths and quarters stepping through the scale.
        double pos = 0;
        while (pos < 4 - 1e-9) {
            double len = (rng.Below(3) == 0) ? 1.0 : 0.5;
            if (pos + len > 4) len = 4 - pos;
            degree += rng.Below(5) - 2;
            degree = std::clamp(degree, 0, 9);
            int note = t.root + 12 + scale[degree % 7] + 12 * (degree / 7);
            if (rng.Below(6) != 0)
                Add(b, {(bar * 4 + pos) * beat, len * beat * 0.95, NoteHz(note), 0, t.lead, 0.16, 0.01, 2.5, true},
                    rng);
            pos += len;
        }
        if (t.drumEvery > 0)
            for (int e = 0; e < 8; e += t.drumEvery)
                Add(b, {(bar * 4 + e * 0.5) * beat, 0.05, 0, 0, Wave::Noise, e % 4 == 0 ? 0.2 : 0.1, 0.001, 70, true},
                    rng);
    }
    LowPass(b, 3800);
    return b;
}

std::vector<Clip> Tracks() {
    const Tune tunes[] = {
        {"Bgm1", 112, 60, {0, 9, 5, 7}, false, Wave::Triangle, 11, 2},
        {"Bgm2", 100, 62, {0, 7, 9, 5}, false, Wave::Sine, 12, 4},
        {"Bgm3", 120, 57, {0, 5, 7, 0}, true, Wave::Triangle, 13, 2},
        {"Bgm4", 92, 65, {0, 5, 9, 7}, false, Wave::Sine, 14, 4},
        {"Battle", 150, 57, {0, 8, 3, 10}, true, Wave::Square, 15, 1},
        {"Research", 84, 64, {0, 8, 5, 7}, true, Wave::Sine, 16, 0},
    };
    std::vector<Clip> out;
    for (const Tune& t : tunes) out.push_back({t.name, Music(t)});
    return out;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return in ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) : std::string();
}

std::string Quoted(const std::filesystem::path& p) {
    std::string out = "'";
    for (char c : p.string()) {
        if (c == '\'') out += "'\\''";
        else out.push_back(c);
    }
    return out + "'";
}

// Writes one clip as `<folder>/<name>.<ext>`, removing the other form so the
// archive never holds two files of one name.
bool WriteClip(const std::filesystem::path& folder, const Clip& c, const std::string& sox,
               const std::filesystem::path& work) {
    const std::string wav = Wav(c.buffer);
    std::error_code ec;
    if (!sox.empty()) {
        std::filesystem::path in = work / (std::string(c.name) + ".wav");
        std::filesystem::path out = work / (std::string(c.name) + ".ogg");
        std::filesystem::remove(out, ec);
        if (WriteIfChanged(in, wav) &&
            std::system((Quoted(sox) + " -R -q " + Quoted(in) + " -C 3 " + Quoted(out)).c_str()) == 0) {
            std::string ogg = ReadAll(out);
            if (!ogg.empty() && WriteIfChanged(folder / (std::string(c.name) + ".ogg"), ogg)) {
                std::filesystem::remove(folder / (std::string(c.name) + ".wav"), ec);
                return true;
            }
        }
        std::fprintf(stderr, "gen-audio: sox could not encode %s; writing it as WAV\n", c.name);
    }
    std::filesystem::remove(folder / (std::string(c.name) + ".ogg"), ec);
    return WriteIfChanged(folder / (std::string(c.name) + ".wav"), wav);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: gen-audio <output folder> [sox program]\n");
        return 1;
    }
    const std::filesystem::path root = argv[1];
    const std::string sox = argc == 3 ? argv[2] : "";
    const std::filesystem::path work = root / ".work";
    std::error_code ec;
    for (const std::filesystem::path& folder : {root / "music", root / "sound", work}) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            std::fprintf(stderr, "gen-audio: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
            return 1;
        }
    }
    for (const Clip& c : Effects())
        if (!WriteClip(root / "sound", c, "", work)) {
            std::fprintf(stderr, "gen-audio: cannot write sound %s\n", c.name);
            return 1;
        }
    for (const Clip& c : Tracks())
        if (!WriteClip(root / "music", c, sox, work)) {
            std::fprintf(stderr, "gen-audio: cannot write music %s\n", c.name);
            return 1;
        }
    return 0;
}
