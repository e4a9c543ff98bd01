// Whether the tests run under AddressSanitizer: the long battles then play
// shorter, since the sanitizer build is there to find memory faults, which a
// shorter battle meets as well, and the normal build plays them whole.
#pragma once

namespace qvtest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SANITIZED = true;
#else
inline constexpr bool SANITIZED = false;
#endif
#else
inline constexpr bool SANITIZED = false;
#endif

}  // namespace qvtest
