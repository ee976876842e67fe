// The page's glTF maker, torvex-glb.js: the program's own glTF writer on
// its own, which the page runs in a worker (page/glb.js) so that its
// memory goes when the file is made, and the tests run under node.
//
//   torvex-glb LIMIT KEY VALUE ...
//
// From a fresh start's settings with each KEY set to its VALUE (the keys
// of a settings file), writes NAME.glb into the current folder when the
// file takes at most LIMIT bytes.  First it prints, a line each, the most
// bytes the file takes, its name and the torvex make command that writes
// the same file without a browser.  Status 0 when the file was written, 3
// when it may take more than LIMIT bytes (nothing is written), 2 for
// arguments it does not take.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/run_files.h"
#include "gltf/glb_animation.h"
#include "spiral/params.h"
#include "spiral/setting_texts.h"
#include "writers/output_file.h"

namespace {

constexpr int tooLarge = 3;
constexpr int badArguments = 2;

int refuse(const std::string& why) {
    std::fprintf(stderr, "torvex-glb: %s\n", why.c_str());
    return badArguments;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return refuse("usage: torvex-glb LIMIT KEY VALUE ...");
    }
    char* end = nullptr;
    const double limit = std::strtod(argv[1], &end);
    if (end == argv[1] || *end != '\0' || !(limit >= 0)) {
        return refuse("LIMIT must be a number of bytes");
    }
    torvex::SpiralParams settings = torvex::defaultSettings();
    std::vector<std::string_view> words(argv + 2, argv + argc);
    words.insert(words.end(), {"format", "gltf"});
    if (const std::string why = web::applySettingWords(settings, words); !why.empty()) {
        return refuse(why);
    }
    const std::uint64_t most = torvex::gltf::glbBytesAtMost(settings);
    const std::string name = torvex::gltf::glbFileName(settings.fileName);
    std::printf("%llu\n%s\n%s\n", static_cast<unsigned long long>(most), name.c_str(),
                web::makeCommandFor(settings).c_str());
    std::fflush(stdout);
    if (static_cast<double>(most) > limit) {
        return tooLarge;
    }
    const torvex::gltf::GlbOutcome outcome = torvex::gltf::writeGlbAnimation(
        torvex::outputFile, name, settings, torvex::gltf::defaultFps, [](int) { return true; });
    return outcome == torvex::gltf::GlbOutcome::written ? 0 : tooLarge;
}
