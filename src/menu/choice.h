// The two-button choice that Quit, Run and the Output picker put into an
// item's value field.
#pragma once

#include <string_view>

namespace torvex {

enum class Choice { left, right, cancelled };

// Which keys decide.  Both: the arrows move the ball, Esc and the right
// button cancel, the left button and any other extended key pick the button
// under the ball.  Run rules (TEST/MAKE, POV/VIVID): every other character
// key, Enter and Space included, picks the button under the ball.  Quit
// rules (NO/YES): N or n picks the left button, Y or y the right one, every
// other character key is ignored.
enum class ChoiceRules { run, quit };

// Turns the item's value field into two raised buttons with the words
// centred on them and lets the user pick one; the ball is confined to the
// field meanwhile and starts over the left button.  Returns with both
// buttons still drawn and the ball hidden: the caller redraws the field and
// puts the ball back.  A gap column between the buttons counts as left.
Choice twoWayChoice(int item, std::string_view leftWord, int leftColor, std::string_view rightWord,
                    int rightColor, ChoiceRules rules);

}  // namespace torvex
