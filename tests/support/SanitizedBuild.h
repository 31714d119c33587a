// SPDX-License-Identifier: GPL-2.0-or-later
// Whether this build runs under AddressSanitizer/UndefinedBehaviorSanitizer or
// ThreadSanitizer. Their runtimes need descriptors of their own (UBSan opens a pipe to
// check that a vtable is readable before it trusts it), so a test that takes every
// descriptor of a process cannot run under them: the runtime, not our code, then fails.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool SANITIZED_BUILD = true;
#else
inline constexpr bool SANITIZED_BUILD = false;
#endif

// ThreadSanitizer's runtime keeps a thread of its own that wakes ten times a second, so a
// count of a whole process's wake-ups says nothing about ours under it.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool THREAD_SANITIZED_BUILD = true;
#else
inline constexpr bool THREAD_SANITIZED_BUILD = false;
#endif
