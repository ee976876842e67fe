#include "frontends/web/input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string_view>

#include "frontends/web/keymap.h"
#include "frontends/web/page_calls.h"
#include "frontends/web/page_front_end.h"
#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace web {
namespace {

// The canvas, and the text field that takes typed text while a field of
// the program is edited, so that on-screen keyboards and input methods
// reach the program.
constexpr const char* canvas = "#screen";
constexpr const char* typing = "#typing";

PageFrontEnd* listener = nullptr;
bool printScreenDown = false;

void saveScreen() {
    listener->presentNow();
    page::saveScreen();
}

// Alt+Enter, F11 and PrintScreen belong to the page, not the program.
bool pageKey(const EmscriptenKeyboardEvent& key) {
    const std::string_view code = key.code;
    if (code == "F11" || (key.altKey && (code == "Enter" || code == "NumpadEnter"))) {
        if (!key.repeat) {
            page::toggleFullscreen();
        }
        return true;
    }
    if (code == "PrintScreen") {
        if (!key.repeat) {
            printScreenDown = true;
            saveScreen();
        }
        return true;
    }
    return false;
}

// The program's keys go to it, and the browser does not act on them too
// (scrolling on arrows and Space, going back on Backspace); every other
// key stays the browser's.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* key, void*) {
    if (pageKey(*key)) {
        return EM_TRUE;
    }
    const KeyModifiers modifiers{key->shiftKey != 0, key->ctrlKey != 0, key->altKey != 0,
                                 key->metaKey != 0};
    const std::uint16_t word = keyWordFor(key->code, key->key, modifiers);
    if (!programKey(word, modifiers)) {
        return EM_FALSE;
    }
    platform::feedKeyWord(word);
    page::wake();
    return EM_TRUE;
}

// Some systems keep PrintScreen for themselves and let the page see only
// its release.
EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* key, void*) {
    if (std::string_view(key->code) != "PrintScreen") {
        return EM_FALSE;
    }
    if (!printScreenDown) {
        saveScreen();
    }
    printScreenDown = false;
    return EM_TRUE;
}

std::uint16_t buttonBit(int button) {
    switch (button) {
        case 0:
            return platform::leftButtonBit;
        case 1:
            return platform::middleButtonBit;
        case 2:
            return platform::rightButtonBit;
        default:
            return 0;
    }
}

// A character the text field took: typed by an on-screen keyboard, an
// input method, or pasted.  Line breaks and deletions come as Enter and
// Backspace.
std::uint16_t typedWord(int character) {
    switch (character) {
        case '\r':
        case '\n':
            return platform::keyWord(platform::scanEnter, '\r');
        case '\b':
            return platform::keyWord(platform::scanBackspace, '\b');
        default:
            return character > 0 && character < 0x80 ? keyWordForText(static_cast<char>(character))
                                                     : 0;
    }
}

}  // namespace

void listenForInput(PageFrontEnd& frontEnd) {
    listener = &frontEnd;
    for (const char* target : {canvas, typing}) {
        emscripten_set_keydown_callback(target, nullptr, EM_TRUE, onKeyDown);
        emscripten_set_keyup_callback(target, nullptr, EM_TRUE, onKeyUp);
    }
}

}  // namespace web

// What the page hands on from its pointer and its text field (page.js),
// in picture pixels.
extern "C" {

EMSCRIPTEN_KEEPALIVE void torvex_point_at(int x, int y) {
    platform::feedMousePosition(x, y);
    web::page::wake();
}

// button: 0 left, 1 middle, 2 right, as the page's events number them.
EMSCRIPTEN_KEEPALIVE void torvex_press(int button, int down) {
    platform::feedMouseButton(web::buttonBit(button), down != 0);
    web::page::wake();
}

EMSCRIPTEN_KEEPALIVE void torvex_type(int character) {
    if (const std::uint16_t word = web::typedWord(character)) {
        platform::feedKeyWord(word);
        web::page::wake();
    }
}

// The page could take no more of the run's files: memory ran out.
EMSCRIPTEN_KEEPALIVE void torvex_refuse_run_files() {
    platform::feedFilesRefused();
    web::page::wake();
}

}  // extern "C"
