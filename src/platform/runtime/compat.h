#pragma once
// The few C++20 library pieces that one of our toolchains lacks: the web build's libc++ 13 has
// no <coroutine> (only the experimental one) and no floating-point std::to_chars. Shared code
// names these instead; each is the standard library's own wherever that library has it.
//
//   compat::coroutine_handle<P>, compat::suspend_always, compat::suspend_never
//   compat::to_chars(first, last, floatValue)   shortest text that reads back as the same float
//
// std::ranges algorithms are missing there too: use the iterator-pair algorithms instead.

#include <charconv>
#include <cstddef>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace compat
#else
#include <experimental/coroutine>
namespace compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace compat
#endif

namespace compat {

namespace detail {
// The shortest decimal that reads back as `value`, as the standard's to_chars writes it: the
// fewest significant digits, the nearest such number, then fixed or scientific notation,
// whichever is shorter (fixed on a tie). Writes no terminating zero; returns the length, or -1
// when `size` is too small. Built everywhere, so the desktop's tests can hold it to the
// standard library's answer.
int shortestFloat(char* out, std::size_t size, float value);
}  // namespace detail

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result to_chars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
#else
inline std::to_chars_result to_chars(char* first, char* last, float value) {
  int length = detail::shortestFloat(first, static_cast<std::size_t>(last - first), value);
  if (length < 0) return {last, std::errc::value_too_large};
  return {first + length, std::errc()};
}
#endif

}  // namespace compat
