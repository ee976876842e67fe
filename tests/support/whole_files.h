// Whether the files a run left in its folder are whole, whatever the
// settings were: no temporary file, and every scene file as its writer
// writes the parts that do not depend on the spiral (the setup file's fixed
// lines and the shape of its Kolor lines, a frame's header and end).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/work_folder.h"
#include "writers/stale_temporaries.h"

namespace torvex::testing {

// Why the named file is not a whole scene file; empty when it is one.
std::string sceneFileProblem(const std::string& name, const std::string& contents);

inline ::testing::AssertionResult allWholeSceneFiles(const FileContents& files) {
    for (const auto& [name, contents] : files) {
        if (writerOfTemporary(name) != 0) {
            return ::testing::AssertionFailure() << "temporary file left: " << name;
        }
        if (const std::string problem = sceneFileProblem(name, contents); !problem.empty()) {
            return ::testing::AssertionFailure() << name << ": " << problem;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace torvex::testing
