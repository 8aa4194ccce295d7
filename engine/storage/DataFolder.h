#pragma once
// The game's persistent data folder. The game only ever clears a folder that is
// its own: one it created, or found empty, gets a marker file; a folder that
// already held other things when first used is used but never cleared.
//
// The marker is written atomically, so a kill while writing it leaves at most
// its temporary file, which does not count against the folder being empty.
// It is in place before anything else is written into the folder; waiting for
// the disk to hold it is left to a thread of its own (a first start would
// otherwise wait for two flushes before building its scene), which the
// folder's end waits for. Any later atomic write into the folder flushes the
// folder's entries, the marker's with them, so no file of the game's reaches
// the disk without it.
// Only a regular file counts as the marker: a link or a folder of that name
// does not.
#include <filesystem>
#include <future>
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
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    const std::filesystem::path& Path() const;
    bool IsOwned() const;
    // Empty when the folder exists and can be used; else what went wrong.
    const std::string& Error() const { return error; }
    // Waits until a marker written here is on the disk; true when it is (or
    // none was written), false when the disk refused it.
    bool SettleMarker();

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
    std::future<bool> markerSettled;  // a new marker's flush, under way
    bool markerOnDisk = true;
};

}  // namespace Engine
