/*
 * Builds the game's sounds as sample buffers computed from formulas. Each recipe function creates
 * a Track, mixes tones, noise and drums into it at given times in seconds, levels the sum and
 * hands it over as an AudioClip. Inside a Track every sound is first rendered into the shared
 * scratch buffer under an Envelope, then MixScratch adds it to the samples, so only one sound can
 * be in the making at a time. Levelling has to come after the last sound, because it scales what
 * is already mixed. The kSounds table ties names to recipes and drives the three public functions.
 */
#include "platform/sdl/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"

namespace Engine {

namespace {

constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);
constexpr float kTau = 6.28318530718f;

// Equal temperament: note 69 is 440 Hz and twelve semitones double the frequency, so 81 gives 880
// Hz and 57 gives 220 Hz.
float Midi(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// One sine of a tone: its frequency as a multiple of the tone's, and its gain before the tone's
// own amplitude.
struct Partial {
    float multiple;
    float gain;
};

// A mono buffer that sounds are mixed into. With `wrap`, what runs past the
// end comes back at the start (a seamless music loop).
class Track {
public:
    Track(float seconds, bool wrapAround)
        : samples(static_cast<std::size_t>(seconds * kRate + 0.5f), 0.0f), wrap(wrapAround) {}

    // A pitched tone: partials of `freq`, a linear attack, an exponential
    // decay (`decay` seconds to fall to a third) and a short release at the
    // end. Steady tones run each partial as a rotating phasor (no sine per
    // sample); a vibrato or a glide takes the slower, exact way.
    void Tone(float start, float length, float freq, float amp, float attack, float decay,
              std::initializer_list<Partial> partials, float vibrato = 0.0f, float glide = 0.0f) {
        const int n = static_cast<int>(length * kRate);
        const int first = static_cast<int>(start * kRate);
        if (vibrato > 0.0f || glide != 0.0f) {
            Envelope envelope(n, attack, decay);
            float phase = 0.0f;
            scratch.assign(static_cast<std::size_t>(n), 0.0f);
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                // The glide is the fraction of the frequency gained by the end: 130 Hz with -0.3
                // slides evenly down to 91 Hz.
                float f = freq * (1.0f + glide * t / std::max(length, 1e-3f));
                if (vibrato > 0.0f) f *= 1.0f + vibrato * std::sin(kTau * 5.5f * t);
                // Phase is summed step by step, in turns, so the wave stays continuous while the
                // frequency moves. Wrapping it keeps float precision, but joins up only for
                // partials with whole multiples, as kBuzz and kMarimba have; 4.2 in kBell would
                // jump at each wrap.
                phase += f / kRate;
                phase -= std::floor(phase);
                float wave = 0.0f;
                for (const Partial& p : partials) wave += p.gain * std::sin(kTau * phase * p.multiple);
                scratch[static_cast<std::size_t>(i)] = wave * amp * envelope.Next();
            }
            MixScratch(first, n);
            return;
        }
        // Music repeats its notes: a note made once is mixed in again.
        std::vector<float> key = {freq, length, amp, attack, decay};
        // The start time is left out of the key, since it only decides where the note is mixed.
        // Vibrato and glide need no place either: such tones have returned above.
        for (const Partial& p : partials) key.insert(key.end(), {p.multiple, p.gain});
        for (const Note& note : notes)
            if (note.key == key) {
                // The length is part of the key, so the stored note holds exactly the n samples
                // MixScratch will read.
                scratch = note.samples;
                MixScratch(first, n);
                return;
            }
        // Partials are added up here, so the buffer must start at zero; Noise and Drum overwrite
        // every sample and merely resize it.
        scratch.assign(static_cast<std::size_t>(n), 0.0f);
        for (const Partial& p : partials) {
            const float step = kTau * freq * p.multiple / kRate;
            // Half a turn per sample is the limit, 11025 Hz at this rate; a higher partial would
            // fold back as a wrong, lower pitch.
            if (step >= kTau * 0.5f) continue;  // above what the rate can carry
            const float cr = std::cos(step), sr = std::sin(step);
            float c = 1.0f, s = 0.0f;
            for (int i = 0; i < n; ++i) {
                scratch[static_cast<std::size_t>(i)] += p.gain * s;
                // Rotates (c, s) by one step using the angle-sum formulas. The new cosine waits in
                // nc because the sine still needs the old one.
                const float nc = c * cr - s * sr;
                s = s * cr + c * sr;
                c = nc;
                // Rounding makes the phasor's length drift a little with each rotation, which
                // would slowly change the loudness; every 1024 samples it is set back to 1.
                if ((i & 1023) == 1023) {  // keep the phasor on the unit circle
                    const float norm = 1.0f / std::sqrt(c * c + s * s);
                    c *= norm;
                    s *= norm;
                }
            }
        }
        Envelope envelope(n, attack, decay);
        for (int i = 0; i < n; ++i) scratch[static_cast<std::size_t>(i)] *= amp * envelope.Next();
        // Stored with envelope and amplitude applied but before mixing. The scratch is copied, not
        // moved, because MixScratch reads it next.
        notes.push_back(Note{std::move(key), scratch});
        MixScratch(first, n);
    }

    // Noise through a one-pole low-pass whose cutoff moves from `from` to `to` Hz.
    void Noise(float start, float length, float amp, float attack, float decay, float from, float to,
               bool highPass = false) {
        const int n = static_cast<int>(length * kRate);
        const int first = static_cast<int>(start * kRate);
        // The filter's coefficient at both ends; in between it is interpolated.
        const float k0 = 1.0f - std::exp(-kTau * from / kRate), k1 = 1.0f - std::exp(-kTau * to / kRate);
        // The filter starts from silence for each sound and closes in on the white noise by the
        // fraction k per sample. What it has not followed, white - low, is the high-pass output.
        float low = 0.0f;
        Envelope envelope(n, attack, decay);
        scratch.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float k = k0 + (k1 - k0) * t / std::max(length, 1e-3f);
            const float white = NextNoise();
            low += k * (white - low);
            const float value = highPass ? white - low : low;
            scratch[static_cast<std::size_t>(i)] = value * amp * envelope.Next();
        }
        MixScratch(first, n);
    }

    // A drum: a sine falling from `high` to `low` Hz.
    void Drum(float start, float length, float high, float low, float amp) {
        const int n = static_cast<int>(length * kRate);
        const int first = static_cast<int>(start * kRate);
        Envelope envelope(n, 0.002f, length * 0.35f);
        // The sweep shrinks by e^-30 per second, whatever the drum's length: after 0.1 s about 5%
        // is left, so a fall from 140 to 48 Hz has reached about 53 Hz.
        const float drop = std::exp(-30.0f / kRate);
        float sweep = 1.0f, phase = 0.0f;
        scratch.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            phase += (low + (high - low) * sweep) / kRate;
            sweep *= drop;
            phase -= std::floor(phase);
            scratch[static_cast<std::size_t>(i)] = std::sin(kTau * phase) * amp * envelope.Next();
        }
        MixScratch(first, n);
    }

    // Scales the clip so that its loudest 50 ms have the RMS `loudness`, the
    // level every effect shares so that none drowns the others out, without
    // letting a sample pass `peak`.
    void Balance(float loudness = 0.2f, float peak = 0.95f) {
        const std::size_t window = static_cast<std::size_t>(kRate / 20.0f);
        // A running sum of squares over the last 1102 samples, adding the newest and dropping the
        // oldest. Until the window has filled, the mean is taken over the samples so far.
        double sum = 0.0, loudest = 0.0;
        float highest = 0.0f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
            if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
            loudest = std::max(loudest, sum / static_cast<double>(std::min(i + 1, window)));
            highest = std::max(highest, std::abs(samples[i]));
        }
        // A silent track stays as it is; going on would divide by zero.
        if (loudest <= 0.0) return;
        // The smaller gain wins. With a loudest RMS of 0.1 and a highest sample of 0.4 the
        // loudness asks for 2 and the peak allows 2.375, so 2 is used; with a highest sample of
        // 0.5 the peak limits it to 1.9.
        const float gain = std::min(loudness / static_cast<float>(std::sqrt(loudest)), peak / highest);
        for (float& s : samples) s *= gain;
    }

    // Scales the loudest sample to `peak`.
    void Normalize(float peak) {
        // Stays zero for a silent track, which is then left unscaled.
        float loudest = 0.0f;
        for (float s : samples) loudest = std::max(loudest, std::abs(s));
        if (loudest > 0.0f)
            for (float& s : samples) s *= peak / loudest;
    }

    // Comes last in a recipe, after the levelling. The name has to match the recipe's entry in
    // kSounds, since Make searches by the entry while AddTo passes on only the clip.
    AudioClip Done(std::string_view name) {
        return AudioClip(std::string(name), samples, 1, SoundSynth::kSampleRate);
    }

private:
    // Attack, decay and release, one sample at a time, without an exp per sample.
    class Envelope {
    public:
        // Times become sample counts of at least 1, so Next never divides by zero. A decay of zero
        // or less holds the level instead of falling.
        Envelope(int samples, float attack, float decay)
            : n(samples), rise(std::max(1, static_cast<int>(attack * kRate))),
              release(std::max(1, static_cast<int>(0.01f * kRate))),
              fall(decay > 0.0f ? std::exp(-1.0f / (decay * kRate)) : 1.0f) {}
        float Next() {
            // The level is untouched during the attack, so the decay sets out from full height
            // once the rise is over.
            float value = i < rise ? static_cast<float>(i) / static_cast<float>(rise) : (level *= fall);
            // Over the last 220 samples (10 ms) the value is also scaled down towards zero, so
            // that a tone still sounding does not end in a click.
            if (n - i < release) value *= static_cast<float>(n - i) / static_cast<float>(release);
            ++i;
            return value;
        }

    private:
        int n, rise, release;
        float fall;
        float level = 1.0f;
        int i = 0;
    };

    // Adds the first n samples of the scratch buffer from `first` on.
    void MixScratch(int first, int n) {
        // Copies in runs that stop at the buffer's end. With wrap the next run carries on from the
        // start; without it, the rest of the sound is dropped.
        const int size = static_cast<int>(samples.size());
        for (int i = 0; i < n;) {
            int at = first + i;
            if (wrap) at %= size;
            if (at < 0 || at >= size) return;
            const int run = std::min(n - i, size - at);
            for (int k = 0; k < run; ++k)
                samples[static_cast<std::size_t>(at + k)] += scratch[static_cast<std::size_t>(i + k)];
            i += run;
        }
    }

    // A xorshift generator: its state must never be zero, or it would stay there. The low 24 bits
    // are scaled to the range -1 to 1.
    float NextNoise() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFF) / 8388607.5f - 1.0f;
    }

    // A finished steady tone kept for reuse within one Track; Tone looks it up by exact equality
    // of the key.
    struct Note {
        std::vector<float> key;  // the tone's parameters
        std::vector<float> samples;
    };
    std::vector<float> samples;
    std::vector<float> scratch;
    std::vector<Note> notes;
    bool wrap;
    // Each Track starts from the same seed, which makes a clip's noise repeatable, while
    // successive sounds in one track go on through the sequence and differ.
    std::uint32_t state = 0x9E3779B9u;
};

// Partial sets shared by the recipes. At namespace scope the arrays behind these lists live as
// long as the program, so passing them around is fine.
constexpr std::initializer_list<Partial> kBell = {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.12f}, {4.2f, 0.05f}};
constexpr std::initializer_list<Partial> kMarimba = {{1.0f, 1.0f}, {4.0f, 0.25f}};
constexpr std::initializer_list<Partial> kBass = {{1.0f, 1.0f}, {2.0f, 0.45f}, {3.0f, 0.18f}};
constexpr std::initializer_list<Partial> kBuzz = {{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.33f}, {4.0f, 0.25f}, {5.0f, 0.2f}};

// A bright loop of eight bars at 150 beats a minute: C G Am F | C G F G.
AudioClip Music() {
    constexpr float beat = 0.4f;
    // 32 beats of 0.4 s make a 12.8 s loop.
    Track track(32 * beat, true);
    constexpr int roots[8] = {48, 43, 45, 41, 48, 43, 41, 43};
    // The chords are inverted so that no voice moves more than three semitones from bar to bar,
    // the step back to the first bar included.
    constexpr std::array<std::array<int, 3>, 8> chords = {{{60, 64, 67},
                                                           {59, 62, 67},
                                                           {60, 64, 69},
                                                           {60, 65, 69},
                                                           {60, 64, 67},
                                                           {59, 62, 67},
                                                           {60, 65, 69},
                                                           {59, 62, 67}}};
    for (int bar = 0; bar < 8; ++bar) {
        const float t = static_cast<float>(bar) * 4 * beat;
        const float root = static_cast<float>(roots[bar]);
        // Root, fifth, octave, fifth: one bass note per beat.
        const float bassNotes[4] = {root, root + 7, root + 12, root + 7};
        for (int i = 0; i < 4; ++i)
            track.Tone(t + static_cast<float>(i) * beat, beat * 0.9f, Midi(bassNotes[i]), 0.22f, 0.005f, 0.18f, kBass);
        // Chords fall on the off-beats, half a beat after each bass note.
        for (int i = 0; i < 4; ++i)
            for (int note : chords[static_cast<std::size_t>(bar)])
                track.Tone(t + (static_cast<float>(i) + 0.5f) * beat, beat * 0.45f, Midi(static_cast<float>(note)),
                           0.045f, 0.003f, 0.08f, kMarimba);
        // Drum on the first and third beat, a noise hit on the second and fourth, and a shorter,
        // brighter tick between beats.
        for (int i = 0; i < 4; ++i) {
            if (i % 2 == 0) track.Drum(t + static_cast<float>(i) * beat, 0.25f, 140.0f, 48.0f, 0.35f);
            else track.Noise(t + static_cast<float>(i) * beat, 0.12f, 0.10f, 0.001f, 0.035f, 5000.0f, 2500.0f, true);
            track.Noise(t + (static_cast<float>(i) + 0.5f) * beat, 0.05f, 0.05f, 0.001f, 0.012f, 9000.0f, 9000.0f,
                        true);
        }
    }
    // Start, counted from the top of the loop, and length are in beats; the member hides the outer
    // `beat`, which is the seconds per beat.
    struct Note {
        float beat;
        int midi;
        float length;
    };
    constexpr Note melody[] = {
        {0, 76, .5f},  {.5f, 79, .5f},  {1, 81, 1},  {2, 79, .5f},  {2.5f, 76, .5f},  {3, 74, 1},
        {4, 74, .5f},  {4.5f, 76, .5f}, {5, 79, 1},  {6, 74, .5f},  {6.5f, 71, .5f},  {7, 74, 1},
        {8, 72, .5f},  {8.5f, 76, .5f}, {9, 81, 1},  {10, 79, .5f}, {10.5f, 76, .5f}, {11, 72, 1},
        {12, 69, .5f}, {12.5f, 72, .5f}, {13, 77, 1}, {14, 76, .5f}, {14.5f, 74, .5f}, {15, 72, 1},
        {16, 76, .5f}, {16.5f, 79, .5f}, {17, 84, 1}, {18, 83, .5f}, {18.5f, 79, .5f}, {19, 76, 1},
        {20, 74, .5f}, {20.5f, 79, .5f}, {21, 83, 1}, {22, 81, .5f}, {22.5f, 79, .5f}, {23, 74, 1},
        {24, 77, .5f}, {24.5f, 81, .5f}, {25, 84, 1}, {26, 81, .5f}, {26.5f, 77, .5f}, {27, 72, 1},
        {28, 74, .5f}, {28.5f, 76, .5f}, {29, 79, .5f}, {29.5f, 83, .5f}, {30, 86, 1}, {31, 83, 1},
    };
    // The extra 0.15 s lets a note ring into the next. The last one starts at 12.4 s and runs to
    // 12.95 s, so its tail wraps into the loop's opening.
    for (const Note& n : melody)
        track.Tone(n.beat * beat, n.length * beat + 0.15f, Midi(static_cast<float>(n.midi)), 0.16f, 0.01f, 0.25f,
                   kBell);
    // The layers simply add up, so their sum is brought to a known peak here; music is set by
    // peak, the effects by loudness through Balance.
    track.Normalize(0.7f);
    return track.Done("bg");
}

AudioClip MoneyEarn() {
    Track track(0.45f, false);
    track.Tone(0.0f, 0.12f, Midi(83), 0.5f, 0.002f, 0.05f, kBell);
    // Five semitones higher, and begun while the first note still sounds.
    track.Tone(0.07f, 0.38f, Midi(88), 0.55f, 0.002f, 0.12f, kBell);
    track.Balance();
    return track.Done("MoneyEarn");
}

AudioClip Throw() {
    Track track(0.28f, false);
    // The cutoff rises from 600 to 3500 Hz under a slow attack, which gives a swish instead of a
    // hit.
    track.Noise(0.0f, 0.28f, 0.9f, 0.08f, 0.08f, 600.0f, 3500.0f);
    track.Balance();
    return track.Done("Throw");
}

AudioClip Land() {
    Track track(0.22f, false);
    // Partials at 1.53 and 2.21 times the base are not harmonic, so the tone rings like metal.
    track.Tone(0.0f, 0.22f, 2650.0f, 0.35f, 0.001f, 0.05f, {{1.0f, 1.0f}, {1.53f, 0.6f}, {2.21f, 0.35f}});
    track.Drum(0.0f, 0.08f, 300.0f, 120.0f, 0.4f);
    track.Balance();
    return track.Done("Land");
}

AudioClip Crash() {
    Track track(0.6f, false);
    track.Noise(0.0f, 0.6f, 1.0f, 0.001f, 0.12f, 7000.0f, 2000.0f);
    // The pings are out of pitch order and start 0.03 s apart, scattering over the noise burst.
    const float pings[5] = {2300.0f, 3100.0f, 3900.0f, 2750.0f, 4600.0f};
    for (int i = 0; i < 5; ++i)
        track.Tone(0.03f * static_cast<float>(i), 0.3f, pings[i], 0.25f, 0.001f, 0.06f, {{1.0f, 1.0f}, {1.41f, 0.4f}});
    track.Balance();
    return track.Done("Crash");
}

AudioClip Eat() {
    Track track(0.5f, false);
    // Three bursts of 0.12 s, 0.15 s apart, leave a short gap between bites.
    for (int i = 0; i < 3; ++i)
        track.Noise(0.15f * static_cast<float>(i), 0.12f, 0.9f, 0.01f, 0.04f, 900.0f, 500.0f);
    track.Balance();
    return track.Done("Eat");
}

AudioClip Angry() {
    Track track(0.65f, false);
    // Slides from 130 down to 91 Hz with a 5% wobble at 5.5 Hz.
    track.Tone(0.0f, 0.65f, 130.0f, 0.5f, 0.03f, 0.5f, kBuzz, 0.05f, -0.3f);
    track.Balance();
    return track.Done("Angry");
}

AudioClip Win() {
    Track track(1.3f, false);
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        track.Tone(0.11f * static_cast<float>(i), 0.35f, Midi(static_cast<float>(notes[i])), 0.35f, 0.003f, 0.15f, kBell);
    // The four notes return together at 0.5 s, over the tail of the last single note, which lasts
    // until 0.68 s.
    for (int note : notes) track.Tone(0.5f, 0.8f, Midi(static_cast<float>(note)), 0.22f, 0.01f, 0.4f, kBell);
    track.Balance();
    return track.Done("Win");
}

AudioClip Fail() {
    Track track(1.4f, false);
    const int notes[4] = {67, 66, 65, 64};
    for (int i = 0; i < 3; ++i)
        track.Tone(0.3f * static_cast<float>(i), 0.3f, Midi(static_cast<float>(notes[i])), 0.4f, 0.01f, 0.4f, kBuzz);
    // The last note is held longer and wavers by 2%, ending with the track at 1.4 s.
    track.Tone(0.9f, 0.5f, Midi(static_cast<float>(notes[3])), 0.4f, 0.01f, 0.6f, kBuzz, 0.02f);
    track.Balance();
    return track.Done("Fail");
}

AudioClip Click() {
    Track track(0.05f, false);
    track.Tone(0.0f, 0.05f, 1800.0f, 0.6f, 0.0005f, 0.01f, {{1.0f, 1.0f}});
    track.Noise(0.0f, 0.02f, 0.3f, 0.0005f, 0.005f, 6000.0f, 6000.0f, true);
    track.Balance();
    return track.Done("Click");
}

AudioClip Upgrade() {
    Track track(0.7f, false);
    const int notes[3] = {72, 79, 84};
    for (int i = 0; i < 3; ++i)
        track.Tone(0.08f * static_cast<float>(i), 0.3f, Midi(static_cast<float>(notes[i])), 0.35f, 0.003f, 0.12f, kBell);
    // Runs through notes 91, 93, 95 twice, as a sparkle over the rising notes.
    for (int i = 0; i < 6; ++i)
        track.Tone(0.25f + 0.06f * static_cast<float>(i), 0.2f, Midi(static_cast<float>(91 + (i % 3) * 2)), 0.12f,
                   0.002f, 0.06f, kBell);
    track.Balance();
    return track.Done("Upgrade");
}

// Two soft falling notes: a throw was refused for want of stamina.
AudioClip LowStamina() {
    Track track(0.45f, false);
    track.Tone(0.0f, 0.16f, Midi(69), 0.4f, 0.004f, 0.08f, kMarimba);
    track.Tone(0.13f, 0.32f, Midi(62), 0.4f, 0.004f, 0.14f, kMarimba, 0.0f, -0.04f);
    track.Balance();
    return track.Done("LowStamina");
}

struct Entry {
    std::string_view name;
    AudioClip (*make)();
};

// A new sound needs its entry here; the order is also that of Names and of the adding in AddTo.
constexpr Entry kSounds[] = {
    {"bg", Music},       {"MoneyEarn", MoneyEarn}, {"Throw", Throw}, {"Land", Land},   {"Crash", Crash},
    {"Eat", Eat},        {"Angry", Angry},         {"Win", Win},     {"Fail", Fail},   {"Click", Click},
    {"Upgrade", Upgrade}, {"LowStamina", LowStamina},
};

// Derived from kSounds at compile time so the two cannot disagree. Its static storage keeps the
// span from Names valid.
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kSounds)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kSounds[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> SoundSynth::Names() { return kNames; }

// Synthesises the clip afresh on each call, so a caller who needs it often should keep the result.
std::optional<AudioClip> SoundSynth::Make(std::string_view name) {
    for (const Entry& entry : kSounds)
        if (entry.name == name) return entry.make();
    return std::nullopt;
}

// Runs every recipe, the 12.8 s of music included, before it returns.
void SoundSynth::AddTo(AudioClipLibrary& library) {
    for (const Entry& entry : kSounds) library.Add(entry.make());
}

}  // namespace Engine
