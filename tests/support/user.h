// A user's actions on the menu, spoken in items and buttons: the ball goes
// from item to item by moving the mouse straight down or up, and Enter
// picks what it stands on.
#pragma once

#include <string_view>

#include "frontends/headless/session.h"
#include "menu/menu_items.h"
#include "support/menu_figures.h"

namespace torvex::testing {

// Moves the mouse from the ball's start, or from an item's text line, onto
// another item's text line.
inline headless::Session& toItem(headless::Session& session, int item, int fromItem = itemSides) {
    return session.moveMouse(0, textLine(item) - textLine(fromItem));
}

// Opens an item's command: the ball onto it from its start, then Enter.
inline headless::Session& openItem(headless::Session& session, int item) {
    return toItem(session, item).press(headless::Key::enter);
}

inline headless::Session& pressTimes(headless::Session& session, headless::Key key, int times) {
    for (int i = 0; i < times; ++i) {
        session.press(key);
    }
    return session;
}

// A move that takes the ball from the left button of a two-button choice
// over the right one.
constexpr int toRightButton = 100;

// Follows the ball from item to item, so that each action can start from
// wherever the previous one left it.
class User {
  public:
    explicit User(headless::Session& session) : session_(session) {}

    User& moveTo(MenuItem item) {
        if (item != on_) {
            toItem(session_, item, on_);
        }
        on_ = item;
        return *this;
    }
    User& pick(MenuItem item) {
        moveTo(item);
        session_.press(headless::Key::enter);
        return *this;
    }
    User& enterField(MenuItem item, std::string_view text) {
        pick(item);
        session_.type(text);
        session_.press(headless::Key::enter);
        return *this;
    }
    User& chooseVivid() {
        pick(itemOutput);
        return chooseRight();
    }
    User& rotateAbout(char axisLetter) {
        pick(itemRotation);
        session_.press(axisLetter);
        return *this;
    }
    // Run, then the button of the mode.
    User& test() {
        pick(itemRun);
        session_.press(headless::Key::enter);
        return *this;
    }
    User& make() {
        pick(itemRun);
        return chooseRight();
    }
    User& quit() {
        session_.press(headless::Key::esc).press('y');
        return *this;
    }
    headless::Session& session() { return session_; }

  private:
    User& chooseRight() {
        session_.moveMouse(toRightButton, 0).press(headless::Key::enter);
        return *this;
    }

    headless::Session& session_;
    MenuItem on_ = itemSides;
};

}  // namespace torvex::testing
