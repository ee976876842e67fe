#include "ui/line_editor.h"

#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>

#include "mouse/mouse.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/waiting.h"

namespace torvex {

namespace {

// The box is magenta while typed characters are inserted.
constexpr int insertColor = platform::magenta;

// One call's state.  The text stays terminated: the byte after its last
// character is 0, whatever the buffer holds further on.
struct Editor {
    int x;
    int y;
    int textColor;
    int backColor;
    int maxLen;
    std::span<char> text;
    int cellWidth;
    int cursor = 0;
    bool insertMode = false;

    int cellX(int k) const { return x + 2 + k * cellWidth; }
    int length() const { return static_cast<int>(std::string_view(text.data()).size()); }
    bool charUnderCursor() const { return cursor < length(); }
    int cursorColor() const { return insertMode ? insertColor : textColor; }
};

void drawCharAt(const Editor& e, int cell, char c, int color) {
    drawText(e.cellX(cell), e.y, color, std::string_view(&c, 1));
}

// Draws the characters from index `from` to the end, each at its own cell
// moved by `shift` cells.
void drawTail(const Editor& e, int from, int shift, int color) {
    const int end = e.length();
    for (int k = from; k < end; ++k) {
        drawCharAt(e, k + shift, e.text[k], color);
    }
}

void eraseBox(const Editor& e) {
    drawCellBox(e.cellX(e.cursor), e.y, e.backColor);
}

void removeAt(Editor& e, int index) {
    const int end = e.length();
    for (int k = index; k < end; ++k) {
        e.text[k] = e.text[k + 1];
    }
}

void moveCursor(Editor& e, int cell) {
    eraseBox(e);
    e.cursor = cell;
    platform::moveto(e.cellX(cell), e.y);
}

void backspace(Editor& e) {
    if (e.cursor == 0) {
        return;
    }
    eraseBox(e);
    --e.cursor;
    drawTail(e, e.cursor, 0, e.backColor);
    drawTail(e, e.cursor + 1, -1, e.cursorColor());
    removeAt(e, e.cursor);
}

void deleteUnderCursor(Editor& e) {
    if (!e.charUnderCursor()) {
        return;
    }
    eraseBox(e);
    drawTail(e, e.cursor, 0, e.backColor);
    drawTail(e, e.cursor + 1, -1, e.textColor);
    removeAt(e, e.cursor);
}

void overwrite(Editor& e, char c) {
    const int p = e.cursor;
    if (e.charUnderCursor()) {
        eraseBox(e);
        drawCharAt(e, p, e.text[p], e.backColor);
    } else {
        e.text[p + 1] = '\0';  // the text grows by one at its end
    }
    e.text[p] = c;
    drawCharAt(e, p, c, e.textColor);
    e.cursor = p + 1;
}

// The cursor then stands after the inserted character, ready for the next
// one, as in overwrite mode.
void insert(Editor& e, char c) {
    const int end = e.length();
    if (end == e.maxLen) {
        return;
    }
    const int p = e.cursor;
    e.text[end + 1] = '\0';
    for (int k = end - 1; k >= p; --k) {
        drawCharAt(e, k, e.text[k], e.backColor);
        drawCharAt(e, k + 1, e.text[k], e.textColor);
        e.text[k + 1] = e.text[k];
    }
    if (p < end) {
        drawCharAt(e, p, e.text[p], e.backColor);
    }
    e.text[p] = c;
    drawCharAt(e, p, c, e.textColor);
    e.cursor = p + 1;
}

void switchInsertMode(Editor& e) {
    if (e.insertMode) {
        e.insertMode = false;
    } else if (e.length() != 0 || e.cursor != 0) {
        e.insertMode = true;
    }
}

bool acceptedCharacter(int key) {
    constexpr std::string_view signs = ". -+()*/";
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') ||
           (key > 0 && signs.find(static_cast<char>(key)) != std::string_view::npos);
}

void actOnExtendedKey(Editor& e, int scan) {
    switch (scan) {
        case scanHome:
            moveCursor(e, 0);
            break;
        case scanLeft:
            if (e.cursor > 0) {
                moveCursor(e, e.cursor - 1);
            }
            break;
        case scanRight:
            if (e.charUnderCursor()) {
                moveCursor(e, e.cursor + 1);
            }
            break;
        case scanEnd: {
            const int end = e.length();
            moveCursor(e, end == e.maxLen ? end - 1 : end);
            break;
        }
        case scanIns:
            switchInsertMode(e);
            break;
        case scanDel:
            deleteUnderCursor(e);
            break;
        default:
            break;
    }
}

void actOnKey(Editor& e, int key) {
    if (extendedKey != 0) {
        actOnExtendedKey(e, key);
    } else if (key == keyBackspace) {
        backspace(e);
    } else if (e.cursor < e.maxLen && acceptedCharacter(key)) {
        const char c = static_cast<char>(key);
        if (e.insertMode) {
            insert(e, c);
        } else {
            overwrite(e, c);
        }
    }
}

// Enter and Esc end the edit whichever code they came as, like the mouse
// buttons that stand for them.
bool endsEdit(int key) {
    return key == keyEnter || key == keyEsc;
}

// What still acts after a full text, with the cursor behind it.
bool actsOnFullText(int key) {
    if (endsEdit(key)) {
        return true;
    }
    if (extendedKey != 0) {
        return key == scanHome || key == scanLeft || key == scanDel;
    }
    return key == keyBackspace;
}

// Waits for a key or a button press; the right button gives Esc, the left
// one Enter.  Empty when a key is waiting.
std::optional<int> waitKeyOrButton() {
    for (;;) {
        if (platform::kbhit()) {
            return std::nullopt;
        }
        const std::uint16_t buttons = mouseState.buttons;
        if ((buttons & rightButton) != 0) {
            return keyEsc;
        }
        if ((buttons & leftButton) != 0) {
            return keyEnter;
        }
        endIfRequested();
    }
}

// The cursor stands after a full text and no box is shown.  A button or a
// key ends the wait; once keys come, the mouse is left alone and keys are
// dropped until one that can act.
int waitAfterFullText() {
    waitButtonsUp();
    if (const std::optional<int> button = waitKeyOrButton()) {
        return *button;
    }
    for (;;) {
        if (platform::kbhit()) {
            const int key = readKeyCode();
            if (actsOnFullText(key)) {
                return key;
            }
        } else {
            endIfRequested();
        }
    }
}

int nextKey(const Editor& e) {
    if (e.cursor < e.maxLen) {
        return waitKeyInBox(e.cellX(e.cursor), e.y, e.cursorColor(), e.backColor);
    }
    return waitAfterFullText();
}

// Typed text is wanted for as long as the editor runs; the program may
// also end inside it.
struct TextEntry {
    TextEntry() { platform::textEntry(true); }
    ~TextEntry() { platform::textEntry(false); }
    TextEntry(const TextEntry&) = delete;
    TextEntry& operator=(const TextEntry&) = delete;
};

void clearText(std::span<char> text) {
    for (char& c : text) {
        if (c == '\0') {
            break;
        }
        c = '\0';
    }
}

}  // namespace

void drawCellBox(int x, int y, int color) {
    const int w = platform::textwidth("W");
    const int h = platform::textheight("W");
    const int saved = platform::getcolor();
    platform::setcolor(color);
    platform::rectangle(x - 1, y - 1, x + w - 1, y + h);
    platform::setcolor(saved);
    platform::moveto(x, y);
}

int waitKeyInBox(int x, int y, int onColor, int offColor) {
    drawCellBox(x, y, onColor);
    waitButtonsUp();
    if (const std::optional<int> button = waitKeyOrButton()) {
        return *button;
    }
    const int key = readKeyCode();
    drawCellBox(x, y, offColor);
    return key;
}

int editLine(int x, int y, int textColor, int backColor, int maxLen, std::span<char> text) {
    assert(maxLen >= 0 && static_cast<std::size_t>(maxLen) < text.size());
    const int saved = platform::getcolor();
    clearText(text);
    Editor e{x, y, textColor, backColor, maxLen, text, platform::textwidth("W")};
    extendedKey = 0;
    const TextEntry entry;
    int key = 0;
    do {
        key = nextKey(e);
        if (!endsEdit(key)) {
            actOnKey(e, key);
        }
    } while (!endsEdit(key));
    if (key == keyEsc) {
        text[0] = '\0';
    }
    platform::setcolor(saved);
    return key;
}

}  // namespace torvex
