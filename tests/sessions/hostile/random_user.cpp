#include "random_user.h"

#include <array>
#include <string>
#include <string_view>

#include "menu/menu_items.h"
#include "support/menu_figures.h"
#include "support/user.h"

namespace torvex::testing {

namespace {

using headless::Button;
using headless::Key;
using headless::Session;

// splitmix64: the same numbers from a seed on every platform, unlike the
// standard library's distributions.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t n>
    const T& pick(const std::array<T, n>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(n)))];
    }

  private:
    std::uint64_t state_;
};

constexpr std::array<Key, 15> anyKey = {
    Key::esc,  Key::enter, Key::space, Key::backspace, Key::up,  Key::down, Key::left, Key::right,
    Key::pgUp, Key::pgDn,  Key::home,  Key::end,       Key::ins, Key::del,  Key::f1,
};
constexpr std::array<Key, 10> quietKey = {
    Key::backspace, Key::up,   Key::down, Key::left, Key::right,
    Key::pgUp,      Key::pgDn, Key::home, Key::end,  Key::del,
};
// No digits, so that random input cannot set a count; no Y, so that it
// seldom answers Quit with YES.
constexpr std::string_view noiseCharacters =
    "abcdefghijklmnopqrstuvwxzABCDEFGHIJKLMNOPQRSTUVWXZ .-+()*/,;=";

constexpr std::array<std::string_view, 12> smallCounts = {"1", "2", "3", "3", "4",  "5",
                                                          "6", "7", "8", "9", "10", "12"};
// Odd entries that still leave a count small.
constexpr std::array<std::string_view, 16> oddSmallCounts = {
    "-0", "0", "-7", "+3", " 5", "05", "3.9", "2e0", "e", "abc", "1e-", ".", "+", "-", "", "4x"};
// The exponent lets three characters reach the field's limit.  Two of them
// make a frame far too large to finish soon; one alone, with the other
// counts at 1, a frame of some ten thousand lines.
constexpr std::array<std::string_view, 5> largeCounts = {"3e4", "9e9", "1e9", "5e3", "2e4"};
constexpr std::array<std::string_view, 20> radii = {
    "1",   "0.5",  "2.25",  "-0", "1e99", "3e4", "-1e9", "1e-99",  "nan", "inf",
    "0x8", "9999", "1e308", "-",  "..",   "+.5", "1e+",  "abcdef", "( )", ""};
constexpr std::array<std::string_view, 16> names = {"A",    "SPIR", "x1",  "a b", "(*)",  "-+",
                                                    "TRVX", "/",    "..",  ".",   "../x", "a/b",
                                                    "/x",   "....", "Z.Z", ""};

constexpr std::array<MenuItem, 3> countsOfASpiral = {itemSides, itemLevels, itemLayers};

class RandomUser {
  public:
    RandomUser(Session& session, std::uint64_t seed) : s_(session), dice_(seed) {}

    // Returns what it did.
    std::string episode() {
        switch (dice_.below(12)) {
            case 0:
            case 1:
            case 2:
                noise(dice_.between(10, 80));
                return "random input";
            case 3:
                pickAnyItem();
                noise(dice_.between(5, 30));
                return "an item picked, then random input";
            case 4:
            case 5:
                typeIntoAField();
                return "typing into a field";
            case 6:
                chooseOptions();
                return "choosing a color, the rotation or the format";
            case 7:
                testSmallSpiral();
                return "TEST of a small spiral";
            case 8:
            case 9:
                makeSmallSpiral();
                return "MAKE of a small spiral";
            case 10:
                testLargeSpiral();
                return "TEST of a large spiral";
            default:
                readInfoScreens();
                return "help or about";
        }
    }

    std::string end() {
        if (dice_.chance(50)) {
            backToMenu();
            s_.press(Key::esc).press('y');
            return "the end: Esc, then Y";
        }
        // Wherever the user is, even in the middle of a MAKE.
        if (dice_.chance(50)) {
            makeSmallSpiral(false);
        } else {
            noise(dice_.between(0, 20));
        }
        paced(600).requestEnd();
        if (dice_.chance(50)) {
            paced(200).requestEnd();  // asked again before the end came
            return "the end: asked to end twice";
        }
        return "the end: asked to end";
    }

  private:
    // A step due after some polls, whether the program waits or not.
    Session& paced(int maxPolls = 400) { return s_.afterPolls(dice_.below(maxPolls + 1)); }

    void noise(int steps) {
        for (int i = 0; i < steps; ++i) {
            noiseStep();
        }
    }

    void noiseStep() {
        Session& s = paced();
        switch (dice_.below(20)) {
            case 0:
                s.press(dice_.pick(anyKey));
                break;
            case 1:
            case 2:
                s.press(dice_.chance(50) ? Key::enter : Key::space);
                break;
            case 3:
            case 4:
            case 5:
                s.press(dice_.pick(quietKey));
                break;
            case 6:
            case 7:
            case 8:
                s.press(noiseCharacters[static_cast<std::size_t>(
                    dice_.below(static_cast<int>(noiseCharacters.size())))]);
                break;
            case 9:
                s.keyWord(rawKeyWord());
                break;
            case 10:
            case 11:
            case 12:
            case 13:
                s.moveMouse(dice_.between(-50, 30), dice_.between(-40, 40));
                break;
            case 14:
                s.moveMouse(dice_.between(-700, 40), dice_.between(-400, 400));
                break;
            case 15:
                s.buttonDown(anyButton());
                break;
            case 16:
            case 17:
                s.buttonUp(anyButton());
                break;
            default:
                s.click(anyButton());
                break;
        }
    }

    // The right button opens Quit in the menu, where random input is likely
    // to answer YES; it comes seldom, so that most sessions run their course.
    // Motions lean to the left, where Quit has NO.
    Button anyButton() { return dice_.chance(95) ? Button::left : Button::right; }

    // Any BIOS key word, extended keys and Alt combinations too, but none
    // that types a digit or a Y.
    std::uint16_t rawKeyWord() {
        for (;;) {
            const auto word = static_cast<std::uint16_t>(dice_.next());
            const char c = static_cast<char>(word & 0xFF);
            if ((c < '0' || c > '9') && c != 'y' && c != 'Y') {
                return word;
            }
        }
    }

    // Esc ends every command and stops a run; after it the menu or Quit is
    // open, a second Esc goes from one to the other, and N answers Quit.
    // The releases go first: a held button would keep the program waiting
    // for them.  The second Esc comes once keys typed ahead are read, in
    // case they had filled the keyboard buffer and the first was lost.
    void backToMenu() {
        paced().buttonUp(Button::left);
        s_.afterPolls(0).buttonUp(Button::right);
        s_.afterPolls(0).press(Key::esc);
        s_.afterPolls(3000).press(Key::esc);
        s_.press('n');
        // Into the menu column's top left corner, inside the Sides item.
        s_.moveMouse(-1000, -1000);
        on_ = itemSides;
        corner_ = true;
    }

    void moveTo(MenuItem item) {
        if (corner_) {
            s_.moveMouse(10, textLine(item) - itemTop(itemSides));
            corner_ = false;
        } else {
            toItem(s_, item, on_);
        }
        on_ = item;
    }

    // Opens the item by a key or by a click.
    void open(MenuItem item) {
        moveTo(item);
        switch (dice_.below(3)) {
            case 0:
                s_.press(Key::enter);
                break;
            case 1:
                s_.press(Key::space);
                break;
            default:
                s_.click(Button::left);
                break;
        }
    }

    void pickAnyItem() {
        backToMenu();
        open(static_cast<MenuItem>(dice_.below(menuItemCount)));
    }

    // Enter or the left button keeps the text, Esc or the right button
    // throws it away.
    void finishEntry() {
        switch (dice_.below(6)) {
            case 0:
                s_.press(Key::esc);
                break;
            case 1:
                s_.click(Button::right);
                break;
            case 2:
                s_.click(Button::left);
                break;
            default:
                s_.press(Key::enter);
                break;
        }
    }

    void enter(MenuItem item, std::string_view text) {
        open(item);
        s_.type(text);
        s_.press(Key::enter);
    }

    void typeIntoAField() {
        backToMenu();
        const auto item =
            static_cast<MenuItem>(dice_.below(6) == 0 ? itemFilename : dice_.below(6));
        open(item);
        if (dice_.chance(20)) {
            s_.press(dice_.pick(quietKey));  // editing keys in an empty box
        }
        s_.type(typedText(item));
        if (dice_.chance(20)) {
            s_.press(dice_.pick(quietKey)).press(Key::ins).type(typedText(item));
        }
        finishEntry();
    }

    std::string typedText(MenuItem item) {
        if (item == itemFilename) {
            return std::string(dice_.pick(names));
        }
        if (item == itemSphereRadius || item == itemConeRadius) {
            return std::string(dice_.pick(radii));
        }
        return std::string(dice_.chance(70) ? dice_.pick(smallCounts) : dice_.pick(oddSmallCounts));
    }

    // Colors, rotation and format by keys and by the mouse.
    void chooseOptions() {
        backToMenu();
        switch (dice_.below(3)) {
            case 0:
                open(static_cast<MenuItem>(itemOuterColor + dice_.below(3)));
                for (int i = dice_.between(0, 6); i > 0; --i) {
                    if (dice_.chance(50)) {
                        s_.press(dice_.pick(quietKey));
                    } else {
                        s_.moveMouse(dice_.between(-80, 80), dice_.between(-80, 80));
                    }
                }
                finishEntry();
                break;
            case 1:
                open(itemRotation);
                s_.press(std::string_view("nxyzq")[static_cast<std::size_t>(dice_.below(5))]);
                break;
            default:
                open(itemOutput);
                if (dice_.chance(50)) {
                    s_.moveMouse(toRightButton, 0);
                }
                s_.press(Key::enter);
                break;
        }
    }

    void readInfoScreens() {
        backToMenu();
        if (dice_.chance(50)) {
            s_.press(Key::f1);
            for (int i = dice_.between(0, 4); i > 0; --i) {
                paced().press(dice_.pick(quietKey));
            }
        } else {
            open(itemAbout);
        }
        noise(dice_.between(0, 5));
    }

    // Run, then TEST or MAKE; the ball opens over TEST.
    void run(bool make) {
        open(itemRun);
        if (make) {
            s_.moveMouse(toRightButton, 0);
        }
        s_.press(Key::enter);
    }

    // A key or a held button stops a run (TEST runs until one comes); it
    // comes after a while, at whatever point of a frame.
    void stopTheRun(int maxPolls = 1000) {
        switch (dice_.below(4)) {
            case 0:
                paced(maxPolls).buttonDown(anyButton());
                paced().buttonUp(Button::left);
                s_.afterPolls(0).buttonUp(Button::right);
                break;
            case 1:
                paced(maxPolls).press(Key::esc);
                break;
            default:
                paced(maxPolls).press(noiseCharacters[static_cast<std::size_t>(
                    dice_.below(static_cast<int>(noiseCharacters.size())))]);
                break;
        }
    }

    void setSmallSpiral(bool frames) {
        for (const MenuItem item : countsOfASpiral) {
            enter(item, std::to_string(dice_.between(item == itemSides ? 3 : 1, 6)));
        }
        if (frames) {
            enter(itemFrames, std::to_string(dice_.between(1, 6)));
        }
    }

    void testSmallSpiral() {
        backToMenu();
        if (dice_.chance(50)) {
            setSmallSpiral(false);
        }
        run(false);
        stopTheRun();
    }

    void makeSmallSpiral(bool stoppable = true) {
        backToMenu();
        setSmallSpiral(true);
        if (dice_.chance(30)) {
            enter(itemFilename, dice_.pick(names));
        }
        run(true);
        if (stoppable && dice_.chance(30)) {
            stopTheRun();
        }
    }

    // A frame too large to finish soon, stopped; then small again.
    void testLargeSpiral() {
        backToMenu();
        for (const MenuItem item : countsOfASpiral) {
            enter(item, dice_.chance(60) ? dice_.pick(largeCounts) : std::string_view("1"));
        }
        run(false);
        stopTheRun(20);
        backToMenu();
        setSmallSpiral(false);
    }

    Session& s_;
    Dice dice_;
    MenuItem on_ = itemSides;
    bool corner_ = false;  // the ball is in the menu column's top left corner
};

}  // namespace

std::vector<Episode> addRandomSession(Session& session, const RandomSession& shape) {
    RandomUser user(session, shape.seed);
    std::vector<Episode> episodes;
    for (int i = 0; i < shape.episodes; ++i) {
        const std::size_t first = session.stepCount();
        episodes.push_back({first, user.episode()});
    }
    const std::size_t first = session.stepCount();
    episodes.push_back({first, user.end()});
    return episodes;
}

std::string episodeOf(const std::vector<Episode>& episodes, std::size_t step) {
    std::string found = "before the first episode";
    for (std::size_t i = 0; i < episodes.size() && episodes[i].firstStep <= step; ++i) {
        found = "episode " + std::to_string(i + 1) + " of " + std::to_string(episodes.size()) +
                ", " + episodes[i].what;
    }
    return found;
}

}  // namespace torvex::testing
