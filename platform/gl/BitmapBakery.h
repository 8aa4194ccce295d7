#pragma once
// Makes a known set of bitmaps ahead of their first use, on threads of its
// own, or reads them from their cache file when it holds them all; the
// renderer then takes each one when it first needs it instead of making it
// in the middle of a frame. What the file holds is read when it is asked
// for, one bitmap at a time, and bitmaps made here are let go of once they
// are saved: only what a screen uses is in memory, and only while it is
// uploaded. Typical use, before the window opens:
//
//   BitmapBakery glyphs(GlyphAtlas::BakedNames(), GlyphAtlas::Baker(), cacheFile, key);
//   glyphs.Start(3);
//   ...                                  // the content loads, the window opens
//   glyphs.AllowSaving();                // the data folder is set up
//   atlas.UseBakery(&glyphs);            // Find() waits for the work, if it is not done
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Function.h"
#include "platform/gl/BitmapCache.h"

namespace Engine {

class BitmapBakery {
public:
    // Makes the bitmap of a name; false when the name has none. Called on
    // several threads at once, and let go of when the work is done, with
    // whatever it loaded to make them (its own copy of a font, say).
    using Maker = Function<bool(std::string_view name, Bitmap& out)>;

    // `shippedFile`, when given, is a file baked with the program (read,
    // never written), tried before the cache file.
    BitmapBakery(std::vector<std::string> names, Maker maker, std::filesystem::path cacheFile, std::uint64_t key,
                 std::filesystem::path shippedFile = {});
    BitmapBakery(const BitmapBakery&) = delete;
    BitmapBakery& operator=(const BitmapBakery&) = delete;
    // Waits for the work (and a save it was allowed) to end.
    ~BitmapBakery();

    // Reads the shipped file or else the cache file, then makes what they
    // lack on `threads` threads.
    void Start(int threads);
    // Where threads cannot be had (a browser): opens the shipped file, or
    // else the cache file, here and now, and makes nothing; true when one
    // holds the whole set. When neither does the bakery stays unstarted and
    // the atlases make each bitmap on first use.
    bool StartFromFiles();
    // Lets the bakery write its cache file when it made anything: called
    // once the folder it lives in may be written to (it may have been
    // waiting to be set up). Before that nothing is written.
    void AllowSaving();

    // The bitmap of a name of the set, waiting for the work to end: 0 x 0
    // when the name has nothing to draw; false for a name outside the set,
    // before Start, or when its cache file can no longer be read (the
    // caller then makes the bitmap itself).
    bool Find(std::string_view name, Bitmap& out);
    // After the work: whether every bitmap came from the cache file.
    bool FromCache();
    // How many made bitmaps are held in memory, after the work and any save
    // it was allowed: none once they are saved, or when they came from the
    // cache file.
    std::size_t HeldCount();

private:
    void Work(int threads);
    // Opens a file that holds every name of the set.
    bool OpenWhole(const std::filesystem::path& path);
    void Save();

    std::vector<std::string> names;
    Maker maker;
    std::filesystem::path cacheFile;
    std::uint64_t key;
    std::filesystem::path shippedFile;
    // After the work, each name is in one of the two: made and not yet
    // saved, or in the file. Both are guarded by `readMutex` once the work is done.
    BitmapCache::Bitmaps made;
    BitmapCache file;
    std::mutex readMutex;
    bool fromCache = false;
    bool startedHere = false;  // by StartFromFiles
    std::shared_future<void> done;
    std::future<void> saving;
    std::mutex savingMutex;
};

}  // namespace Engine
