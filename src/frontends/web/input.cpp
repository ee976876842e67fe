#include "frontends/web/input.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <string_view>

#include "frontends/web/keymap.h"
#include "frontends/web/page_calls.h"
#include "frontends/web/page_front_end.h"
#include "platform/graphics.h"
#include "platform/mouse_driver.h"

namespace web {
namespace {

constexpr const char* canvas = "#screen";

PageFrontEnd* listener = nullptr;
double motionRestX = 0.0;  // picture pixels not yet handed on
double motionRestY = 0.0;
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

// Returning true keeps the browser from acting on the event too (scrolling
// on arrows and Space, going back on Backspace).  Ctrl and Meta shortcuts
// stay the browser's as well.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* key, void*) {
    if (pageKey(*key)) {
        return EM_TRUE;
    }
    const std::uint16_t word =
        keyWordFor(key->code, key->key,
                   {key->shiftKey != 0, key->ctrlKey != 0, key->altKey != 0, key->metaKey != 0});
    if (word == 0) {
        return EM_FALSE;
    }
    platform::feedKeyWord(word);
    page::wake();
    return key->ctrlKey || key->metaKey ? EM_FALSE : EM_TRUE;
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

// Canvas pixels become picture pixels; fractions are kept so slow motion
// is not lost.
EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* mouse, void*) {
    double width = 0.0;
    double height = 0.0;
    if (emscripten_get_element_css_size(canvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS ||
        width <= 0.0 || height <= 0.0) {
        return EM_FALSE;
    }
    motionRestX += static_cast<double>(mouse->movementX) * platform::screenWidth / width;
    motionRestY += static_cast<double>(mouse->movementY) * platform::screenHeight / height;
    const int dx = static_cast<int>(std::trunc(motionRestX));
    const int dy = static_cast<int>(std::trunc(motionRestY));
    motionRestX -= dx;
    motionRestY -= dy;
    if (dx != 0 || dy != 0) {
        platform::feedMouseMotion(dx, dy);
        page::wake();
    }
    return EM_TRUE;
}

std::uint16_t buttonBit(unsigned short button) {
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

EM_BOOL onMouseButton(int type, const EmscriptenMouseEvent* mouse, void*) {
    const std::uint16_t bit = buttonBit(mouse->button);
    if (bit == 0) {
        return EM_FALSE;
    }
    platform::feedMouseButton(bit, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    page::wake();
    return EM_TRUE;
}

// The page going away is a request to end, as closing the window is.
const char* onBeforeUnload(int, const void*, void*) {
    platform::feedEndRequest();
    page::wake();
    return nullptr;
}

}  // namespace

void listenForInput(PageFrontEnd& frontEnd) {
    listener = &frontEnd;
    emscripten_set_keydown_callback(canvas, nullptr, EM_TRUE, onKeyDown);
    emscripten_set_keyup_callback(canvas, nullptr, EM_TRUE, onKeyUp);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, onMouseMove);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, onMouseButton);
    // A button let go outside the canvas is still let go.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE,
                                    onMouseButton);
    emscripten_set_beforeunload_callback(nullptr, onBeforeUnload);
}

}  // namespace web
