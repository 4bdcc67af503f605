#pragma once

#include "model/CThreadDocumentScope.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

// Work on many unit functions (reading them from a file, searching them),
// shared among a few threads: each function's work only reads what all of
// them share, which stays as it is meanwhile, and writes only what belongs
// to that function.

// How many workers share the work on this many functions: threads pay off
// only from 64 functions each, and at most one a core, eight at most, work
// side by side.
inline size_t FunctionWorkerCount(size_t functions)
{
    constexpr size_t kFunctionsPerWorkerAtLeast = 64;
    constexpr size_t kWorkersAtMost = 8;
    const size_t cores = std::max<size_t>(std::thread::hardware_concurrency(), 1);
    return std::clamp<size_t>(functions / kFunctionsPerWorkerAtLeast, 1, std::min(cores, kWorkersAtMost));
}

// Calls work(i, worker) for every i from first up to end, the workers taking
// the indices in turns, worker 0 on this thread. A worker whose thread cannot
// be started does its share here. What a worker throws is thrown here once
// every worker has stopped. Every worker works on the document of this thread.
template <typename Work>
void WorkOnFunctionsInTurns(size_t first, size_t end, size_t workers, const Work &work)
{
    std::vector<std::exception_ptr> failures(workers);
    const CThreadDocumentScope::stBinding binding = CThreadDocumentScope::Current();
    const auto run = [&](size_t worker) {
        const CThreadDocumentScope bound(binding);
        try {
            for (size_t i = first + worker; i < end; i += workers)
                work(i, worker);
        } catch (...) {
            failures[worker] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers);
    size_t started = 1;
    try {
        for (; started < workers; ++started)
            threads.emplace_back(run, started);
    } catch (const std::system_error &) {
        // Fewer threads than workers: the others' shares are done here.
    }
    run(0);
    for (size_t worker = started; worker < workers; ++worker)
        run(worker);
    for (std::thread &thread : threads)
        thread.join();
    for (const std::exception_ptr &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}
