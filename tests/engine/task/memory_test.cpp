#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/task/runtime.hpp"

namespace jigsaw {
namespace {

// The address sanitizer allocates from heaps of its own, which it hands back itself.
#if !__has_feature(address_sanitizer)

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

TEST(Memory, WhatAWorkerFreedGoesBackToTheSystemWhenHandedBack) {
    // Small blocks, as decoding makes them, come from the worker's own heap; the last one, still held, keeps
    // that heap from shrinking by itself.
    std::unique_ptr<char[]> kept;
    std::thread([&] {
        std::vector<std::unique_ptr<char[]>> blocks;
        blocks.reserve(3200);
        for (int i = 0; i < 3200; ++i) {
            blocks.push_back(std::make_unique<char[]>(10 * 1024));
            std::fill_n(blocks.back().get(), 10 * 1024, 1);
        }
        kept = std::make_unique<char[]>(1024);
        blocks.clear();
    }).join();

    const double freed = ResidentMegabytes();
    Runtime::HandBackFreedPages();
    EXPECT_LT(ResidentMegabytes(), freed - 20) << "of the 31 MB that the worker freed";
}

#endif

}  // namespace
}  // namespace jigsaw
