// The page's keys give the key words the headless device gives for the
// same keys on a US keyboard, which the whole-program tests rely on, and
// follow the user's layout for the characters typed.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "frontends/headless/keys.h"
#include "frontends/web/keymap.h"
#include "platform/keyboard.h"

namespace {

using headless::Key;
using web::KeyModifiers;
using web::keyWordFor;

constexpr KeyModifiers none{};
constexpr KeyModifiers shift{.shift = true};
constexpr KeyModifiers ctrl{.ctrl = true};
constexpr KeyModifiers alt{.alt = true};
constexpr KeyModifiers altGr{.ctrl = true, .alt = true};  // as some systems report it
constexpr KeyModifiers meta{.meta = true};

TEST(WebKeymap, KeysOfAUsKeyboardGiveTheHeadlessDevicesWords) {
    struct Case {
        std::string_view code;
        std::string_view key;
        KeyModifiers modifiers;
        std::uint16_t expected;
    };
    const std::array<Case, 20> cases = {{
        {"Escape", "Escape", none, headless::keyWordFor(Key::esc)},
        {"Enter", "Enter", none, headless::keyWordFor(Key::enter)},
        {"NumpadEnter", "Enter", none, headless::keyWordFor(Key::enter)},
        {"Space", " ", none, headless::keyWordFor(Key::space)},
        {"Backspace", "Backspace", none, headless::keyWordFor(Key::backspace)},
        {"ArrowUp", "ArrowUp", none, headless::keyWordFor(Key::up)},
        {"ArrowDown", "ArrowDown", shift, headless::keyWordFor(Key::down)},
        {"ArrowLeft", "ArrowLeft", none, headless::keyWordFor(Key::left)},
        {"ArrowRight", "ArrowRight", none, headless::keyWordFor(Key::right)},
        {"PageUp", "PageUp", none, headless::keyWordFor(Key::pgUp)},
        {"PageDown", "PageDown", none, headless::keyWordFor(Key::pgDn)},
        {"Home", "Home", none, headless::keyWordFor(Key::home)},
        {"End", "End", none, headless::keyWordFor(Key::end)},
        {"Insert", "Insert", none, headless::keyWordFor(Key::ins)},
        {"Delete", "Delete", none, headless::keyWordFor(Key::del)},
        {"F1", "F1", none, headless::keyWordFor(Key::f1)},
        {"KeyY", "y", none, headless::keyWordFor('y')},
        {"KeyN", "N", shift, headless::keyWordFor('N')},
        {"Digit5", "5", none, headless::keyWordFor('5')},
        {"Period", ".", none, headless::keyWordFor('.')},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(keyWordFor(c.code, c.key, c.modifiers), c.expected) << c.code << " " << c.key;
    }
}

TEST(WebKeymap, EveryPrintableCharacterTypesAsTheHeadlessDeviceTypesIt) {
    for (char c = ' '; c <= '~'; ++c) {
        const std::string_view key(&c, 1);
        EXPECT_EQ(keyWordFor("", key, none), headless::keyWordFor(c)) << c;
        EXPECT_EQ(web::keyWordForText(c), headless::keyWordFor(c)) << c;
    }
}

TEST(WebKeymap, CharactersFollowTheLayoutAndCommandsTheKeysPlace) {
    struct Case {
        std::string_view code;
        std::string_view key;
        KeyModifiers modifiers;
        std::uint16_t expected;
    };
    const std::array<Case, 13> cases = {{
        // A German keyboard swaps Y and Z; a French one has A where Q is.
        {"KeyY", "z", none, platform::keyWord(0x2C, 'z')},
        {"KeyQ", "a", none, platform::keyWord(0x1E, 'a')},
        // AltGr types characters; so does the layout's own shifted digit.
        {"KeyQ", "@", altGr, platform::keyWord(0x03, '@')},
        {"Digit7", "/", shift, platform::keyWord(0x35, '/')},
        // Ctrl and Alt go by the key's place.
        {"KeyC", "c", ctrl, platform::keyWord(0x2E, 3)},
        {"KeyX", "x", alt, platform::keyWord(0x2D, 0)},
        // The number pad moves with NumLock off and types digits with it on.
        {"Numpad7", "Home", none, platform::keyWord(platform::scanHome, 0)},
        {"Numpad5", "Clear", none, platform::keyWord(0x4C, 0)},
        {"Numpad7", "7", none, headless::keyWordFor('7')},
        // Keys the PC keyboard had no word for, and the system's own.
        {"KeyA", "Dead", none, 0},
        {"KeyQ", "\xC3\xA4", none, 0},  // a character beyond ASCII
        {"F11", "F11", none, 0},
        {"KeyC", "c", meta, 0},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(keyWordFor(c.code, c.key, c.modifiers), c.expected) << c.code << " " << c.key;
    }
}

// On-screen keyboards often report their Enter and Backspace without a
// place on the keyboard.
TEST(WebKeymap, AKeyWithoutAPlaceGoesByItsName) {
    EXPECT_EQ(keyWordFor("", "Enter", none), headless::keyWordFor(Key::enter));
    EXPECT_EQ(keyWordFor("", "Backspace", none), headless::keyWordFor(Key::backspace));
    EXPECT_EQ(keyWordFor("Unidentified", "ArrowLeft", none), headless::keyWordFor(Key::left));
    EXPECT_EQ(keyWordFor("", "Unidentified", none), 0);
    EXPECT_EQ(keyWordFor("", "Process", none), 0);  // a key an input method takes
}

// The page keeps the program's keys from the browser and leaves it the
// rest: reloading, going back, moving the focus, its menus and shortcuts.
TEST(WebKeymap, OnlyTheProgramsKeysAreTheProgramsOwn) {
    struct Case {
        std::string_view code;
        std::string_view key;
        KeyModifiers modifiers;
        bool programs;
    };
    const std::array<Case, 25> cases = {{
        {"KeyA", "a", none, true},
        {"Digit7", "/", shift, true},
        {"Space", " ", none, true},
        {"Escape", "Escape", none, true},
        {"Enter", "Enter", shift, true},
        {"Backspace", "Backspace", none, true},
        {"F1", "F1", none, true},
        {"ArrowLeft", "ArrowLeft", shift, true},
        {"PageDown", "PageDown", none, true},
        {"Delete", "Delete", none, true},
        {"Numpad4", "ArrowLeft", none, true},
        {"F5", "F5", none, false},
        {"F3", "F3", none, false},
        {"F6", "F6", none, false},
        {"F10", "F10", none, false},
        {"ArrowLeft", "ArrowLeft", alt, false},
        {"ArrowRight", "ArrowRight", ctrl, false},
        {"KeyD", "d", alt, false},
        {"KeyC", "c", ctrl, false},
        {"KeyR", "r", meta, false},
        {"KeyQ", "@", altGr, true},
        {"Tab", "Tab", none, false},
        {"Tab", "Tab", shift, false},
        {"Backspace", "Backspace", alt, false},
        {"Numpad5", "Clear", none, false},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(web::programKey(keyWordFor(c.code, c.key, c.modifiers), c.modifiers), c.programs)
            << c.code << " " << c.key;
    }
}

}  // namespace
