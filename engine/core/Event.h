#pragma once
// A multicast event. Handlers run synchronously in subscription order. A raise
// works on the handler list as it stood when the raise began: a handler added
// during a raise is first called by the next raise once every raise in progress
// has ended, and a handler removed during a raise is still called by the raise in
// progress (but not by one nested in it).
//
// Handlers added during a raise wait in a list of their own, so the list being
// raised never grows under a running handler: growing it would move that
// handler's captured state while it runs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "engine/core/Function.h"

namespace Engine {

template <class... Args>
class Event {
public:
    // Subscribes obj->method; the pair is the identity used by Unsubscribe.
    template <class T>
    void Subscribe(T* obj, void (T::*method)(Args...)) {
        Add(Entry{[obj, method](Args... a) { (obj->*method)(a...); }, MakeKey(obj, method), kAlive});
    }

    template <class T>
    void Unsubscribe(T* obj, void (T::*method)(Args...)) {
        RemoveFirst(MakeKey(obj, method));
    }

    // Subscribes a free callable under an explicit identity (any pointer the
    // caller owns), so that it can be removed again.
    void Subscribe(const void* owner, Function<void(Args...)> handler) {
        Add(Entry{std::move(handler), MakeKey(owner, 0), kAlive});
    }
    void Unsubscribe(const void* owner) { RemoveFirst(MakeKey(owner, 0)); }

    template <class T>
    bool IsSubscribed(T* obj, void (T::*method)(Args...)) const {
        return Find(MakeKey(obj, method)) != nullptr;
    }

    // Position of obj->method among the live handlers (its call order), or -1.
    template <class T>
    int IndexOf(T* obj, void (T::*method)(Args...)) const {
        const Key key = MakeKey(obj, method);
        int index = 0;
        for (const std::vector<Entry>* list : {&handlers, &added}) {
            for (const auto& h : *list) {
                if (h.removedAt != kAlive) continue;
                if (h.key == key) return index;
                ++index;
            }
        }
        return -1;
    }

    void Raise(Args... args) {
        const std::uint64_t raise = ++raiseCount;
        const std::size_t count = handlers.size();
        ++depth;
        for (std::size_t i = 0; i < count; ++i) {
            // Removed before this raise began: skipped. Removed during it: still called.
            if (handlers[i].removedAt >= raise) handlers[i].call(args...);
        }
        if (--depth == 0) Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& h : handlers) n += h.removedAt == kAlive;
        for (const auto& h : added) n += h.removedAt == kAlive;
        return n;
    }

    void Clear() {
        added.clear();  // none of them is running
        if (depth == 0) {
            handlers.clear();
        } else {
            for (auto& h : handlers) h.removedAt = std::min(h.removedAt, raiseCount);
        }
    }

private:
    using Key = std::array<unsigned char, 32>;
    static constexpr std::uint64_t kAlive = ~std::uint64_t{0};

    struct Entry {
        Function<void(Args...)> call;
        Key key;
        std::uint64_t removedAt;  // raise counter at removal, or kAlive
    };

    template <class P, class M>
    static Key MakeKey(P* obj, M method) {
        static_assert(sizeof(void*) + sizeof(M) <= sizeof(Key));
        Key key{};
        const void* p = obj;
        std::memcpy(key.data(), &p, sizeof(p));
        std::memcpy(key.data() + sizeof(p), &method, sizeof(M));
        return key;
    }

    void Add(Entry entry) { (depth == 0 ? handlers : added).push_back(std::move(entry)); }

    const Entry* Find(const Key& key) const {
        for (const std::vector<Entry>* list : {&handlers, &added})
            for (const auto& h : *list)
                if (h.removedAt == kAlive && h.key == key) return &h;
        return nullptr;
    }

    static bool MarkLast(std::vector<Entry>& list, const Key& key, std::uint64_t raise) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->removedAt == kAlive && it->key == key) {
                it->removedAt = raise;
                return true;
            }
        }
        return false;
    }

    void RemoveFirst(const Key& key) {
        // Like a multicast delegate: removes the last matching subscription.
        if (!MarkLast(added, key, raiseCount)) MarkLast(handlers, key, raiseCount);
        if (depth == 0) Compact();
    }

    // Only between raises: moves the handlers added meanwhile to the end of the
    // list (capacity is kept, so a steady subscribe and unsubscribe does not
    // allocate) and drops the removed ones.
    void Compact() {
        std::move(added.begin(), added.end(), std::back_inserter(handlers));
        added.clear();
        std::erase_if(handlers, [](const Entry& h) { return h.removedAt != kAlive; });
    }

    std::vector<Entry> handlers;
    std::vector<Entry> added;  // subscribed during a raise, waiting for it to end
    std::uint64_t raiseCount = 0;
    int depth = 0;
};

}  // namespace Engine
