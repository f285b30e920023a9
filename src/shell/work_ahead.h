#pragma once

#include <functional>
#include <thread>

namespace plumora {

// Work done on a thread of its own ahead of the moment the main thread
// needs it. The thread is waited for by Wait, or else as its owner ends,
// however that happens.
class TWorkAhead {
public:
    explicit TWorkAhead(std::function<void()> work);
    ~TWorkAhead();
    TWorkAhead(const TWorkAhead&) = delete;
    TWorkAhead& operator=(const TWorkAhead&) = delete;

    // Returns once the work is done.
    void Wait();

private:
    std::thread Thread_;
};

}  // namespace plumora
