#include "platform/gl/BitmapCache.h"

#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>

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

class Writer {
public:
    template <class T>
    void Put(const T& v) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), bytes, bytes + sizeof v);
    }
    void PutBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    }
    std::vector<std::uint8_t> out;
};

// Reads fixed-size values off a buffer; once anything is out of bounds it stays failed.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}
    template <class T>
    T Get() {
        T v{};
        if (static_cast<std::size_t>(end - at) < sizeof v) {
            failed = true;
            return v;
        }
        std::memcpy(&v, at, sizeof v);
        at += sizeof v;
        return v;
    }
    const std::uint8_t* Take(std::size_t size) {
        if (failed || static_cast<std::size_t>(end - at) < size) {
            failed = true;
            return nullptr;
        }
        const std::uint8_t* start = at;
        at += size;
        return start;
    }
    bool AtEnd() const { return at == end; }
    bool failed = false;

private:
    const std::uint8_t* at;
    const std::uint8_t* end;
};

bool Plausible(int side) { return side >= 0 && side <= kLargestSide; }

}  // namespace

BitmapCache::Bitmaps BitmapCache::Load(const std::filesystem::path& file, std::uint64_t key) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff length = in.tellg();
    if (length <= 0) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return {};
    if (bytes.size() < sizeof kMagic + 2 * sizeof(std::uint64_t)) return {};
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    Hash hash;
    hash.Add(bytes.data(), body);
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + body, sizeof checksum);
    if (checksum != hash.value || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return {};

    Reader reader(bytes.data() + sizeof kMagic, body - sizeof kMagic);
    if (reader.Get<std::uint64_t>() != key) return {};
    Bitmaps bitmaps;
    const auto count = reader.Get<std::uint32_t>();
    for (std::uint32_t i = 0; i < count && !reader.failed; ++i) {
        const auto nameSize = reader.Get<std::uint16_t>();
        const std::uint8_t* name = reader.Take(nameSize);
        Bitmap bitmap;
        bitmap.width = reader.Get<std::int32_t>();
        bitmap.height = reader.Get<std::int32_t>();
        bitmap.offsetX = reader.Get<std::int32_t>();
        bitmap.offsetY = reader.Get<std::int32_t>();
        const auto size = reader.Get<std::uint32_t>();
        const std::uint8_t* pixels = reader.Take(size);
        if (reader.failed || !Plausible(bitmap.width) || !Plausible(bitmap.height)) return {};
        bitmap.pixels.assign(pixels, pixels + size);
        bitmaps.emplace(std::string(reinterpret_cast<const char*>(name), nameSize), std::move(bitmap));
    }
    if (reader.failed || !reader.AtEnd() || bitmaps.size() != count) return {};
    return bitmaps;
}

bool BitmapCache::Save(const std::filesystem::path& file, std::uint64_t key, const Bitmaps& bitmaps) {
    Writer writer;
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
    Hash hash;
    hash.Add(writer.out.data(), writer.out.size());
    writer.Put(hash.value);

    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Another run may write the same file at the same time: each its own temporary.
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(writer.out.data()), static_cast<std::streamsize>(writer.out.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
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
