// The file that keeps made glyphs and pictures between runs, and the bakery
// that reads it or makes them again: a stale or damaged file is never
// trusted, and is written again whole.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gl/BitmapBakery.h"
#include "platform/gl/BitmapCache.h"

namespace {

namespace fs = std::filesystem;
using Engine::Bitmap;
using Engine::BitmapBakery;
using Engine::BitmapCache;

constexpr std::uint64_t kKey = 0x1234abcd5678ef90ull;

class BitmapCacheTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tovara-bitmaps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        file = folder / "cache" / "made.bin";
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<std::uint8_t> Bytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
    fs::path file;
};

// A bitmap that tells which name it was made for, and how often makers ran.
std::atomic<int> made{0};
bool MakeFromName(std::string_view name, Bitmap& out) {
    ++made;
    if (name == "blank") return false;
    out.width = static_cast<int>(name.size());
    out.height = 2;
    out.offsetX = -3;
    out.offsetY = static_cast<int>(name[0]);
    for (int row = 0; row < out.height; ++row)
        for (char c : name) out.pixels.push_back(static_cast<std::uint8_t>(c + row));
    return true;
}

BitmapCache::Bitmaps Expected(const std::vector<std::string>& names) {
    BitmapCache::Bitmaps expected;
    for (const std::string& name : names) {
        Bitmap bitmap;
        MakeFromName(name, bitmap);
        expected.emplace(name, bitmap);
    }
    return expected;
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
        std::vector<std::uint8_t> bytes = good;
        c.apply(bytes);
        Write(bytes);
        EXPECT_TRUE(BitmapCache::Load(file, kKey).empty()) << c.damage;
    }
}

TEST_F(BitmapCacheTest, KeysFollowTheRecipeAndTheInputFiles) {
    fs::create_directories(folder);
    const fs::path input = folder / "font.ttf";
    std::ofstream(input) << "one";
    const std::uint64_t key = BitmapCache::KeyOf("glyphs 1", {input});
    EXPECT_EQ(BitmapCache::KeyOf("glyphs 1", {input}), key);
    EXPECT_NE(BitmapCache::KeyOf("glyphs 2", {input}), key);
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
             BitmapCache::Bitmaps fewer = expected;
             fewer.erase("ccc");
             BitmapCache::Save(file, kKey, fewer);
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        c.prepare();
        made = 0;
        {
            BitmapBakery bakery(names, &MakeFromName, file, kKey);
            bakery.Start(3);
            EXPECT_EQ(*bakery.Find("dddd"), expected["dddd"]) << c.before;
            EXPECT_EQ(bakery.Find("blank")->width, 0) << c.before;
            EXPECT_EQ(bakery.Find("not baked"), nullptr) << c.before;
            EXPECT_FALSE(bakery.FromCache()) << c.before;
            EXPECT_EQ(made, static_cast<int>(names.size())) << c.before;
            bakery.AllowSaving();
        }
        EXPECT_EQ(BitmapCache::Load(file, kKey), expected) << c.before;

        // The next run takes them all from the file.
        made = 0;
        BitmapBakery again(names, &MakeFromName, file, kKey);
        again.Start(2);
        EXPECT_EQ(*again.Find("eeeee"), expected["eeeee"]) << c.before;
        EXPECT_TRUE(again.FromCache()) << c.before;
        EXPECT_EQ(made, 0) << c.before;
    }
}

TEST_F(BitmapCacheTest, NothingIsWrittenUntilSavingIsAllowed) {
    {
        BitmapBakery bakery({"a", "bb"}, &MakeFromName, file, kKey);
        bakery.Start(1);
        EXPECT_NE(bakery.Find("a"), nullptr);
    }
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
