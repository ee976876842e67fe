// Field entry: the six numeric items and Filename take a typed text in
// their own value field, always starting from an empty text.
#pragma once

#include "menu/menu_items.h"

namespace torvex {

// Items 0 to 5.  A typed number is stored by the field's rules; Esc, the
// right button or an empty text leave the field.  Either way the field's
// value is drawn again.
void editNumberField(MenuItem item);

// Item 11: a non-empty text of up to four characters replaces the name,
// which is shown in upper case.
void editFileName();

}  // namespace torvex
