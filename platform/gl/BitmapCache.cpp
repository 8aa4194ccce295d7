#include "platform/gl/BitmapCache.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace {

constexpr char kMagic[8] = {'T', 'O', 'V', 'B', 'M', 'P', '0', '1'};
constexpr int kLargestSide = 4096;

// FNV-1a of 64 bits, taken eight bytes at a time (the files are megabytes;
// it is there to catch damage, not to resist it).
struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    // The result depends on how the bytes are split between calls, as words are counted from the
    // start of each call: eight bytes at once are one step, the same eight in two calls of four
    // are eight steps. Whoever checks a hash must split the data as its maker did.
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            value = (value ^ word) * 1099511628211ull;
        }
        for (; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void AddValue(const T& v) {
        Add(&v, sizeof v);
    }
};

// Writes values to a file and hashes what it wrote; once a write fails it
// stays failed.
class Writer {
public:
    explicit Writer(std::FILE* file) : out(file) {}
    template <class T>
    void Put(const T& v) {
        PutBytes(&v, sizeof v);
    }
    void PutBytes(const void* data, std::size_t size) {
        hash.Add(data, size);
        if (size > 0 && std::fwrite(data, size, 1, out) != 1) failed = true;
    }
    std::FILE* out;
    Hash hash;
    bool failed = false;
};

bool ReadInto(std::FILE* in, void* data, std::size_t size) { return size == 0 || std::fread(data, size, 1, in) == 1; }

// Straight from the file, past the stream's buffer, so that what is read is
// what the file holds now.
bool ReadAt(int fd, std::uint64_t offset, std::vector<std::uint8_t>& out) {
    for (std::size_t done = 0; done < out.size();) {
        const ssize_t got = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Reads values off a file, hashing what it read, up to a known length; once
// anything is short it stays failed.
class Reader {
public:
    Reader(std::FILE* file, std::uint64_t length) : in(file), left(length) {}
    template <class T>
    T Get() {
        T v{};
        GetBytes(&v, sizeof v);
        return v;
    }
    void GetBytes(void* data, std::size_t size) {
        if (failed || left < size || !ReadInto(in, data, size)) {
            failed = true;
            return;
        }
        left -= size;
        hash.Add(data, size);
    }
    // Reads past `size` bytes, hashing them into the file's hash and into
    // `own` alike, a piece at a time (pieces of whole words, so the hashes
    // equal those of the bytes taken at once).
    void Skip(std::size_t size, Hash& own) {
        if (failed || left < size) {
            failed = true;
            return;
        }
        char piece[16 * 1024];
        static_assert(sizeof piece % 8 == 0);
        while (size > 0 && !failed) {
            const std::size_t step = std::min(size, sizeof piece);
            if (!ReadInto(in, piece, step)) failed = true;
            hash.Add(piece, step);
            own.Add(piece, step);
            size -= step;
            left -= step;
        }
    }
    std::uint64_t Left() const { return left; }
    std::FILE* in;
    std::uint64_t left;
    Hash hash;
    bool failed = false;
};

bool Plausible(int side) { return side >= 0 && side <= kLargestSide; }

}  // namespace

BitmapCache::File BitmapCache::OpenFile(const std::filesystem::path& path, const char* mode) {
    return File(std::fopen(path.c_str(), mode));
}

bool BitmapCache::Open(const std::filesystem::path& path, std::uint64_t key) {
    file.reset();
    entries.clear();
    File in = OpenFile(path, "rbe");
    if (!in || ::fseeko(in.get(), 0, SEEK_END) != 0) return false;
    const off_t length = ::ftello(in.get());
    if (length < static_cast<off_t>(sizeof kMagic + 2 * sizeof(std::uint64_t)) || ::fseeko(in.get(), 0, SEEK_SET) != 0)
        return false;
    Reader reader(in.get(), static_cast<std::uint64_t>(length) - sizeof(std::uint64_t));
    char magic[sizeof kMagic] = {};
    reader.GetBytes(magic, sizeof magic);
    if (reader.failed || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || reader.Get<std::uint64_t>() != key)
        return false;
    std::map<std::string, Entry, std::less<>> found;
    const auto count = reader.Get<std::uint32_t>();
    for (std::uint32_t i = 0; i < count && !reader.failed; ++i) {
        std::string name(reader.Get<std::uint16_t>(), '\0');
        if (name.size() > reader.Left()) return false;
        reader.GetBytes(name.data(), name.size());
        Entry entry;
        entry.width = reader.Get<std::int32_t>();
        entry.height = reader.Get<std::int32_t>();
        entry.offsetX = reader.Get<std::int32_t>();
        entry.offsetY = reader.Get<std::int32_t>();
        entry.size = reader.Get<std::uint32_t>();
        if (reader.failed || entry.size > reader.Left() || !Plausible(entry.width) || !Plausible(entry.height))
            return false;
        entry.offset = static_cast<std::uint64_t>(::ftello(in.get()));
        Hash pixels;
        reader.Skip(entry.size, pixels);
        entry.hash = pixels.value;
        found.emplace(std::move(name), entry);
    }
    const std::uint64_t computed = reader.hash.value;
    std::uint64_t checksum = 0;
    const bool atEnd = !reader.failed && reader.Left() == 0;
    if (!atEnd || !ReadInto(in.get(), &checksum, sizeof checksum) || checksum != computed || found.size() != count)
        return false;
    file = std::move(in);
    entries = std::move(found);
    return true;
}

bool BitmapCache::Read(std::string_view name, Bitmap& out) {
    const auto it = entries.find(name);
    if (it == entries.end()) return false;
    const Entry& entry = it->second;
    // Read through a buffer kept from one read to the next, and copied into
    // the caller's pixels only once checked: reading glyph after glyph into
    // one bitmap allocates nothing once both have held the largest.
    readBuffer.resize(entry.size);
    if (!file || !ReadAt(::fileno(file.get()), entry.offset, readBuffer)) return false;
    Hash hash;
    hash.Add(readBuffer.data(), readBuffer.size());
    if (hash.value != entry.hash) return false;
    out.width = entry.width;
    out.height = entry.height;
    out.offsetX = entry.offsetX;
    out.offsetY = entry.offsetY;
    out.pixels.assign(readBuffer.begin(), readBuffer.end());
    return true;
}

// All or nothing: one bitmap that cannot be read gives an empty map, not a partial one.
BitmapCache::Bitmaps BitmapCache::Load(const std::filesystem::path& path, std::uint64_t key) {
    BitmapCache cache;
    if (!cache.Open(path, key)) return {};
    Bitmaps bitmaps;
    for (const auto& [name, entry] : cache.entries) {
        Bitmap bitmap;
        if (!cache.Read(name, bitmap)) return {};
        bitmaps.emplace(name, std::move(bitmap));
    }
    return bitmaps;
}

bool BitmapCache::Save(const std::filesystem::path& file, std::uint64_t key, const Bitmaps& bitmaps) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // The store's one temporary name, so that a run ended mid-write leaves at
    // most one stray file; two runs writing it at once could mix their bytes,
    // which the checksum then rejects. (Written a value at a time rather than
    // through AtomicFile::Write, which would want the whole file in memory.)
    const std::filesystem::path temporary = AtomicFile::TempPathFor(file);
    bool written = false;
    if (File out = OpenFile(temporary, "wbe")) {
        Writer writer(out.get());
        writer.PutBytes(kMagic, sizeof kMagic);
        writer.Put(key);
        writer.Put(static_cast<std::uint32_t>(bitmaps.size()));
        for (const auto& [name, bitmap] : bitmaps) {
            writer.Put(static_cast<std::uint16_t>(name.size()));
            writer.PutBytes(name.data(), name.size());
            writer.Put(static_cast<std::int32_t>(bitmap.width));
            writer.Put(static_cast<std::int32_t>(bitmap.height));
            writer.Put(static_cast<std::int32_t>(bitmap.offsetX));
            writer.Put(static_cast<std::int32_t>(bitmap.offsetY));
            writer.Put(static_cast<std::uint32_t>(bitmap.pixels.size()));
            writer.PutBytes(bitmap.pixels.data(), bitmap.pixels.size());
        }
        const std::uint64_t checksum = writer.hash.value;
        writer.PutBytes(&checksum, sizeof checksum);
        written = !writer.failed && std::fclose(out.release()) == 0;
    }
    if (written) {
        std::filesystem::rename(temporary, file, error);
        if (!error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

std::uint64_t BitmapCache::KeyOf(std::string_view recipe, std::initializer_list<std::filesystem::path> inputs) {
    Hash hash;
    hash.Add(recipe.data(), recipe.size());
    for (const std::filesystem::path& input : inputs) {
        const std::string name = input.string();
        hash.Add(name.data(), name.size() + 1);
        std::error_code error;
        const auto size = std::filesystem::file_size(input, error);
        hash.AddValue(error ? std::uintmax_t(-1) : size);
    }
    return hash.value;
}

}  // namespace Engine
