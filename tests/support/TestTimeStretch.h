// Bounds on wall time in tests are nets for a program that hangs or starves its peers. A build with a sanitizer runs
// the same code several times slower, so there they stretch by this factor; elsewhere they stand as written.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool SANITIZED_BUILD = true;
#else
inline constexpr bool SANITIZED_BUILD = false;
#endif
inline constexpr double TEST_TIME_STRETCH = SANITIZED_BUILD ? 10.0 : 1.0;
