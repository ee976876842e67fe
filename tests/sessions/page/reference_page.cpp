// The shown page of the native program on the headless device after a
// user's steps, as the RGBA pixels a canvas holds, for the browser tests to
// compare the page's canvas with.
//
//   web_reference_page OUT.rgba STEP...
// A step is a key (up, down, left, right, enter, esc, space, f1), type:TEXT,
// at:X,Y (the pointer over that picture pixel), move:DX,DY (relative, in
// picture pixels), click, rclick, or flips:N, which holds the next step
// until the program has shown N more pages.  room:BYTES, anywhere, makes
// the device take runs of at most that many bytes of files, as the page
// does.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/palette.h"
#include "support/session.h"

namespace {

using torvex::testing::Button;
using torvex::testing::Key;
using torvex::testing::Session;

bool addKey(Session& session, std::string_view step) {
    struct Named {
        std::string_view name;
        Key key;
    };
    constexpr Named keys[] = {{"up", Key::up},       {"down", Key::down},   {"left", Key::left},
                              {"right", Key::right}, {"enter", Key::enter}, {"esc", Key::esc},
                              {"space", Key::space}, {"f1", Key::f1}};
    for (const Named& named : keys) {
        if (named.name == step) {
            session.press(named.key);
            return true;
        }
    }
    return false;
}

bool addStep(Session& session, std::string_view step) {
    if (addKey(session, step)) {
        return true;
    }
    if (step.starts_with("type:")) {
        session.type(step.substr(5));
        return true;
    }
    if (step.starts_with("move:") || step.starts_with("at:")) {
        const bool absolute = step.starts_with("at:");
        int x = 0;
        int y = 0;
        const std::string numbers(step.substr(step.find(':') + 1));
        if (std::sscanf(numbers.c_str(), "%d,%d", &x, &y) != 2) {
            return false;
        }
        if (absolute) {
            session.pointAt(x, y);
        } else {
            session.moveMouse(x, y);
        }
        return true;
    }
    if (step.starts_with("room:")) {
        session.holdFilesUpTo(std::strtoull(std::string(step.substr(5)).c_str(), nullptr, 10));
        return true;
    }
    if (step.starts_with("flips:")) {
        session.afterFlips(std::atoi(std::string(step.substr(6)).c_str()));
        return true;
    }
    if (step == "click" || step == "rclick") {
        session.click(step == "click" ? Button::left : Button::right);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: web_reference_page OUT.rgba STEP...\n", stderr);
        return 2;
    }
    Session session;
    for (int i = 2; i < argc; ++i) {
        if (!addStep(session, argv[i])) {
            std::fprintf(stderr, "unknown step %s\n", argv[i]);
            return 2;
        }
    }
    session.capture("page").requestEnd();
    const headless::Result result = torvex::testing::runProgram(session);
    const headless::Capture& page = result.capture("page");
    if (page.empty()) {
        std::fputs("the program ended before the page was captured\n", stderr);
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (const std::uint8_t index : page.pixels) {
        const platform::Rgb& color = platform::palette[index & 15];
        const char rgba[] = {static_cast<char>(color.r), static_cast<char>(color.g),
                             static_cast<char>(color.b), static_cast<char>(0xFF)};
        out.write(rgba, sizeof rgba);
    }
    return out ? 0 : 1;
}
