/*
 * Fills a fixed set of named bitmaps on a background task, from a file that holds them all or by
 * running the maker, and serves them through Find. `done` is the gate: Work fills `made`, `file`
 * and `fromCache` without a lock, and Find, FromCache, HeldCount and the saving task wait for it
 * first. Later Save moves the set from memory to the file, under `readMutex`.
 */
#include "platform/gl/BitmapBakery.h"

#include <algorithm>
#include <thread>

namespace Engine {

BitmapBakery::BitmapBakery(std::vector<std::string> bakedNames, Maker make, std::filesystem::path file,
                           std::uint64_t cacheKey, std::filesystem::path shipped)
    : names(std::move(bakedNames)),
      maker(std::move(make)),
      cacheFile(std::move(file)),
      key(cacheKey),
      shippedFile(std::move(shipped)) {}

BitmapBakery::~BitmapBakery() {
    // Both tasks use `this`, so they have to end before the members go.
    if (done.valid()) done.wait();
    std::lock_guard lock(savingMutex);
    if (saving.valid()) saving.wait();
}

void BitmapBakery::Start(int threads) {
    if (done.valid()) return;
    done = std::async(std::launch::async, [this, threads] { Work(threads); }).share();
}

bool BitmapBakery::StartFromFiles() {
    if (done.valid()) return fromCache;
    if (!OpenWhole(shippedFile) && !OpenWhole(cacheFile)) return false;
    fromCache = true;
    startedHere = true;
    maker = nullptr;
    // A promise already kept makes `done` valid, so Find serves from the file without blocking.
    std::promise<void> finished;
    finished.set_value();
    done = finished.get_future().share();
    return true;
}

bool BitmapBakery::OpenWhole(const std::filesystem::path& path) {
    if (path.empty()) return false;
    if (file.Open(path, key) &&
        std::all_of(names.begin(), names.end(), [&](const std::string& n) { return file.Contains(n); }))
        return true;
    // A file that lacks even one name is let go of whole, so that Find cannot serve from it.
    file = BitmapCache();
    return false;
}

void BitmapBakery::Work(int threads) {
    if (OpenWhole(shippedFile) || OpenWhole(cacheFile)) {
        fromCache = true;
        maker = nullptr;
        return;
    }
    // Each name is made on whichever thread takes it; the results go into
    // slots of their own, so the threads share nothing but the counter.
    std::vector<Bitmap> slots(names.size());
    // Bytes rather than vector<bool>, whose packed bits would make threads write to the same word.
    std::vector<char> has(names.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < names.size(); i = next++) has[i] = maker(names[i], slots[i]) ? 1 : 0;
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because this thread works too: 3 threads are two helpers and this one.
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    maker = nullptr;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (has[i]) made.emplace(names[i], std::move(slots[i]));
        else made.emplace(names[i], Bitmap{});  // known to have nothing to draw
}

void BitmapBakery::AllowSaving() {
    if (!done.valid() || startedHere) return;  // nothing was made, so nothing is to be saved
    std::lock_guard lock(savingMutex);
    if (saving.valid()) return;
    saving = std::async(std::launch::async, [this] {
        done.wait();
        if (!fromCache) Save();
    });
}

void BitmapBakery::Save() {
    // Only this thread changes what is made, so it may be written without
    // the lock while frames read from it.
    if (!BitmapCache::Save(cacheFile, key, made)) return;  // kept in memory, then
    // The made bitmaps are let go of only once the new file has been opened, checked and counted.
    BitmapCache saved;
    if (!saved.Open(cacheFile, key) || saved.Count() != made.size()) return;
    // Declared before the lock, so it is destroyed after it: the bitmaps are freed without holding
    // up Find.
    BitmapCache::Bitmaps released;
    std::lock_guard lock(readMutex);
    file = std::move(saved);
    released.swap(made);
}

bool BitmapBakery::Find(std::string_view name, Bitmap& out) {
    if (!done.valid()) return false;
    done.wait();
    // Also covers the read from the file, which goes through a buffer the cache keeps between
    // reads.
    std::lock_guard lock(readMutex);
    if (const auto it = made.find(name); it != made.end()) {
        out = it->second;
        return true;
    }
    return file.Read(name, out);
}

bool BitmapBakery::FromCache() {
    if (done.valid()) done.wait();
    return fromCache;
}

std::size_t BitmapBakery::HeldCount() {
    if (done.valid()) done.wait();
    {
        std::lock_guard lock(savingMutex);
        if (saving.valid()) saving.wait();
    }
    std::lock_guard lock(readMutex);
    return made.size();
}

}  // namespace Engine
