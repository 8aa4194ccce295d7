// The file that keeps made glyphs and pictures between runs, and the bakery
// that reads it or makes them again: a stale or damaged file is never
// trusted, and is written again whole.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/BitmapBakery.h"
#include "platform/gl/BitmapCache.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Bitmap;
using Engine::BitmapBakery;
using Engine::BitmapCache;

constexpr std::uint64_t kKey = 0x1234abcd5678ef90ull;

// Each test gets its own temporary folder, so a file saved by one test can't be seen by another.
class BitmapCacheTest : public testing::Test {
protected:
    // The cache folder does not exist yet: Save has to make the missing parents itself.
    void SetUp() override { file = folder / "cache" / "made.bin"; }

    // A file that can't be opened gives an empty vector, not a failure.
    std::vector<std::uint8_t> Bytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Overwrites the file where it stands, without making its folder, so a Save must have come
    // first.
    void Write(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    TestSupport::TemporaryFolder temporary{"bitmaps"};
    // Has to be declared after temporary, because members are initialised in order of declaration
    // and this one is built from it.
    const fs::path folder = temporary / "bitmaps";  // made by what a test runs, or by the test
    fs::path file;
};

// A bitmap that tells which name it was made for, and how often makers ran.
std::atomic<int> made{0};
// The name must not be empty, since its first character is read for offsetY.
bool MakeFromName(std::string_view name, Bitmap& out) {
    // Counted before the blank check, so a name with nothing to draw counts as made too.
    ++made;
    if (name == "blank") return false;
    out.width = static_cast<int>(name.size());
    out.height = 2;
    out.offsetX = -3;
    out.offsetY = static_cast<int>(name[0]);
    // Two rows of the name's characters, the second raised by one: "coin" gives c o i n, then d p
    // j o, at a width of 4.
    for (int row = 0; row < out.height; ++row)
        for (char c : name) out.pixels.push_back(static_cast<std::uint8_t>(c + row));
    return true;
}

// The maker's result is ignored, so "blank" is entered as a default Bitmap. Each call also raises
// made, which is why tests that count set it to 0 afterwards.
BitmapCache::Bitmaps Expected(const std::vector<std::string>& names) {
    BitmapCache::Bitmaps expected;
    for (const std::string& name : names) {
        Bitmap bitmap;
        MakeFromName(name, bitmap);
        expected.emplace(name, bitmap);
    }
    return expected;
}

// EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value; after a
// failure the caller compares whatever bitmap holds.
Bitmap Found(BitmapBakery& bakery, std::string_view name) {
    Bitmap bitmap;
    EXPECT_TRUE(bakery.Find(name, bitmap)) << name;
    return bitmap;
}

TEST_F(BitmapCacheTest, WhatIsSavedIsLoadedBackWithItsKeyOnly) {
    const BitmapCache::Bitmaps bitmaps = Expected({"a", "glyph:65", "coin", "blank"});
    ASSERT_TRUE(BitmapCache::Save(file, kKey, bitmaps));
    EXPECT_EQ(BitmapCache::Load(file, kKey), bitmaps);
    EXPECT_TRUE(BitmapCache::Load(file, kKey + 1).empty()) << "a file of another key is stale";
    EXPECT_TRUE(BitmapCache::Load(folder / "missing.bin", kKey).empty());
    // Nothing but the file itself is left in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// The opened cache holds its file for the whole run; a program the game
// starts (the web address opener) must not be handed it.
TEST_F(BitmapCacheTest, TheFileAnOpenedCacheHoldsIsClosedOnExec) {
    ASSERT_TRUE(BitmapCache::Save(file, kKey, Expected({"a"})));
    BitmapCache cache;
    ASSERT_TRUE(cache.Open(file, kKey));
    int held = 0;
    // Linux lists the process's open descriptors here as links to what they refer to.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // The links name resolved paths, hence canonical on the other side. The error code keeps
        // an entry that can't be read from throwing; it simply doesn't match.
        if (fs::read_symlink(entry.path(), ec) != fs::canonical(file)) continue;
        ++held;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;
    }
    // Without this count the test would pass when no descriptor matched and the flag was never
    // checked.
    EXPECT_EQ(held, 1);
}

TEST_F(BitmapCacheTest, ADamagedFileIsNotTrusted) {
    ASSERT_TRUE(BitmapCache::Save(file, kKey, Expected({"first", "second"})));
    const std::vector<std::uint8_t> good = Bytes();
    const struct {
        const char* damage;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"cut short", [](auto& b) { b.resize(b.size() / 2); }},
        {"last byte lost", [](auto& b) { b.pop_back(); }},
        {"a pixel changed", [](auto& b) { b[b.size() - 12] ^= 0x40; }},
        {"the header changed", [](auto& b) { b[0] = 'X'; }},
        {"garbage after it", [](auto& b) { b.insert(b.end(), {1, 2, 3}); }},
        {"all zero", [](auto& b) { std::fill(b.begin(), b.end(), 0); }},
    };
    for (const auto& c : cases) {
        // Damage goes into a fresh copy, so the cases don't add up.
        std::vector<std::uint8_t> bytes = good;
        c.apply(bytes);
        Write(bytes);
        // Load is all or nothing: one changed pixel in "second" loses "first" as well, whereas
        // Read on an opened cache refuses only the bitmap that was hit.
        EXPECT_TRUE(BitmapCache::Load(file, kKey).empty()) << c.damage;
    }
}

TEST_F(BitmapCacheTest, AnOpenedFileReadsEachBitmapWhenAskedAndNoticesLaterDamage) {
    const BitmapCache::Bitmaps bitmaps = Expected({"first", "second", "blank"});
    ASSERT_TRUE(BitmapCache::Save(file, kKey, bitmaps));
    BitmapCache cache;
    ASSERT_TRUE(cache.Open(file, kKey));
    EXPECT_EQ(cache.Count(), bitmaps.size());
    Bitmap read;
    EXPECT_FALSE(cache.Read("third", read));
    // A newer file put in its place by the usual rename leaves the opened one as it was.
    ASSERT_TRUE(BitmapCache::Save(file, kKey, Expected({"other"})));
    // The path now leads to a file holding only "other", so these bitmaps can come only from the
    // file opened earlier.
    for (const auto& [name, bitmap] : bitmaps) {
        ASSERT_TRUE(cache.Read(name, read)) << name;
        EXPECT_EQ(read, bitmap) << name;
    }
    // Bytes changed in place under it: the bitmap they hit is refused, the others still read.
    ASSERT_TRUE(BitmapCache::Save(file, kKey, bitmaps));
    // The cache still holds the replaced file, so it must be opened again before damage to the new
    // one can reach it.
    ASSERT_TRUE(cache.Open(file, kKey));
    std::vector<std::uint8_t> bytes = Bytes();
    // "second" is 6 wide and 2 high, one byte a pixel, so its pixels take 12 bytes.
    bytes[bytes.size() - 12] ^= 0x40;  // a pixel of the last bitmap, "second"
    // Opening for both reading and writing keeps the file and its length and changes bytes in
    // place; a Save would put a new file there, which the opened cache would not see.
    std::fstream(file, std::ios::binary | std::ios::in | std::ios::out)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Starts out as another bitmap, so that a refused read writing anything into it would show.
    Bitmap kept = bitmaps.at("first");
    EXPECT_FALSE(cache.Read("second", kept));
    EXPECT_EQ(kept, bitmaps.at("first")) << "a refused read leaves its output alone";
    ASSERT_TRUE(cache.Read("first", read));
    EXPECT_EQ(read, bitmaps.at("first"));
}

TEST_F(BitmapCacheTest, KeysFollowTheRecipeAndTheInputFiles) {
    fs::create_directories(folder);
    const fs::path input = folder / "font.ttf";
    std::ofstream(input) << "one";
    const std::uint64_t key = BitmapCache::KeyOf("glyphs 1", {input});
    EXPECT_EQ(BitmapCache::KeyOf("glyphs 1", {input}), key);
    EXPECT_NE(BitmapCache::KeyOf("glyphs 2", {input}), key);
    // Six bytes replace three, so the file differs in size as well as in content. The temporary
    // stream closes at the end of the statement, before the key is taken.
    std::ofstream(input) << "longer";
    EXPECT_NE(BitmapCache::KeyOf("glyphs 1", {input}), key);
}

TEST_F(BitmapCacheTest, TheBakeryMakesWhatTheFileLacksAndWritesItWhole) {
    const std::vector<std::string> names = {"a", "bb", "blank", "ccc", "dddd", "eeeee"};
    BitmapCache::Bitmaps expected = Expected(names);
    expected["blank"] = Bitmap{};  // known to have nothing to draw
    const struct {
        const char* before;
        std::function<void()> prepare;
    } cases[] = {
        {"no file", [] {}},
        {"a damaged file", [&] {
             BitmapCache::Save(file, kKey, expected);
             std::vector<std::uint8_t> bytes = Bytes();
             bytes[bytes.size() / 2] ^= 1;
             Write(bytes);
         }},
        {"a stale file", [&] { BitmapCache::Save(file, kKey + 1, expected); }},
        {"a file lacking a name", [&] {
             // This file is whole and has the right key, yet lacking one name is enough for the
             // bakery to make all of them again.
             BitmapCache::Bitmaps fewer = expected;
             fewer.erase("ccc");
             BitmapCache::Save(file, kKey, fewer);
         }},
    };
    for (const auto& c : cases) {
        // Removes what the previous case saved, so that "no file" and the others start from what
        // they prepare.
        fs::remove_all(folder);
        c.prepare();
        made = 0;
        {
            // The inner scope ends the bakery before the file is loaded and a second one opens it.
            BitmapBakery bakery(names, &MakeFromName, file, kKey);
            bakery.Start(3);
            EXPECT_EQ(Found(bakery, "dddd"), expected["dddd"]) << c.before;
            Bitmap blank;
            EXPECT_TRUE(bakery.Find("blank", blank)) << c.before;
            EXPECT_EQ(blank.width, 0) << c.before;
            EXPECT_FALSE(bakery.Find("not baked", blank)) << c.before;
            EXPECT_FALSE(bakery.FromCache()) << c.before;
            // All six names, "blank" included, even where the file lacked only "ccc".
            EXPECT_EQ(made, static_cast<int>(names.size())) << c.before;
            bakery.AllowSaving();
            // Once saved, what was made is let go of and read back from the file.
            EXPECT_EQ(bakery.HeldCount(), 0u) << c.before;
            for (const auto& [name, bitmap] : expected) EXPECT_EQ(Found(bakery, name), bitmap) << c.before << " " << name;
        }
        EXPECT_EQ(BitmapCache::Load(file, kKey), expected) << c.before;

        // The next run takes them all from the file.
        made = 0;
        BitmapBakery again(names, &MakeFromName, file, kKey);
        again.Start(2);
        EXPECT_EQ(Found(again, "eeeee"), expected["eeeee"]) << c.before;
        EXPECT_TRUE(again.FromCache()) << c.before;
        EXPECT_EQ(again.HeldCount(), 0u) << c.before;
        // Zero also shows that "blank" is remembered in the file as an empty bitmap and not tried
        // again.
        EXPECT_EQ(made, 0) << c.before;
    }
}

TEST_F(BitmapCacheTest, NothingIsWrittenUntilSavingIsAllowed) {
    {
        BitmapBakery bakery({"a", "bb"}, &MakeFromName, file, kKey);
        bakery.Start(1);
        EXPECT_EQ(Found(bakery, "a"), Expected({"a"})["a"]);
        EXPECT_EQ(bakery.HeldCount(), 2u) << "kept in memory while there is nowhere to save them";
    }
    // Checked after the bakery is gone, so its destructor must not save either.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(BitmapCacheTest, WhatTheMakerLoadedIsLetGoOfOnceTheWorkIsDone) {
    // The uncached round goes first and never allows saving, so it leaves no file behind for the
    // other.
    for (bool cached : {false, true}) {
        if (cached) {
            ASSERT_TRUE(BitmapCache::Save(file, kKey, Expected({"a", "bb"})));
        }
        auto loaded = std::make_shared<int>(0);  // stands for a font the maker reads
        const std::weak_ptr<int> watch = loaded;
        // Moving the pointer in leaves the maker as its only owner, so watch expires exactly when
        // the bakery drops the maker.
        BitmapBakery bakery({"a", "bb"}, [state = std::move(loaded)](std::string_view name, Bitmap& out) {
            ++*state;
            return MakeFromName(name, out);
        }, file, kKey);
        EXPECT_FALSE(watch.expired()) << "kept until the work starts";
        bakery.Start(2);
        EXPECT_EQ(Found(bakery, "bb"), Expected({"bb"})["bb"]) << cached;
        // The bakery is still alive here, so the maker was dropped before its destruction, also in
        // the cached round.
        EXPECT_TRUE(watch.expired()) << cached;
    }
}

}  // namespace
