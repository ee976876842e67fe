// A test fixture that runs every test in its own fresh working folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/reference_scene.h"
#include "support/work_folder.h"

namespace torvex::testing {

class WorkDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.emplace("writers");
        dir_ = folder_->path();
    }

    void TearDown() override { folder_.reset(); }

    // The names of the files in the folder, sorted.
    std::vector<std::string> files() const { return folder_->fileNames(); }

    std::filesystem::path dir_;

  private:
    std::optional<WorkFolder> folder_;
};

}  // namespace torvex::testing
