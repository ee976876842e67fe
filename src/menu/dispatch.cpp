/*
 * Routes a menu item to the function that carries it out, and F1 to the help screens. Items of one
 * kind share a function and pass themselves along, so that it knows which field and setting to
 * work on.
 */
#include "menu/dispatch.h"

#include "menu/color_picker.h"
#include "menu/commands.h"
#include "menu/field_entry.h"
#include "menu/info_screens.h"
#include "menu/option_pickers.h"
#include "menu/run_command.h"

namespace torvex {

// The command of every item; the menu loop runs endCommand after each.
void runItemCommand(MenuItem item) {
    switch (item) {
        case itemSides:
        case itemLevels:
        case itemLayers:
        case itemFrames:
        case itemSphereRadius:
        case itemConeRadius:
            editNumberField(item);
            break;
        case itemOuterColor:
        case itemMiddleColor:
        case itemInnerColor:
            pickColor(item);
            break;
        case itemRotation:
            pickRotation(item);
            break;
        case itemOutput:
            pickOutput(item);
            break;
        case itemFilename:
            editFileName();
            break;
        case itemRun:
            runCommand();
            break;
        case itemAbout:
            showAbout(item);
            break;
        case itemQuit:
            quitCommand();
            break;
        // An item without a case does nothing here, so a new menu item needs its own case to have
        // an effect.
        default:
            break;
    }
}

void runHelpCommand() {
    showHelp();
}

}  // namespace torvex
