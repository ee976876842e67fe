// A fresh, empty working folder for one test; the files a run writes land
// there and disappear with it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "colors/color_table.h"
#include "menu/params.h"

namespace torvex::testing {

class WorkDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torvex-writers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        fillColorTable();
        spiralParams = SpiralParams{};
        setColor(ColorTarget::outer, 81);
        setColor(ColorTarget::inner, 33);
        setColor(ColorTarget::middle, 107);
        spiralParams.fileName = "TRVX";
    }

    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    // The names of the files in the folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir_;

  private:
    std::filesystem::path previous_;
};

}  // namespace torvex::testing
