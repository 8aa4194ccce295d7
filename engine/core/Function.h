/*
 * Hides a callable's type behind a static table of three functions: invoke, move and destroy. The
 * constructor builds the callable in the inline buffer, or stores just a heap pointer there, and
 * picks the matching table; later calls, moves and destruction go through that table without
 * knowing the type. A null table marks an empty Function.
 */
#pragma once
// A move-only callable with inline storage. Handlers, delayed actions and tween
// callbacks are stored in it, so that subscribing or scheduling in a steady
// frame does not touch the heap (captures up to 48 bytes stay inline).
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class Function;

template <class R, class... Args>
class Function<R(Args...)> {
public:
    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}

    // Function itself is excluded here, so that moving one reaches the move constructor instead of
    // wrapping a Function inside another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
    Function(F&& f) {
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(storage)) D(std::forward<F>(f));
            table = &InlineTable<D>;
        } else {
            *reinterpret_cast<D**>(storage) = new D(std::forward<F>(f));
            table = &HeapTable<D>;
        }
    }

    Function(Function&& other) noexcept { MoveFrom(other); }
    Function& operator=(Function&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    Function& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;
    ~Function() { Reset(); }

    explicit operator bool() const noexcept { return table != nullptr; }

    // Needs a non-empty Function, since table is read without a check. The cast lets a const
    // Function run a callable that changes its own captures.
    R operator()(Args... args) const {
        return table->invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (table) {
            table->destroy(storage);
            table = nullptr;
        }
    }

private:
    static constexpr std::size_t kInlineSize = 48;

    struct Table {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class D>
    static constexpr bool FitsInline() {
        // The table's move entry is noexcept, so a type whose move may throw goes to the heap,
        // where moving copies just the pointer. With 8-byte pointers, a lambda capturing six of
        // them takes 48 bytes and stays inline; a seventh sends it to the heap.
        return sizeof(D) <= kInlineSize && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    static constexpr Table InlineTable{
        [](void* p, Args&&... args) -> R { return (*static_cast<D*>(p))(std::forward<Args>(args)...); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); }};

    template <class D>
    static constexpr Table HeapTable{
        [](void* p, Args&&... args) -> R { return (**static_cast<D**>(p))(std::forward<Args>(args)...); },
        [](void* to, void* from) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) noexcept { delete *static_cast<D**>(p); }};

    // Expects this Function to be empty, because storage is overwritten without destroying
    // anything; assignment therefore calls Reset first. Clearing other.table stops the source from
    // destroying a callable it no longer holds.
    void MoveFrom(Function& other) noexcept {
        if (other.table) {
            other.table->move(storage, other.storage);
            table = other.table;
            other.table = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char storage[kInlineSize];
    const Table* table = nullptr;
};

using Action = Function<void()>;

}  // namespace Engine
