/*
 * Open prefers a mapping and reads the file into `copy` only where mmap fails or doesn't exist;
 * `mapped` records which it was, so that Close knows what to undo.
 */
#include "platform/gl/MappedFile.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TOVARA_CAN_MAP 1
#endif

namespace Engine {

namespace {

bool ReadWhole(const char* path, std::vector<unsigned char>& out) {
    std::FILE* file = std::fopen(path, "rbe");
    if (!file) return false;
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // A failed ftell gives -1, which ends like an empty file: nothing is read and the result is
    // false.
    out.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    const bool ok = length > 0 && std::fread(out.data(), 1, out.size(), file) == out.size();
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

}  // namespace

MappedFile::~MappedFile() { Close(); }

void MappedFile::Close() {
#ifdef TOVARA_CAN_MAP
    // Without a mapping, `bytes` points into `copy`, whose memory belongs to the vector.
    if (mapped) munmap(const_cast<unsigned char*>(bytes), size);
#endif
    bytes = nullptr;
    size = 0;
    mapped = false;
    copy = {};
}

bool MappedFile::Open(const char* path) {
    Close();
#ifdef TOVARA_CAN_MAP
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // open also accepts a directory, and mmap refuses a length of 0.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return false;
    }
    void* view = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping stays valid without the descriptor
    if (view != MAP_FAILED) {
        bytes = static_cast<const unsigned char*>(view);
        size = static_cast<std::size_t>(info.st_size);
        mapped = true;
        return true;
    }
#endif
    // Close has already reset the fields, so a failed read leaves the object empty.
    if (!ReadWhole(path, copy)) return false;
    bytes = copy.data();
    size = copy.size();
    return true;
}

}  // namespace Engine
