#include "platform/gl/BitmapCache.h"

#include <cstring>
#include <fstream>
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

// Writes values to a file and hashes what it wrote.
class Writer {
public:
    explicit Writer(std::ofstream& file) : out(file) {}
    template <class T>
    void Put(const T& v) {
        PutBytes(&v, sizeof v);
    }
    void PutBytes(const void* data, std::size_t size) {
        hash.Add(data, size);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::ofstream& out;
    Hash hash;
};

// Reads values off a file, hashing what it read, up to a known length; once
// anything is short it stays failed.
class Reader {
public:
    Reader(std::ifstream& file, std::uint64_t length) : in(file), left(length) {}
    template <class T>
    T Get() {
        T v{};
        GetBytes(&v, sizeof v);
        return v;
    }
    void GetBytes(void* data, std::size_t size) {
        if (failed || left < size || !in.read(static_cast<char*>(data), static_cast<std::streamsize>(size))) {
            failed = true;
            return;
        }
        left -= size;
        hash.Add(data, size);
    }
    std::uint64_t Left() const { return left; }
    std::ifstream& in;
    std::uint64_t left;
    Hash hash;
    bool failed = false;
};

bool Plausible(int side) { return side >= 0 && side <= kLargestSide; }

}  // namespace

BitmapCache::Bitmaps BitmapCache::Load(const std::filesystem::path& file, std::uint64_t key) {
    // Read straight into the bitmaps: a copy of the whole file would double
    // the memory the cache takes while it loads.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff length = in.tellg();
    if (length < static_cast<std::streamoff>(sizeof kMagic + 2 * sizeof(std::uint64_t))) return {};
    in.seekg(0);
    Reader reader(in, static_cast<std::uint64_t>(length) - sizeof(std::uint64_t));
    char magic[sizeof kMagic] = {};
    reader.GetBytes(magic, sizeof magic);
    if (reader.failed || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || reader.Get<std::uint64_t>() != key) return {};
    Bitmaps bitmaps;
    const auto count = reader.Get<std::uint32_t>();
    for (std::uint32_t i = 0; i < count && !reader.failed; ++i) {
        std::string name(reader.Get<std::uint16_t>(), '\0');
        if (name.size() > reader.Left()) return {};
        reader.GetBytes(name.data(), name.size());
        Bitmap bitmap;
        bitmap.width = reader.Get<std::int32_t>();
        bitmap.height = reader.Get<std::int32_t>();
        bitmap.offsetX = reader.Get<std::int32_t>();
        bitmap.offsetY = reader.Get<std::int32_t>();
        const auto size = reader.Get<std::uint32_t>();
        if (reader.failed || size > reader.Left() || !Plausible(bitmap.width) || !Plausible(bitmap.height)) return {};
        bitmap.pixels.resize(size);
        reader.GetBytes(bitmap.pixels.data(), size);
        bitmaps.emplace(std::move(name), std::move(bitmap));
    }
    const std::uint64_t computed = reader.hash.value;
    std::uint64_t checksum = 0;
    const bool atEnd = !reader.failed && reader.Left() == 0;
    if (!atEnd || !in.read(reinterpret_cast<char*>(&checksum), sizeof checksum) || checksum != computed ||
        bitmaps.size() != count)
        return {};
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
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Writer writer(out);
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
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        written = static_cast<bool>(out.flush());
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
        const auto written = std::filesystem::last_write_time(input, error);
        hash.AddValue(error ? std::int64_t(-1) : static_cast<std::int64_t>(written.time_since_epoch().count()));
    }
    return hash.value;
}

}  // namespace Engine
