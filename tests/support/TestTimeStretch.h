// Bounds on wall time in tests are nets for a program that hangs or starves its peers. A build with a sanitizer runs
// the same code several times slower, so there they stretch by this factor; elsewhere they stand as written.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr double TEST_TIME_STRETCH = 10.0;
#else
inline constexpr double TEST_TIME_STRETCH = 1.0;
#endif
