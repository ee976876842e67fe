// Settings as both the menu and the command line take them, for tests that
// compare the two.
#pragma once

#include <string>
#include <vector>

#include "support/command.h"
#include "support/user.h"
#include "support/work_folder.h"

namespace torvex::testing {

// What a user sets, field by field; unset fields keep the defaults.
struct Design {
    const char* name;
    std::vector<std::pair<MenuItem, std::string>> fields;  // typed into the menu
    char rotation = 0;                                     // 'x', 'y', 'z' or none
    bool vivid = false;

    // The same as options of torvex make.
    std::vector<std::string> options() const {
        static constexpr const char* optionOf[] = {
            "--sides", "--levels", "--layers", "--frames", "--sphere-radius", "--cone-radius",
        };
        std::vector<std::string> args;
        for (const auto& [item, text] : fields) {
            args.push_back(item == itemFilename ? "--name" : optionOf[item]);
            args.push_back(text);
        }
        if (rotation != 0) {
            args.insert(args.end(), {"--rotation", std::string(1, rotation)});
        }
        if (vivid) {
            args.insert(args.end(), {"--format", "vivid"});
        }
        return args;
    }

    // Sets it through the menu.
    void enterInto(User& user) const {
        for (const auto& [item, text] : fields) {
            user.enterField(item, text);
        }
        if (rotation != 0) {
            user.rotateAbout(rotation);
        }
        if (vivid) {
            user.chooseVivid();
        }
    }
};

// torvex make with the arguments in a fresh folder: the result and the
// files it left.
struct MadeFiles {
    CommandResult result;
    FileContents files;
};

inline MadeFiles torvexMake(std::vector<std::string> args, CommandOptions options = {}) {
    const WorkFolder folder("cli");
    options.dir = folder.path();
    args.insert(args.begin(), "make");
    MadeFiles made{runCommand(torvexCommand(args), options), {}};
    made.files = folder.fileContents();
    return made;
}

}  // namespace torvex::testing
