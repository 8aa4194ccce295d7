#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace {

// A new marker's flush runs on a thread of its own; a build without threads
// (a browser's, whose files reach lasting storage by other means) runs it
// when the folder is asked to settle or ends.
#ifdef TOVARA_NO_THREADS
constexpr std::launch kBesideTheGame = std::launch::deferred;
#else
constexpr std::launch kBesideTheGame = std::launch::async;
#endif

namespace fs = std::filesystem;

// Meant for people who open the file; the code here checks only that the marker exists, not what
// it says.
constexpr std::string_view markerText =
    "This folder holds the game's saved data. The game may delete everything in it.\n";

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && fs::path(user->pw_dir).is_absolute())
        return user->pw_dir;
    return {};
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

fs::path MarkerTemp(const fs::path& folder) { return AtomicFile::TempPathFor(folder / DataFolder::markerName); }

bool IsMarker(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(file, ec));
}

// The entries directly inside, the marker left out.
bool ListContents(const fs::path& folder, std::vector<fs::path>& entries, std::string* error) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != DataFolder::markerName) entries.push_back(it->path());
    if (ec) return Fail(error, "Cannot list " + folder.string() + ": " + ec.message());
    // Folders first, then files, each in name order.
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
        std::error_code ignored;
        const bool aFolder = fs::is_directory(fs::symlink_status(a, ignored));
        const bool bFolder = fs::is_directory(fs::symlink_status(b, ignored));
        return aFolder != bFolder ? aFolder : a < b;
    });
    return true;
}

}  // namespace

fs::path DataFolder::DefaultPath(std::string_view gameName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / gameName;
    const fs::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / gameName;
}

DataFolder::DataFolder(fs::path folder, Purpose purpose) : path(std::move(folder)) {
    if (path.empty()) {
        error = "No data folder: HOME is unset or not an absolute path and the user database names no home "
                "folder (pass --data-dir DIR)";
        return;
    }
    std::error_code ec;
    if (purpose == Purpose::Clear) {
        const fs::file_status status = fs::status(path, ec);
        if (!fs::exists(status)) return;  // nothing there: nothing to clear
        if (!fs::is_directory(status)) {
            error = "Cannot use data folder " + path.string() + ": not a folder";
            return;
        }
        owned = IsMarker(path / markerName) || HoldsOnlyLeftovers();
        return;
    }
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        error = "Cannot use data folder " + path.string() + ": " + (ec ? ec.message() : "not a folder");
        return;
    }
    if (IsMarker(path / markerName)) {
        owned = true;
        RemoveLeftovers();
        return;
    }
    if (!HoldsOnlyLeftovers()) return;  // someone else's things, or a marker that is not a file: use, never clear
    RemoveLeftovers();
    std::string writeError;
    owned = AtomicFile::WriteUnsettled(path / markerName, markerText, &writeError);
    if (!owned) {
        error = writeError;
        return;
    }
    markerSettled = std::async(kBesideTheGame, [marker = path / markerName] { return AtomicFile::Settle(marker); });
}

DataFolder::~DataFolder() { SettleMarker(); }

bool DataFolder::SettleMarker() {
    if (markerSettled.valid()) markerOnDisk = markerSettled.get();
    return markerOnDisk;
}

// Whether nothing is inside but what a first start cut short may leave: the
// marker's temporary file.
bool DataFolder::HoldsOnlyLeftovers() const {
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        if (it->path() != MarkerTemp(path)) return false;
    return !ec;
}

fs::path DataFolder::Bin() const { return path / (std::string(markerName) + ".deleting"); }

// What a cut-short marker write or deletion left behind.
void DataFolder::RemoveLeftovers() const {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(MarkerTemp(path), ec))) fs::remove(MarkerTemp(path), ec);
    if (fs::is_directory(fs::symlink_status(Bin(), ec))) fs::remove_all(Bin(), ec);
}

const fs::path& DataFolder::Path() const { return path; }

bool DataFolder::IsOwned() const { return owned; }

bool DataFolder::DeleteContents(std::string* error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return true;
    if (!owned)
        return Fail(error, "Refusing to delete the contents of " + path.string() + ": it has no " +
                               std::string(markerName) + " marker, so it may not be the game's own folder");
    std::vector<fs::path> entries;
    if (!ListContents(path, entries, error)) return false;
    if (entries.empty()) return true;

    // Everything goes into one folder first: a rename inside the folder either
    // happens or not, so a failure here leaves the folder as it was.
    const fs::path bin = Bin();
    fs::remove_all(bin, ec);
    if (!fs::create_directory(bin, ec) || ec)
        return Fail(error, "Cannot delete the contents of " + path.string() + ": cannot create " + bin.string() + ": " +
                               (ec ? ec.message() : "it is in the way"));
    std::vector<std::pair<fs::path, fs::path>> moved;
    for (const fs::path& entry : entries) {
        if (entry == bin) continue;
        fs::path binned = bin / entry.filename();
        fs::rename(entry, binned, ec);
        if (ec) {
            std::string message = "Cannot delete " + entry.string() + ": " + ec.message();
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::rename(it->second, it->first, ec);
            fs::remove(bin, ec);
            return Fail(error, message + "; nothing was deleted");
        }
        moved.emplace_back(entry, std::move(binned));
    }
    fs::remove_all(bin, ec);  // removes links inside as links
    if (ec) return Fail(error, "Cannot delete " + bin.string() + ": " + ec.message());
    AtomicFile::MadeChanges();
    return true;
}

}  // namespace Engine
