#pragma once
// The game's persistent data folder. The game only ever clears a folder that is
// its own: one it created, or found empty, gets a marker file; a folder that
// already held other things when first used is used but never cleared.
//
// The marker is written atomically, so a kill while writing it leaves at most
// its temporary file, which does not count against the folder being empty.
// Only a regular file counts as the marker: a link or a folder of that name
// does not.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class DataFolder {
public:
    static constexpr std::string_view markerName = ".tovara-data";

    // What the folder is opened for. Play creates and marks it where it may;
    // Clear changes nothing, so that a folder found not to be the game's own
    // is left exactly as it was.
    enum class Purpose { Play, Clear };

    // $XDG_DATA_HOME/<game> when XDG_DATA_HOME is set and absolute, else
    // <home>/.local/share/<game>. The home folder is $HOME when that is an
    // absolute path, else the one the user database names; empty when neither
    // is absolute, so that saved data never lands in the current folder.
    static std::filesystem::path DefaultPath(std::string_view gameName);

    // For Play: uses (and creates, with parents, if missing) the folder. A
    // folder created here, or found empty, gets the marker file that makes it
    // the game's own. An existing non-empty folder without marker is used but
    // not owned. For Clear: only looks.
    explicit DataFolder(std::filesystem::path path, Purpose purpose = Purpose::Play);

    const std::filesystem::path& Path() const;
    bool IsOwned() const;
    // Empty when the folder exists and can be used; else what went wrong.
    const std::string& Error() const { return error; }

    // Deletes every folder directly inside (with contents), then every file
    // directly inside, keeping the marker. Refuses (false, *error says why) when
    // the folder is not owned, changing nothing. Never follows a symbolic link:
    // a link inside is removed as a link, its target untouched. Everything is
    // first moved into one folder of its own, so that a failure on the way
    // puts it all back; a folder that is missing has nothing to delete.
    bool DeleteContents(std::string* error);

private:
    bool HoldsOnlyLeftovers() const;
    void RemoveLeftovers() const;
    std::filesystem::path Bin() const;  // where DeleteContents gathers what it deletes

    std::filesystem::path path;
    bool owned = false;
    std::string error;
};

}  // namespace Engine
