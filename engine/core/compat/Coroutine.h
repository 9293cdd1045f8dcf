// The coroutine types under their standard names. libc++ before 14 (the browser build's) ships
// them only under std::experimental, which clang 14 also accepts for co_await; the names are
// brought into std so that one spelling serves both toolchains.
#pragma once
#include <version>  // defines _LIBCPP_VERSION when the library is libc++
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif
