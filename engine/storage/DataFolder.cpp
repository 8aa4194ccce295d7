/*
 * Finds and prepares the folder for saved data and clears it on request. The constructor settles
 * two separate questions: whether the folder can be used (error stays empty) and whether it may be
 * cleared (owned). DeleteContents relies on owned alone, and owned rests on the marker file being
 * there or having just been written.
 */
#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace {

// Meant for people who open the file; the code here checks only that the marker exists, not what
// it says.
constexpr std::string_view markerText =
    "This folder holds the game's saved data. The game may delete everything in it.\n";

std::filesystem::path HomeFolder() {
    // A HOME that is set but empty counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath(std::string_view gameName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / gameName;
    // Also reached when XDG_DATA_HOME is empty or relative. If no home is found either, the result
    // is relative: ".local/share/<game>".
    return HomeFolder() / ".local" / "share" / gameName;
}

DataFolder::DataFolder(std::filesystem::path folder) : path(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // When creation failed, the test stops at ec, so the message keeps that first error.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        error = "Cannot use data folder " + path.string() + ": " + (ec ? ec.message() : "not a folder");
        return;
    }
    const std::filesystem::path marker = path / markerName;
    if (std::filesystem::exists(std::filesystem::symlink_status(marker, ec))) {
        owned = true;
        return;
    }
    // Returns with error still empty: the folder stays usable, just not owned.
    if (!std::filesystem::is_empty(path, ec) || ec) return;  // someone else's things: use, never clear
    std::string writeError;
    // A marker that cannot be written also sets error, which makes Storage::Open turn the folder
    // down.
    owned = AtomicFile::Write(marker, markerText, &writeError);
    if (!owned) error = writeError;
}

const std::filesystem::path& DataFolder::Path() const { return path; }

bool DataFolder::IsOwned() const { return owned; }

bool DataFolder::DeleteContents(std::string* error) {
    if (!owned)
        return Fail(error, "Refusing to delete the contents of " + path.string() + ": it has no " +
                               std::string(markerName) + " marker, so it may not be the game's own folder");
    // The listing is finished before the first deletion, so the iterator does not walk a folder
    // that is changing. Sorting then makes the order, and the point where an error stops it,
    // repeatable.
    std::vector<std::filesystem::path> folders, files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        // symlink_status: a link to a folder is a link, removed as one.
        if (std::filesystem::is_directory(it->symlink_status(ec)))
            folders.push_back(it->path());
        else if (it->path().filename() != markerName)
            files.push_back(it->path());
    }
    if (ec) return Fail(error, "Cannot list " + path.string() + ": " + ec.message());
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());

    for (const auto& folder : folders)  // remove_all removes links inside as links
        if (std::filesystem::remove_all(folder, ec); ec)
            return Fail(error, "Cannot delete " + folder.string() + ": " + ec.message());
    for (const auto& file : files)
        if (std::filesystem::remove(file, ec); ec)
            return Fail(error, "Cannot delete " + file.string() + ": " + ec.message());
    return true;
}

}  // namespace Engine
