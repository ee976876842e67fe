// Comparing a written text with its golden file in golden/.
//
// A missing golden file is written as a candidate and the test fails; a
// mismatch writes NAME-ACTUAL.txt beside the golden file and fails.  A
// candidate becomes the golden file only after it was checked by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/work_folder.h"

namespace torvex::testing {

inline ::testing::AssertionResult matchesGolden(const std::string& name,
                                                const std::string& actual) {
    const std::filesystem::path dir = TORVEX_GOLDEN_DIR;
    const std::filesystem::path golden = dir / (name + ".txt");
    const std::filesystem::path mismatch = dir / (name + "-ACTUAL.txt");
    if (!std::filesystem::exists(golden)) {
        writeWholeFile(golden, actual);
        return ::testing::AssertionFailure() << "no golden file " << golden.filename()
                                             << ": wrote the candidate, check it by hand";
    }
    if (readWholeFile(golden) != actual) {
        writeWholeFile(mismatch, actual);
        return ::testing::AssertionFailure()
               << "differs from " << golden.filename() << ", see " << mismatch.filename();
    }
    std::filesystem::remove(mismatch);
    return ::testing::AssertionSuccess();
}

}  // namespace torvex::testing
