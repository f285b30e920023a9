#pragma once

// Marks a pixel loop to be built twice on x86-64: for the baseline and for
// AVX2 (twice as wide); the loader picks the one the processor can run.
//
// Not under ThreadSanitizer: the loader runs the clones' resolvers before
// the sanitizer's runtime is up, and the program would crash before main.
// There the loops are built once, for the baseline.
#if defined(__SANITIZE_THREAD__)
#define PLUMORA_UNDER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLUMORA_UNDER_THREAD_SANITIZER 1
#endif
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(PLUMORA_UNDER_THREAD_SANITIZER)
#define PLUMORA_WIDE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PLUMORA_WIDE_VECTOR_CLONES
#endif
