#include "menu/field_entry.h"

#include <string_view>

#include "menu/item_values.h"
#include "menu/menu_state.h"
#include "platform/graphics.h"
#include "ui/line_editor.h"
#include "ui/menu_layout.h"
#include "ui/panel.h"

namespace torvex {

namespace {

constexpr int editTextX = MenuLayout::editX + 5;

// How many characters each numeric item takes: three for the counts, six
// for the radii.
int numberLength(MenuItem item) {
    return item <= itemFrames ? 3 : 6;
}

// The edit box inside the item's value field: sunken while editing, flat
// afterwards, which erases it.
void drawEditBox(MenuItem item, const PanelStyle& style) {
    const MenuLayout& layout = menuLayout;
    drawPanel(MenuLayout::editX, layout.itemTop[item] + 2, layout.itemRight[item] - 2,
              layout.itemBottom[item] - 2, style);
}

// Runs the line editor in the item's edit box; the typed text, empty when
// the edit was cancelled.
std::string_view typeInto(MenuItem item, int maxLen) {
    drawEditBox(item, sunkenPanel);
    TextBuffer& text = *editBuffer;
    editLine(editTextX, menuLayout.itemTextY[item], platform::blue, platform::lightGray, maxLen,
             text);
    drawEditBox(item, flatPanel);
    return text.data();
}

}  // namespace

void editNumberField(MenuItem item) {
    const std::string_view typed = typeInto(item, numberLength(item));
    setNumberField(spiralParams, numberSettingOf(item), typed);
    drawItemValue(item);
}

void editFileName() {
    const std::string_view typed = typeInto(itemFilename, static_cast<int>(fileNameLimit));
    setFileName(spiralParams, typed);
    drawItemValue(itemFilename);
}

}  // namespace torvex
