/*
 * Replaces and reads whole files through POSIX calls, reporting failures as text that names the
 * path and the system error. Both kinds of write run through Replace, which fills a temporary
 * file, renames it over the target and then calls the hook; they differ only in whether the file
 * and its folder are flushed on the way. Settle does that flushing later for a file already in
 * place. The hook is the one piece of state kept between calls.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {

namespace {

AtomicFile::DurabilityHook durabilityHook = nullptr;

// Closes the descriptor it owns, unless Close() already did.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // The descriptor is forgotten even when closing fails, so the destructor can't close a number
    // that may since have been given to another file.
    bool Close() {
        int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The error number comes by value, so it is taken before the string work here can change errno.
// The result is false in every case, which lets callers report and return in one statement.
bool Fail(std::string* error, std::string_view what, const std::filesystem::path& file, int errorNumber) {
    if (error)
        *error = std::string(what) + " " + file.string() + ": " +
                 std::error_code(errorNumber, std::generic_category()).message();
    return false;
}

// A write may take only part of the content: if 4 of 10 bytes go out, the next round starts at the
// fifth. Empty content makes no call and succeeds.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int FsyncRetrying(int fd) {
    int result;
    do result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result;
}

// Makes a rename inside `folder` durable.
bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
    FileDescriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) return Fail(error, "Cannot open folder", folder, errno);
    if (FsyncRetrying(dir.Get()) != 0) return Fail(error, "Cannot sync folder", folder, errno);
    return true;
}

// "data/a.json" gives "data"; a bare "a.json" has no parent, and an empty path could not be opened
// for the sync, so "." stands in.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

enum class Sync { Now, Later };

// Temp file beside the target, then one rename over it; with Sync::Now each
// step reaches the disk before the next.
bool Replace(const std::filesystem::path& file, std::string_view content, Sync sync, std::string* error) {
    const std::filesystem::path temp = AtomicFile::TempPathFor(file);
    {
        FileDescriptor out(OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!out.IsOpen()) return Fail(error, "Cannot create", temp, errno);
        // The order matters: flushing needs the descriptor still open, and closing is checked
        // because some file systems report a failed write only then. The first failure skips the
        // rest, so errno belongs to it.
        if (!WriteAll(out.Get(), content) || (sync == Sync::Now && FsyncRetrying(out.Get()) != 0) || !out.Close()) {
            // Saved first, since unlink may overwrite errno.
            int errorNumber = errno;
            ::unlink(temp.c_str());
            return Fail(error, "Cannot write", temp, errorNumber);
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int errorNumber = errno;
        ::unlink(temp.c_str());
        return Fail(error, "Cannot replace", file, errorNumber);
    }
    if (sync == Sync::Now && !SyncFolder(FolderOf(file), error)) return false;
    AtomicFile::MadeChanges();
    return true;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    // Appends to the name itself, where / would add a path component. Staying in the target's
    // folder keeps the rename within one file system.
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view content, std::string* error) {
    return Replace(file, content, Sync::Now, error);
}

bool AtomicFile::WriteUnsettled(const std::filesystem::path& file, std::string_view content, std::string* error) {
    return Replace(file, content, Sync::Later, error);
}

bool AtomicFile::Settle(const std::filesystem::path& file, std::string* error) {
    FileDescriptor in(OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.IsOpen()) return Fail(error, "Cannot open", file, errno);
    // fsync flushes the file's data whichever descriptor wrote it, so one opened for reading is
    // enough.
    if (FsyncRetrying(in.Get()) != 0) return Fail(error, "Cannot sync", file, errno);
    return SyncFolder(FolderOf(file), error);
}

void AtomicFile::SetDurabilityHook(DurabilityHook hook) { durabilityHook = hook; }

void AtomicFile::MadeChanges() {
    if (durabilityHook) durabilityHook();
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::string* error) {
    FileDescriptor in(OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.IsOpen()) {
        Fail(error, "Cannot open", file, errno);
        return std::nullopt;
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(error, "Cannot read", file, errno);
            return std::nullopt;
        }
        // Only zero means the end; a short read just goes round again. An empty file therefore
        // gives an empty string, distinct from the nullopt of a failure.
        if (got == 0) return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace Engine
