/*
 * Asks NO or YES in the Quit field, then ends the program or restores the field and ball.
 */
#include "menu/choice.h"
#include "menu/commands.h"
#include "menu/menu_state.h"
#include "platform/graphics.h"
#include "ui/menu_layout.h"
#include "ui/option_words.h"
#include "ui/panel.h"
#include "ui/waiting.h"

namespace torvex {

void quitCommand() {
    waitButtonsUp();
    const Choice choice = twoWayChoice(itemQuit, optionWords[wordNo], platform::green,
                                       optionWords[wordYes], platform::red, ChoiceRules::quit);
    // YES is the right-hand choice; NO and cancelling both go on to the redraw.
    if (choice == Choice::right) {
        leaveProgram();
    }
    drawValueField(itemQuit, raisedPanel);
    putBallBack();
    endCommand();
}

}  // namespace torvex
