#include <string>

#include "app/window.h"

namespace torvex::app {

namespace {

// A build for render hosts and servers: the commands, no window.
class NoWindow : public platform::FrontEnd {
  public:
    std::string displayMissing() const override {
        return "this torvex was built without the window (TORVEX_WINDOW=OFF)";
    }
    std::string open() override { return displayMissing(); }
    void close() override {}
    void pump(bool) override {}
    void pageShown() override {}
};

}  // namespace

std::unique_ptr<platform::FrontEnd> makeWindow() {
    return std::make_unique<NoWindow>();
}

}  // namespace torvex::app
