#include "menu/run_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "generator/animation.h"
#include "menu/choice.h"
#include "menu/menu_items.h"
#include "menu/menu_state.h"
#include "mouse/ball.h"
#include "mouse/mouse.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "ui/menu_layout.h"
#include "ui/option_words.h"
#include "ui/panel.h"
#include "ui/save_under.h"
#include "ui/screen.h"
#include "ui/waiting.h"
#include "writers/name_lock.h"

namespace torvex {

namespace {

constexpr std::string_view runPrompt = "Press any key or HOLD DOWN mouse button to return to menu";

RunMode askRunMode() {
    const Choice choice = twoWayChoice(itemRun, optionWords[wordTest], platform::black,
                                       optionWords[wordMake], platform::black, ChoiceRules::run);
    switch (choice) {
        case Choice::left:
            return runTest;
        case Choice::right:
            return runMake;
        case Choice::cancelled:
            break;
    }
    return runNone;
}

// Both pages get the current menu column and the prompt, since the
// generator flips between them; the hidden one is drawn on next.
void prepareBothPages() {
    MenuLayout& layout = menuLayout;
    constexpr int last = MenuLayout::lastItem;
    const int left = layout.itemLeft[0];
    const int top = layout.itemTop[0];
    // The drawing page is also the shown one here, without the ball.
    refreshWindow(layout.menuColumnImage, left, top, layout.itemRight[last],
                  layout.itemBottom[last]);
    showPrompt(runPrompt);
    flipPages();
    restoreWindow(layout.menuColumnImage, left, top);
    showPrompt(runPrompt);
    flipPages();
}

// The preview area keeps what the generator last drew on the page shown.
void restoreMenu() {
    const MenuLayout& layout = menuLayout;
    drawBottomBar();
    flipPages();
    drawBottomBar();
    showActivePage();
    restoreWindow(layout.menuColumnImage, layout.itemLeft[0], layout.itemTop[0]);
    restoreWindow(layout.titleImage, 0, 0);
}

// Another run holds the name: MAKE writes nothing and says so, on the
// bottom bar until a key or a button, and in full on standard error.
void refuseMake(const std::string& reason) {
    std::fprintf(stderr, "TORVEX: MAKE wrote nothing: %s\n", reason.c_str());
    drawBottomBar();
    showPrompt(spiralParams.fileName + " is in use by another run: nothing written. Press any key");
    waitForKeyOrClick(menuBall);
    hideBall();
    drawBottomBar();
    putBallBack();
}

}  // namespace

void runCommand() {
    SpiralParams& p = spiralParams;
    p.runMode = runNone;
    waitButtonsUp();
    p.runMode = askRunMode();
    hideBall();
    drawValueField(itemRun, raisedPanel);
    putBallBack();
    if (p.runMode == runNone) {
        return;
    }

    // MAKE holds the name's lock while it writes; TEST writes nothing.
    NameLock lock;
    if (p.runMode == runMake) {
        if (const LockAttempt attempt = lock.take(p.fileName, "MAKE in the TORVEX menu");
            attempt.outcome == LockAttempt::Outcome::busy) {
            refuseMake(attempt.reason);
            return;
        }
    }

    waitButtonsUp();
    hideBall();
    // TEST's frames come at the display's pace (the generator sees to it);
    // MAKE is there to write, and its screens show as soon as they are drawn.
    if (p.runMode == runMake) {
        platform::setFlipsPaced(false);
    }
    prepareBothPages();
    if (p.runMode == runTest) {
        while (!generateSpiral(p)) {
        }
    } else {
        generateSpiral(p);
    }
    restoreMenu();
    placeBall(pickX, pickY, true, menuBall);
}

}  // namespace torvex
