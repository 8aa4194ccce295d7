#include "platform/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    int (*AllocateChannels)(int) = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Playing)(int) = nullptr;
    Mix_Chunk* (*GetChunk)(int) = nullptr;
    void (*Pause)(int) = nullptr;
    void (*Resume)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    void (*SetPostMix)(void (*)(void*, Uint8*, int), void*) = nullptr;

    bool Load(std::string& message) {
        if (handle) return true;
#ifdef __EMSCRIPTEN__
        // Linked in: a browser cannot load a library at run time.
        (void)message;
        handle = this;
        OpenAudio = &Mix_OpenAudio;
        QuerySpec = &Mix_QuerySpec;
        AllocateChannels = &Mix_AllocateChannels;
        PlayChannelTimed = &Mix_PlayChannelTimed;
        HaltChannel = &Mix_HaltChannel;
        Playing = &Mix_Playing;
        GetChunk = &Mix_GetChunk;
        Pause = &Mix_Pause;
        Resume = &Mix_Resume;
        Volume = &Mix_Volume;
        CloseAudio = &Mix_CloseAudio;
        SetPostMix = &Mix_SetPostMix;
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
        if (find(OpenAudio, "Mix_OpenAudio") && find(QuerySpec, "Mix_QuerySpec") &&
            find(AllocateChannels, "Mix_AllocateChannels") && find(PlayChannelTimed, "Mix_PlayChannelTimed") &&
            find(HaltChannel, "Mix_HaltChannel") && find(Playing, "Mix_Playing") && find(GetChunk, "Mix_GetChunk") &&
            find(Pause, "Mix_Pause") && find(Resume, "Mix_Resume") && find(Volume, "Mix_Volume") &&
            find(CloseAudio, "Mix_CloseAudio") && find(SetPostMix, "Mix_SetPostMix"))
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

// What one voice sounds on: a channel and a chunk that starts at the
// voice's position in the converted clip.
struct Channel {
    VoiceId voice = kNoVoice;
    int channel = -1;
    Mix_Chunk chunk{};
    bool looping = false;  // the chunk repeats from the start of the clip
    bool restart = false;  // the voice was moved: start again at its time
    bool paused = false;
    int volume = -1;
};

}  // namespace

struct SdlMixer::Device {
    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    int frameBytes = 4;
    bool paused = false;
    // Frames the device has been given so far; counted on the sound thread.
    std::atomic<std::uint64_t> mixedFrames{0};
    std::unordered_map<const AudioClip*, Converted> converted;
    std::array<Channel, kChannels> slots{};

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

    static void OnMixed(void* self, Uint8*, int bytes) {
        auto& d = *static_cast<Device*>(self);
        d.mixedFrames.fetch_add(static_cast<std::uint64_t>(bytes / d.frameBytes), std::memory_order_relaxed);
    }

    Channel* Find(VoiceId voice) {
        for (Channel& slot : slots)
            if (slot.voice == voice) return &slot;
        return nullptr;
    }

    bool Sounding(const Channel& slot) const {
        return slot.channel >= 0 && mix.Playing(slot.channel) && mix.GetChunk(slot.channel) == &slot.chunk;
    }

    void Halt(Channel& slot) {
        if (Sounding(slot)) mix.HaltChannel(slot.channel);
        slot = Channel{};
    }

    // Starts the slot's voice at `seconds` into its clip.
    void Start(Channel& slot, std::span<const Uint8> bytes, double seconds, bool loop) {
        if (Sounding(slot)) mix.HaltChannel(slot.channel);
        // A loop that has just come round starts whole, so the device can repeat it.
        if (loop && seconds < 0.1) seconds = 0.0;
        const auto frames = static_cast<std::size_t>(std::max(seconds, 0.0) * frequency);
        const std::size_t offset = std::min(frames * static_cast<std::size_t>(frameBytes), bytes.size());
        // A loop that starts mid-clip plays to the end once, then loops whole.
        slot.looping = loop && offset == 0;
        slot.chunk = Mix_Chunk{0, const_cast<Uint8*>(bytes.data()) + offset, static_cast<Uint32>(bytes.size() - offset),
                               MIX_MAX_VOLUME};
        slot.channel = slot.chunk.alen > 0 ? mix.PlayChannelTimed(-1, &slot.chunk, slot.looping ? -1 : 0, -1) : -1;
        slot.restart = false;
        slot.paused = false;
        slot.volume = -1;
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
    opened->frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(opened->format) / 8) * opened->channels;
    mix.AllocateChannels(kChannels);
    mix.SetPostMix(&Device::OnMixed, opened.get());
    device = std::move(opened);
    LogDevice();
    message = std::string("sound: ") + driver;
    Mirror();
    return true;
}

void SdlMixer::CloseDevice() {
    if (!device) return;
    mix.HaltChannel(-1);
    mix.SetPostMix(nullptr, nullptr);
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.reset();
}

bool SdlMixer::HasDevice() const { return device != nullptr; }

void SdlMixer::SetDevicePaused(bool paused) {
    if (!device || device->paused == paused) return;
    device->paused = paused;
    if (paused) {
        mix.Pause(-1);
        return;
    }
    mix.Resume(-1);
    for (Channel& slot : device->slots)
        if (slot.paused && device->Sounding(slot)) mix.Pause(slot.channel);
}

int SdlMixer::SoundingChannels() const {
    if (!device) return 0;
    return static_cast<int>(std::count_if(device->slots.begin(), device->slots.end(),
                                          [&](const Channel& s) { return device->Sounding(s) && !s.paused; }));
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
    startLog.reset(std::fopen(path.c_str(), "w"));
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
    if (device)
        if (Channel* slot = device->Find(voice)) slot->restart = true;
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
    // Voices that ended (or were stopped) are forgotten, and fall silent.
    std::erase_if(voices, [&](const Voice& v) {
        if (state.VoiceExists(v.id)) return false;
        if (device)
            if (Channel* slot = device->Find(v.id)) device->Halt(*slot);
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
        if (slot->restart || (v.loop && playing && !d.Sounding(*slot) && !slot->looping))
            d.Start(*slot, clip->Bytes(), state.VoiceTime(v.id), v.loop);
        if (!d.Sounding(*slot)) continue;  // a channel another voice has taken since is left alone
        if (!playing && !slot->paused) {
            mix.Pause(slot->channel);
            slot->paused = true;
        } else if (playing && slot->paused) {
            if (!d.paused) mix.Resume(slot->channel);
            slot->paused = false;
        }
        const int volume = static_cast<int>(std::lround(std::clamp(state.VoiceVolume(v.id), 0.0f, 1.0f) * MIX_MAX_VOLUME));
        if (volume != slot->volume) {
            mix.Volume(slot->channel, volume);
            slot->volume = volume;
        }
    }
}

}  // namespace Engine
