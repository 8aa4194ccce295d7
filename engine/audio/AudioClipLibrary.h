#pragma once
// The clips of one World by name, registered by the game code that makes them.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

class World;

class AudioClipLibrary : public WorldSystem {
public:
    explicit AudioClipLibrary(World& world);

    void OnPhase(FramePhase, float) override {}

    // Keeps the clip under its name, replacing an earlier clip of that name
    // (whoever holds the earlier one keeps it), and returns it.
    std::shared_ptr<const AudioClip> Add(AudioClip clip);
    std::shared_ptr<const AudioClip> Add(std::shared_ptr<const AudioClip> clip);
    // The clip of that name, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;

    const std::vector<std::shared_ptr<const AudioClip>>& All() const { return clips; }

private:
    std::vector<std::shared_ptr<const AudioClip>> clips;
};

}  // namespace Engine
