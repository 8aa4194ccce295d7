#pragma once
// The bytes of a file, read-only. Where the system can, the file is mapped
// rather than read, so only the pages that are looked at take memory (a
// font's tables and the outlines of the glyphs drawn, not the whole font);
// elsewhere it is read into memory whole.
#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Opens `path`, letting go of any file held before; false (and empty)
    // for a file that is missing, unreadable or empty.
    bool Open(const char* path);
    void Close();

    std::span<const unsigned char> Bytes() const { return {bytes, size}; }
    bool Empty() const { return size == 0; }

private:
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    bool mapped = false;
    std::vector<unsigned char> copy;  // where the file could not be mapped
};

}  // namespace Engine
