#include "platform/sdl/SdlMixer.h"

#include "platform/sdl/PeakLimiter.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

constexpr int kChannels = 32;

// SDL2_mixer, loaded when the sound device opens rather than with the
// program: it brings a score of codec libraries the game never uses, and a
// run without sound (or before its first frame) need not load them.
struct MixerLibrary {
    void* handle = nullptr;
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    void (*CloseAudio)() = nullptr;
    void (*HookMusic)(void (*)(void*, Uint8*, int), void*) = nullptr;

    bool Load(std::string& message) {
        if (handle) return true;
#ifdef __EMSCRIPTEN__
        // Linked in: a browser cannot load a library at run time.
        (void)message;
        handle = this;
        OpenAudio = &Mix_OpenAudio;
        QuerySpec = &Mix_QuerySpec;
        CloseAudio = &Mix_CloseAudio;
        HookMusic = &Mix_HookMusic;
        return true;
#endif
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "SDL2_mixer.dll", "libSDL2_mixer.dylib"})
            if ((handle = SDL_LoadObject(name))) break;
        if (!handle) {
            message = "no sound: SDL2_mixer is not installed";
            return false;
        }
        const auto find = [&](auto& function, const char* symbol) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(handle, symbol));
            return function != nullptr;
        };
        if (find(OpenAudio, "Mix_OpenAudio") && find(QuerySpec, "Mix_QuerySpec") && find(CloseAudio, "Mix_CloseAudio") &&
            find(HookMusic, "Mix_HookMusic"))
            return true;
        message = "no sound: this SDL2_mixer lacks a function the game uses";
        SDL_UnloadObject(handle);
        handle = nullptr;
        return false;
    }
};

MixerLibrary mix;

// Bytes from the C allocator, so that a conversion's buffer can be cut to
// its result in place: SDL wants room for up to sixteen times the clip while
// it works (it goes through 32-bit floats), and the result is a quarter of
// that room; what is cut off goes back to the allocator, or to the system,
// rather than staying behind a vector's capacity.
struct FreeBytes {
    void operator()(Uint8* bytes) const { std::free(bytes); }
};

// A clip in the device's format, converted on first play.
struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::unique_ptr<Uint8[], FreeBytes> bytes;
    std::size_t size = 0;

    std::span<const Uint8> Bytes() const { return {bytes.get(), size}; }
};

// What one voice sounds on: a channel of the game's own mix, reading the
// converted clip from the voice's position on. The sound thread reads and
// advances it; the main thread sets it, both under the device's lock.
struct Channel {
    VoiceId voice = kNoVoice;
    std::span<const std::int16_t> samples;  // the whole converted clip, interleaved
    std::size_t next = 0;                   // the next sample to sound
    bool sounding = false;                  // started and not yet at its end
    bool looping = false;                   // the clip repeats from its start
    bool restart = false;                   // the voice was moved: start again at its time
    bool paused = false;
    float volume = 1.0f;
};

}  // namespace

struct SdlMixer::Device {
    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    int frameBytes = 4;
    bool paused = false;  // read by the sound thread under the lock
    // Frames the device has been given so far; counted on the sound thread.
    std::atomic<std::uint64_t> mixedFrames{0};
    std::unordered_map<const AudioClip*, Converted> converted;
    std::array<Channel, kChannels> slots{};
    // The channels are mixed here, in floats, and limited into the device's
    // 16-bit samples: the sum of overlapping sounds never clips.
    std::mutex lock;
    std::vector<float> sum;
    std::unique_ptr<PeakLimiter> limiter;

    const Converted* Convert(const std::shared_ptr<const AudioClip>& clip) {
        auto it = converted.find(clip.get());
        if (it != converted.end() && !it->second.clip.expired()) return &it->second;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(), format,
                              static_cast<Uint8>(channels), frequency) < 0)
            return nullptr;
        const std::size_t inBytes = clip->Samples().size() * sizeof(std::int16_t);
        const std::size_t room = std::max<std::size_t>(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 1);
        std::unique_ptr<Uint8[], FreeBytes> buffer(static_cast<Uint8*>(std::malloc(room)));
        if (!buffer) return nullptr;
        if (inBytes) std::memcpy(buffer.get(), clip->Samples().data(), inBytes);
        cvt.buf = buffer.get();
        cvt.len = static_cast<int>(inBytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
        const std::size_t size = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : inBytes;
        if (size < room)
            if (void* cut = std::realloc(buffer.get(), std::max<std::size_t>(size, 1))) {
                (void)buffer.release();  // realloc has taken it
                buffer.reset(static_cast<Uint8*>(cut));
            }
        Converted& entry = converted[clip.get()];
        entry = Converted{clip, std::move(buffer), size};
        return &entry;
    }

    // The sound thread asks for the next `bytes` of output.
    static void OnMix(void* self, Uint8* stream, int bytes) {
        auto& d = *static_cast<Device*>(self);
        const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
        {
            std::lock_guard<std::mutex> guard(d.lock);
            if (d.sum.size() < samples) d.sum.resize(samples);  // only if the device's buffer grew
            const std::span<float> sum(d.sum.data(), samples);
            std::fill(sum.begin(), sum.end(), 0.0f);
            if (!d.paused)
                for (Channel& slot : d.slots) d.MixInto(slot, sum);
            d.limiter->Process(sum, {reinterpret_cast<std::int16_t*>(stream), samples});
        }
        d.mixedFrames.fetch_add(static_cast<std::uint64_t>(bytes / d.frameBytes), std::memory_order_relaxed);
    }

    void MixInto(Channel& slot, std::span<float> sum) {
        if (!slot.sounding || slot.paused) return;
        const float gain = slot.volume / 32768.0f;
        for (float& out : sum) {
            if (slot.next >= slot.samples.size()) {
                if (!slot.looping || slot.samples.empty()) {
                    slot.sounding = false;
                    return;
                }
                slot.next = 0;
            }
            out += static_cast<float>(slot.samples[slot.next++]) * gain;
        }
    }

    Channel* Find(VoiceId voice) {
        for (Channel& slot : slots)
            if (slot.voice == voice) return &slot;
        return nullptr;
    }

    // Callers hold the lock.
    static bool Sounding(const Channel& slot) { return slot.sounding; }
    static void Halt(Channel& slot) { slot = Channel{}; }

    // Starts the slot's voice at `seconds` into its clip.
    void Start(Channel& slot, std::span<const Uint8> bytes, double seconds, bool loop) {
        // A loop that has just come round starts whole, so it repeats whole.
        if (loop && seconds < 0.1) seconds = 0.0;
        const auto frames = static_cast<std::size_t>(std::max(seconds, 0.0) * frequency);
        const std::size_t offset = std::min(frames * static_cast<std::size_t>(frameBytes), bytes.size());
        // A loop that starts mid-clip plays to the end once, then loops whole.
        slot.looping = loop && offset == 0;
        slot.samples = {reinterpret_cast<const std::int16_t*>(bytes.data()), bytes.size() / sizeof(std::int16_t)};
        slot.next = offset / sizeof(std::int16_t);
        slot.sounding = slot.next < slot.samples.size();
        slot.restart = false;
        slot.paused = false;
    }
};

SdlMixer::SdlMixer() { voices.reserve(64); }

SdlMixer::~SdlMixer() { CloseDevice(); }

bool SdlMixer::OpenDevice(std::string& message) {
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        message = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        message = "no sound: the dummy audio driver";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (!mix.Load(message)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        message = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    auto opened = std::make_unique<Device>();
    mix.QuerySpec(&opened->frequency, &opened->format, &opened->channels);
    if (opened->format != AUDIO_S16SYS) {  // what the game's own mix writes
        message = "no sound: the device does not take 16-bit samples";
        mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    opened->frameBytes = static_cast<int>(sizeof(std::int16_t)) * opened->channels;
    opened->sum.resize(static_cast<std::size_t>(8192 * opened->channels));
    opened->limiter = std::make_unique<PeakLimiter>(opened->frequency, opened->channels);
    // The game mixes its voices itself, in the hook SDL2_mixer keeps for a
    // music player of one's own: SDL2_mixer's channels would add them with
    // clipping.
    mix.HookMusic(&Device::OnMix, opened.get());
    device = std::move(opened);
    LogDevice();
    message = std::string("sound: ") + driver;
    Mirror();
    return true;
}

void SdlMixer::CloseDevice() {
    if (!device) return;
    mix.HookMusic(nullptr, nullptr);
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.reset();
}

bool SdlMixer::HasDevice() const { return device != nullptr; }

void SdlMixer::SetDevicePaused(bool paused) {
    if (!device) return;
    std::lock_guard<std::mutex> guard(device->lock);
    device->paused = paused;
}

int SdlMixer::SoundingChannels() const {
    if (!device) return 0;
    std::lock_guard<std::mutex> guard(device->lock);
    return static_cast<int>(std::count_if(device->slots.begin(), device->slots.end(),
                                          [](const Channel& s) { return s.sounding && !s.paused; }));
}

SdlMixer::Voice* SdlMixer::Find(VoiceId voice) {
    for (Voice& v : voices)
        if (v.id == voice) return &v;
    return nullptr;
}

VoiceId SdlMixer::PlayVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    const VoiceId voice = state.PlayVoice(clip, settings);
    if (voice == kNoVoice) return voice;
    voices.push_back(Voice{voice, clip, settings.loop});
    const std::uint64_t mixedBefore = device ? device->mixedFrames.load(std::memory_order_relaxed) : 0;
    Mirror();
    if (device && device->Find(voice)) LogStart(mixedBefore, *clip);
    return voice;
}

bool SdlMixer::SetStartLog(const std::string& path) {
    startLog.reset(std::fopen(path.c_str(), "we"));  // close-on-exec, as every file the game holds
    LogDevice();
    return startLog != nullptr;
}

// Each line is flushed at once: the process may end without closing the log.
void SdlMixer::LogDevice() {
    if (!startLog || !device) return;
    std::fprintf(startLog.get(), "%d %d %d\n", device->frequency, device->channels,
                 static_cast<int>(SDL_AUDIO_BITSIZE(device->format)));
    std::fflush(startLog.get());
}

// `mixedBefore` is the frames mixed just before the channel was started: its
// sound begins with the next buffer the device mixes, at that frame or (if a
// buffer was mixed in between) one buffer later.
void SdlMixer::LogStart(std::uint64_t mixedBefore, const AudioClip& clip) {
    if (!startLog) return;
    std::fprintf(startLog.get(), "%llu %s\n", static_cast<unsigned long long>(mixedBefore), clip.Name().c_str());
    std::fflush(startLog.get());
}

void SdlMixer::StopVoice(VoiceId voice) {
    state.StopVoice(voice);
    Mirror();
}

void SdlMixer::StopAll() {
    state.StopAll();
    Mirror();
}

void SdlMixer::SetVoicePaused(VoiceId voice, bool paused) {
    state.SetVoicePaused(voice, paused);
    Mirror();
}

void SdlMixer::SetVoiceVolume(VoiceId voice, float volume) {
    state.SetVoiceVolume(voice, volume);
    Mirror();
}

// The device plays at the clip's own speed; the state still follows the pitch.
void SdlMixer::SetVoicePitch(VoiceId voice, float pitch) { state.SetVoicePitch(voice, pitch); }

void SdlMixer::SetVoiceLoop(VoiceId voice, bool loop) {
    state.SetVoiceLoop(voice, loop);
    if (Voice* v = Find(voice)) v->loop = loop;
}

void SdlMixer::SetVoiceTime(VoiceId voice, float seconds) {
    state.SetVoiceTime(voice, seconds);
    if (device) {
        std::lock_guard<std::mutex> guard(device->lock);
        if (Channel* slot = device->Find(voice)) slot->restart = true;
    }
    Mirror();
}

bool SdlMixer::VoiceExists(VoiceId voice) const { return state.VoiceExists(voice); }
bool SdlMixer::IsVoicePlaying(VoiceId voice) const { return state.IsVoicePlaying(voice); }
float SdlMixer::VoiceTime(VoiceId voice) const { return state.VoiceTime(voice); }

void SdlMixer::Update(float realDeltaTime) {
    state.Update(realDeltaTime);
    Mirror();
}

void SdlMixer::Mirror() {
    // Converting a clip takes a while: it is done before the sound thread is held.
    if (device)
        for (const Voice& v : voices) device->Convert(v.clip);
    std::unique_lock<std::mutex> guard;
    if (device) guard = std::unique_lock<std::mutex>(device->lock);
    // Voices that ended (or were stopped) are forgotten, and fall silent.
    std::erase_if(voices, [&](const Voice& v) {
        if (state.VoiceExists(v.id)) return false;
        if (device)
            if (Channel* slot = device->Find(v.id)) Device::Halt(*slot);
        return true;
    });
    if (!device) return;
    Device& d = *device;
    for (const Voice& v : voices) {
        Channel* slot = d.Find(v.id);
        if (!slot) {
            slot = d.Find(kNoVoice);
            if (!slot) continue;  // every channel is taken: this one stays silent
            slot->voice = v.id;
            slot->restart = true;
        }
        const Converted* clip = d.Convert(v.clip);
        if (!clip) continue;
        const bool playing = state.IsVoicePlaying(v.id);
        // A loop whose first, partial pass ended goes on from the start, whole.
        if (slot->restart || (v.loop && playing && !Device::Sounding(*slot) && !slot->looping))
            d.Start(*slot, clip->Bytes(), state.VoiceTime(v.id), v.loop);
        slot->paused = !playing;
        slot->volume = std::clamp(state.VoiceVolume(v.id), 0.0f, 1.0f);
    }
}

}  // namespace Engine
