#include "frontends/web/page_calls.h"

#include <emscripten.h>

// The bodies are JavaScript that calls the page's functions (page/page.js);
// the C preprocessor reads them, so they hold no // comments, and no arrow
// functions (it parts their "=>").

EM_JS(void, torvex_present, (const std::uint8_t* rgba, std::size_t size),
      { Module.page.present(HEAPU8.subarray(rgba, rgba + size)); });
EM_JS(std::uint32_t, torvex_frame_number, (), { return Module.page.frameNumber(); });
EM_ASYNC_JS(void, torvex_wait_for_frame, (), { await Module.page.nextFrame(); });
EM_ASYNC_JS(void, torvex_wait_for_frame_or_input, (), { await Module.page.nextFrameOrInput(); });
EM_ASYNC_JS(void, torvex_wait_for_input, (), { await Module.page.nextInput(); });
EM_JS(void, torvex_wake, (), { Module.page.wake(); });
EM_ASYNC_JS(void, torvex_yield_to_page, (), { await Module.page.yieldToPage(); });
EM_JS(void, torvex_note_idle, (bool upToDate), { Module.page.idle(upToDate); });
EM_JS(bool, torvex_take_run, (double bytes, const char* command, std::size_t size),
      { return Module.page.takeRun(bytes, UTF8ToString(command, size)); });
// The file is read straight out of the in-memory file system, not through
// the program's memory, and leaves it at once.  Memory running out here,
// or while the program writes a file, fails the run, not the program: the
// write goes on as if done, and the run is told to end.
EM_JS(void, torvex_zip_file, (const char* name, std::size_t size), {
    const file = UTF8ToString(name, size);
    let data = null;
    try {
        data = FS.readFile(file);
    } catch (error) {
        Module.page.runFailed(error);
    }
    FS.unlink(file);
    if (data) {
        Module.page.zipFile(file, data);
    }
});
EM_JS(void, torvex_guard_file_writes, (), {
    const write = FS.write;
    FS.write = function(stream, buffer, offset, length, position, canOwn) {
        try {
            return write(stream, buffer, offset, length, position, canOwn);
        } catch (error) {
            if (!(error instanceof RangeError)) {
                throw error;
            }
            Module.page.runFailed(error);
            return length;
        }
    };
});
EM_ASYNC_JS(void, torvex_wait_for_zip, (), { await Module.page.zipRoom(); });
EM_JS(void, torvex_finish_zip, (const char* name, std::size_t size),
      { Module.page.finishZip(UTF8ToString(name, size)); });
EM_JS(void, torvex_text_entry, (bool on), { Module.page.textEntry(on); });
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
void waitForInput() {
    torvex_wait_for_input();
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
// A double holds every size a page could take, exactly.
bool takeRun(std::uint64_t bytes, std::string_view makeCommand) {
    return torvex_take_run(static_cast<double>(bytes), makeCommand.data(), makeCommand.size());
}
void zipFile(std::string_view name) {
    torvex_zip_file(name.data(), name.size());
}
void guardFileWrites() {
    torvex_guard_file_writes();
}
void waitForZip() {
    torvex_wait_for_zip();
}
void finishZip(std::string_view name) {
    torvex_finish_zip(name.data(), name.size());
}
void textEntry(bool on) {
    torvex_text_entry(on);
}
void saveScreen() {
    torvex_save_screen();
}
void toggleFullscreen() {
    torvex_toggle_fullscreen();
}

}  // namespace web::page
