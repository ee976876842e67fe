// Everything a whole-program test needs to read like a user's session: the
// program on the headless device, the user's actions and the checks of the
// captured screen by the menu's figures.
#pragma once

#include "support/menu_figures.h"
#include "support/screen_checks.h"
#include "support/session.h"
#include "support/user.h"
