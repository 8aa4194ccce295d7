#pragma once
// The coroutine library types the routines use, from <coroutine> where the
// standard library has it and from <experimental/coroutine> where an older
// libc++ (LLVM 13, as emscripten ships it) keeps them under that name.
#if __has_include(<coroutine>) && !(defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::Coro
#endif
