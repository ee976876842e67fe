// The names of a run's frame files, as the tests expect them.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace torvex::testing {

// base000<extension> to the frame count - 1, at least three digits each.
inline std::vector<std::string> frameNames(std::string_view base, int count,
                                           std::string_view extension) {
    std::vector<std::string> names;
    for (int f = 0; f < count; ++f) {
        std::string number = std::to_string(f);
        number.insert(0, 3 - std::min<std::size_t>(3, number.size()), '0');
        names.push_back(std::string(base) + number + std::string(extension));
    }
    return names;
}

}  // namespace torvex::testing
