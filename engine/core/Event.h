#pragma once
// A multicast event. Handlers run synchronously in subscription order. A raise
// works on the handler list as it stood when the raise began: a handler added
// during a raise is first called by the next raise, and a handler removed during
// a raise is still called by the raise in progress (but not by one nested in it).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Function.h"

namespace Engine {

template <class... Args>
class Event {
public:
    // Subscribes obj->method; the pair is the identity used by Unsubscribe.
    template <class T>
    void Subscribe(T* obj, void (T::*method)(Args...)) {
        handlers.push_back(Entry{[obj, method](Args... a) { (obj->*method)(a...); }, MakeKey(obj, method), kAlive});
    }

    template <class T>
    void Unsubscribe(T* obj, void (T::*method)(Args...)) {
        RemoveFirst(MakeKey(obj, method));
    }

    // Subscribes a free callable under an explicit identity (any pointer the
    // caller owns), so that it can be removed again.
    void Subscribe(const void* owner, Function<void(Args...)> handler) {
        handlers.push_back(Entry{std::move(handler), MakeKey(owner, 0), kAlive});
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
        for (const auto& h : handlers) {
            if (h.removedAt != kAlive) continue;
            if (h.key == key) return index;
            ++index;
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
        return n;
    }

    void Clear() {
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

    const Entry* Find(const Key& key) const {
        for (const auto& h : handlers)
            if (h.removedAt == kAlive && h.key == key) return &h;
        return nullptr;
    }

    void RemoveFirst(const Key& key) {
        // Like a multicast delegate: removes the last matching subscription.
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (it->removedAt == kAlive && it->key == key) {
                it->removedAt = raiseCount;
                break;
            }
        }
        if (depth == 0) Compact();
    }

    void Compact() {
        std::erase_if(handlers, [](const Entry& h) { return h.removedAt != kAlive; });
    }

    std::vector<Entry> handlers;
    std::uint64_t raiseCount = 0;
    int depth = 0;
};

}  // namespace Engine
