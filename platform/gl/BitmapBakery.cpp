#include "platform/gl/BitmapBakery.h"

#include <algorithm>
#include <thread>

namespace Engine {

BitmapBakery::BitmapBakery(std::vector<std::string> bakedNames, Maker make, std::filesystem::path file,
                           std::uint64_t cacheKey)
    : names(std::move(bakedNames)), maker(make), cacheFile(std::move(file)), key(cacheKey) {}

BitmapBakery::~BitmapBakery() {
    if (done.valid()) done.wait();
    std::lock_guard lock(savingMutex);
    if (saving.valid()) saving.wait();
}

void BitmapBakery::Start(int threads) {
    if (done.valid()) return;
    done = std::async(std::launch::async, [this, threads] { Work(threads); }).share();
}

void BitmapBakery::Work(int threads) {
    bitmaps = BitmapCache::Load(cacheFile, key);
    const bool complete = std::all_of(names.begin(), names.end(), [&](const std::string& n) { return bitmaps.contains(n); });
    if (complete) {
        fromCache = true;
        return;
    }
    // Each name is made on whichever thread takes it; the results go into
    // slots of their own, so the threads share nothing but the counter.
    bitmaps.clear();
    std::vector<Bitmap> made(names.size());
    std::vector<char> has(names.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < names.size(); i = next++) has[i] = maker(names[i], made[i]) ? 1 : 0;
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (has[i]) bitmaps.emplace(names[i], std::move(made[i]));
        else bitmaps.emplace(names[i], Bitmap{});  // known to have nothing to draw
}

void BitmapBakery::AllowSaving() {
    if (!done.valid()) return;
    std::lock_guard lock(savingMutex);
    if (saving.valid()) return;
    saving = std::async(std::launch::async, [this] {
        done.wait();
        if (!fromCache) BitmapCache::Save(cacheFile, key, bitmaps);
    });
}

const Bitmap* BitmapBakery::Find(std::string_view name) {
    if (!done.valid()) return nullptr;
    done.wait();
    const auto it = bitmaps.find(name);
    return it == bitmaps.end() ? nullptr : &it->second;
}

bool BitmapBakery::FromCache() {
    if (done.valid()) done.wait();
    return fromCache;
}

}  // namespace Engine
