#pragma once
// The game's persistent data folder. The game only ever clears a folder that is
// its own: one it created, or found empty, gets a marker file; a folder that
// already held other things when first used is used but never cleared.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class DataFolder {
public:
    static constexpr std::string_view markerName = ".tovara-data";

    // $XDG_DATA_HOME/<game> when XDG_DATA_HOME is set and absolute, else
    // $HOME/.local/share/<game> (the home folder from the user database when HOME is unset).
    static std::filesystem::path DefaultPath(std::string_view gameName);

    // Uses (and creates, with parents, if missing) the folder. A folder created
    // here, or found empty, gets the marker file that makes it the game's own.
    // An existing non-empty folder without marker is used but not owned.
    explicit DataFolder(std::filesystem::path path);

    const std::filesystem::path& Path() const;
    bool IsOwned() const;
    // Empty when the folder exists and can be used; else what went wrong.
    const std::string& Error() const { return error; }

    // Deletes every folder directly inside (with contents), then every file
    // directly inside, keeping the marker. Refuses (false, *error says why) when
    // the folder is not owned. Never follows a symbolic link: a link inside is
    // removed as a link, its target untouched. Stops at the first file-system
    // error and reports it.
    bool DeleteContents(std::string* error);

private:
    std::filesystem::path path;
    bool owned = false;
    std::string error;
};

}  // namespace Engine
