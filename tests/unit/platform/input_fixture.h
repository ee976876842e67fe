// A front end that records what the platform tells it and feeds input on
// a given pump, and a fresh input state for each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/front_end.h"

namespace platform {

class RecordingFrontEnd : public FrontEnd {
  public:
    std::string open() override { return {}; }
    void close() override {}
    void pump(bool waiting) override {
        waitingFlags.push_back(waiting);
        const auto action = onPump.find(waitingFlags.size());
        if (action != onPump.end()) {
            action->second();
        }
    }
    void pageShown() override { ++pagesShown; }

    std::vector<bool> waitingFlags;
    // Run at the n-th pump (counting from 1).
    std::map<std::size_t, std::function<void()>> onPump;
    int pagesShown = 0;
};

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setFrontEnd(&device);
        resetInput();
        feedMousePresent(true);
    }
    void TearDown() override {
        setFrontEnd(nullptr);
        resetInput();
    }

    RecordingFrontEnd device;
};

}  // namespace platform
