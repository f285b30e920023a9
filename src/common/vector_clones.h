#pragma once

// Marks a pixel loop to be built twice on x86-64: for the baseline and for
// AVX2 (twice as wide); the loader picks the one the processor can run.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PLUMORA_WIDE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PLUMORA_WIDE_VECTOR_CLONES
#endif
