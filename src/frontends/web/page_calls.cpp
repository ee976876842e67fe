#include "frontends/web/page_calls.h"

#include <emscripten.h>

// The bodies are JavaScript that calls the page's functions (page/page.js);
// the C preprocessor reads them, so they hold no // comments.

EM_JS(void, torvex_present, (const std::uint8_t* rgba, std::size_t size),
      { Module.page.present(HEAPU8.subarray(rgba, rgba + size)); });
EM_JS(std::uint32_t, torvex_frame_number, (), { return Module.page.frameNumber(); });
EM_ASYNC_JS(void, torvex_wait_for_frame, (), { await Module.page.nextFrame(); });
EM_ASYNC_JS(void, torvex_wait_for_frame_or_input, (), { await Module.page.nextFrameOrInput(); });
EM_JS(void, torvex_wake, (), { Module.page.wake(); });
EM_ASYNC_JS(void, torvex_yield_to_page, (), { await Module.page.yieldToPage(); });
EM_JS(void, torvex_note_idle, (bool upToDate), { Module.page.idle(upToDate); });
EM_JS(void, torvex_add_zip_part, (const std::uint8_t* bytes, std::size_t size),
      { Module.page.addZipPart(HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, torvex_offer_zip, (const char* name, std::size_t size),
      { Module.page.offerZip(UTF8ToString(name, size)); });
EM_JS(void, torvex_report_zip_failure, (const char* reason, std::size_t size),
      { Module.page.zipFailed(UTF8ToString(reason, size)); });
EM_JS(void, torvex_save_screen, (), { Module.page.saveScreen(); });
EM_JS(void, torvex_toggle_fullscreen, (), { Module.page.toggleFullscreen(); });

namespace web::page {

void present(std::span<const std::uint8_t> rgba) {
    torvex_present(rgba.data(), rgba.size());
}
std::uint32_t frameNumber() {
    return torvex_frame_number();
}
void waitForFrame() {
    torvex_wait_for_frame();
}
void waitForFrameOrInput() {
    torvex_wait_for_frame_or_input();
}
void wake() {
    torvex_wake();
}
void yieldToPage() {
    torvex_yield_to_page();
}
double now() {
    return emscripten_get_now();
}
void noteIdle(bool upToDate) {
    torvex_note_idle(upToDate);
}
void addZipPart(std::span<const std::uint8_t> bytes) {
    torvex_add_zip_part(bytes.data(), bytes.size());
}
void offerZip(std::string_view name) {
    torvex_offer_zip(name.data(), name.size());
}
void reportZipFailure(std::string_view reason) {
    torvex_report_zip_failure(reason.data(), reason.size());
}
void saveScreen() {
    torvex_save_screen();
}
void toggleFullscreen() {
    torvex_toggle_fullscreen();
}

}  // namespace web::page
