#include "frontends/web/page_calls.h"

#include <emscripten.h>

// The bodies are JavaScript that calls the page's functions (page/page.js);
// the C preprocessor reads them, so they hold no // comments, and no arrow
// functions (it parts their "=>"); clang-format would part "!==" too.
// clang-format off

EM_JS(void, torvex_present, (const std::uint8_t* rgba, std::size_t size),
      { Module.page.present(HEAPU8.subarray(rgba, rgba + size)); });
EM_JS(std::uint32_t, torvex_frame_number, (), { return Module.page.frameNumber(); });
EM_ASYNC_JS(void, torvex_wait_for_frame, (), { await Module.page.nextFrame(); });
EM_ASYNC_JS(void, torvex_wait_for_frame_or_input, (), { await Module.page.nextFrameOrInput(); });
EM_ASYNC_JS(void, torvex_wait_for_input, (), { await Module.page.nextInput(); });
EM_JS(void, torvex_wake, (), { Module.page.wake(); });
EM_ASYNC_JS(void, torvex_yield_to_page, (), { await Module.page.yieldToPage(); });
EM_JS(void, torvex_note_idle, (bool upToDate), { Module.page.idle(upToDate); });
EM_JS(bool, torvex_take_run, (double bytes, const char* command, std::size_t size,
                              const char* settings, std::size_t settingsSize), {
    return Module.page.takeRun(bytes, UTF8ToString(command, size),
                               UTF8ToString(settings, settingsSize).split(String.fromCharCode(10)));
});
// A file of the in-memory file system keeps what the program writes to its
// end as the pieces written, each copied once out of the program's memory
// (page.js keeps the pieces), instead of one array copied anew as it
// grows; the page takes the pieces of a finished file as they are.  Memory
// running out here fails the run, not the program: the write goes on as
// if done, and the run is told to end.  (MEMFS keeps the operations of all
// its files in one table.)
EM_JS(void, torvex_hold_written_files, (), {
    const ops = MEMFS.ops_table.file.stream;
    const write = ops.write;
    const read = ops.read;
    ops.write = function(stream, buffer, offset, length, position, canOwn) {
        const node = stream.node;
        if (position !== node.usedBytes || (node.usedBytes > 0 && !node.pieces)) {
            return write(stream, buffer, offset, length, position, canOwn);
        }
        try {
            if (node.usedBytes === 0) {
                node.pieces = [];
            }
            node.pieces.push(Module.page.piece(buffer.subarray(offset, offset + length)));
        } catch (error) {
            if (!(error instanceof RangeError)) {
                throw error;
            }
            Module.page.runFailed(error);
        }
        node.usedBytes += length;
        node.timestamp = Date.now();
        return length;
    };
    ops.read = function(stream, buffer, offset, length, position) {
        const node = stream.node;
        if (node.pieces) {
            const pieces = node.pieces;
            node.pieces = null;
            node.contents = new Uint8Array(node.usedBytes);
            let at = 0;
            for (const piece of pieces) {
                node.contents.set(piece, at);
                at += piece.length;
            }
        }
        return read(stream, buffer, offset, length, position);
    };
});
// The finished file leaves the file system for the run's zip.
EM_JS(void, torvex_zip_file, (const char* name, std::size_t size), {
    const file = UTF8ToString(name, size);
    const node = FS.lookupPath(file).node;
    try {
        const pieces = node.pieces || [FS.readFile(file)];
        Module.page.zipFile(file, pieces, node.usedBytes);
    } catch (error) {
        if (!(error instanceof RangeError)) {
            throw error;
        }
        Module.page.runFailed(error);
    }
    FS.unlink(file);
});
EM_JS(bool, torvex_zip_has_room, (), { return Module.page.zipHasRoom(); });
EM_ASYNC_JS(void, torvex_wait_for_zip, (), { await Module.page.zipRoom(); });
EM_JS(void, torvex_finish_zip, (const char* name, std::size_t size),
      { Module.page.finishZip(UTF8ToString(name, size)); });
EM_JS(void, torvex_text_entry, (bool on), { Module.page.textEntry(on); });
EM_JS(void, torvex_save_screen, (), { Module.page.saveScreen(); });
EM_JS(void, torvex_toggle_fullscreen, (), { Module.page.toggleFullscreen(); });

// clang-format on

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
bool takeRun(std::uint64_t bytes, std::string_view makeCommand,
             const std::vector<std::string>& settings) {
    std::string lines;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        lines += i == 0 ? "" : "\n";
        lines += settings[i];
    }
    return torvex_take_run(static_cast<double>(bytes), makeCommand.data(), makeCommand.size(),
                           lines.data(), lines.size());
}
void zipFile(std::string_view name) {
    torvex_zip_file(name.data(), name.size());
}
void holdWrittenFiles() {
    torvex_hold_written_files();
}
bool zipHasRoom() {
    return torvex_zip_has_room();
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
