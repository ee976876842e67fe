#include "menu/dispatch.h"

#include "menu/commands.h"

namespace torvex {

// The commands of the other items join here as they are written; until
// then picking them only ends through endCommand, which the menu loop runs
// after every command.
void runItemCommand(MenuItem item) {
    switch (item) {
        case itemQuit:
            quitCommand();
            break;
        default:
            break;
    }
}

void runHelpCommand() {}

}  // namespace torvex
