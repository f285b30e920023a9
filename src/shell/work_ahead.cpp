/*
 * Starts the work in the constructor; the joinable check lets a second Wait return at once.
 */
#include "work_ahead.h"

#include <utility>

namespace plumora {

TWorkAhead::TWorkAhead(std::function<void()> work) : Thread_(std::move(work)) {}

TWorkAhead::~TWorkAhead() { Wait(); }

void TWorkAhead::Wait() {
    if (Thread_.joinable()) Thread_.join();
}

}  // namespace plumora
