/*
 * Obtains zero-filled memory from a Linux memory file, which another process can map, and falls
 * back to calloc where that fails. File_ records which one succeeded, and the destructor and
 * NewHandle branch on it.
 */
#include "shared_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#define PLUMORA_MEMORY_FILES 1
#endif

namespace plumora {

namespace {

uint64_t NewSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

TSharedMemory::TSharedMemory(size_t bytes) : Size_(bytes), Serial_(NewSerial()) {
    if (bytes == 0) return;
#ifdef PLUMORA_MEMORY_FILES
    const int file = memfd_create("plumora-pixels", MFD_CLOEXEC);
    if (file >= 0) {
        void* mapped = MAP_FAILED;
        if (ftruncate(file, off_t(bytes)) == 0)
            mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (mapped != MAP_FAILED) {
            Data_ = static_cast<uint8_t*>(mapped);
            File_ = file;
            return;
        }
        // Data_ and File_ are still unset here, so closing the descriptor leaves nothing behind
        // before the calloc fallback.
        close(file);
    }
#endif
    // Plain memory, where no memory file is to be had.
    Data_ = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (!Data_) throw std::bad_alloc();
}

TSharedMemory::~TSharedMemory() {
#ifdef PLUMORA_MEMORY_FILES
    if (File_ >= 0) {
        munmap(Data_, Size_);
        close(File_);
        return;
    }
#endif
    std::free(Data_);
}

int TSharedMemory::NewHandle() const {
#ifdef PLUMORA_MEMORY_FILES
    // A duplicate, so the caller can close it while File_ and the mapping stay open.
    if (File_ >= 0) return fcntl(File_, F_DUPFD_CLOEXEC, 0);
#endif
    return -1;
}

}  // namespace plumora
