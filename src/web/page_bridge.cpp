// The calls into page.js, through emscripten's EM_JS; `Module.page` is the
// object that page.js hands to the program at start.
#include "web/page_bridge.h"

#include <emscripten.h>

#include <array>
#include <vector>

namespace veltrix::web {
namespace {

// Carries calls between the C++ front end and the page's object, pairing small JavaScript
// functions with C++ wrappers. Pointers arrive in JavaScript as byte offsets into the program's
// memory: pixels are viewed or copied from there, strings are decoded up to their closing zero,
// and events are written back into buffers the wrapper owns. Frames and reports are pushed to the
// page, while events, requests and button presses are polled. Only YieldToPage and WaitForPage
// suspend the program so that the browser can run.
EM_JS(void, JsShow,
      (const std::uint8_t* rgb, int width, int height, const std::uint8_t* scaled, int scaledWidth, int scaledHeight,
       int firstRow, int endRow),
      {
        const rows = HEAPU8.subarray(scaled + firstRow * scaledWidth * 3, scaled + endRow * scaledWidth * 3);
        Module.page.show(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height, rows, scaledWidth, scaledHeight,
                         firstRow);
      });

EM_JS(int, JsCanvasWidth, (), { return Module.page.canvasWidth(); });
EM_JS(int, JsCanvasHeight, (), { return Module.page.canvasHeight(); });
EM_JS(int, JsCanvasGeneration, (), { return Module.page.canvasGeneration(); });

// subarray is a view of the program's memory, not a copy, so the page must copy any pixels it
// keeps before this call returns.
EM_JS(void, JsSnapshot, (const char* name, const std::uint8_t* rgb, int width, int height, const char* text), {
  Module.page.snapshot(UTF8ToString(name), HEAPU8.subarray(rgb, rgb + width * height * 3), width, height,
                       UTF8ToString(text));
});

// Returns 0 when no event waits, else 1 + the PageEventKind; `numbers` takes
// the modifiers, the button, x, y and the picture's width.
EM_JS(int, JsNextPageEvent, (char* code, char* key, int size, int* numbers), {
  const event = Module.page.nextEvent();
  if (!event) return 0;
  stringToUTF8(event.code || '', code, size);
  stringToUTF8(event.key || '', key, size);
  const values = [ event.modifiers, event.button, event.x, event.y, event.width ];
  for (let index = 0; index < values.length; ++index) HEAP32[(numbers >> 2) + index] = values[index] | 0;
  return 1 + [ 'keydown', 'keyup', 'press', 'release', 'move', 'wheel', 'pinch' ].indexOf(event.type);
});

// The file is read whole during the call, so it must exist then; later changes need a new offer.
EM_JS(void, JsOfferFile, (const char* name, const char* path),
      { Module.page.offerFile(UTF8ToString(name), FS.readFile(UTF8ToString(path))); });

// slice copies the bytes, because the caller's vector may be freed while the page still holds the
// download.
EM_JS(void, JsOfferBytes, (const char* name, const std::uint8_t* bytes, int size),
      { Module.page.offerFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(int, JsRecordPresses, (), { return Module.page.recordPresses(); });
EM_JS(int, JsPicturePresses, (), { return Module.page.picturePresses(); });
EM_JS(int, JsNextMeshRequest, (char* format, int size), {
  const request = Module.page.nextMeshRequest();
  if (!request) return 0;
  stringToUTF8(request, format, size);
  return 1;
});
EM_JS(void, JsOfferPicture, (const char* name, const std::uint8_t* rgb, int width, int height),
      { Module.page.offerPicture(UTF8ToString(name), HEAPU8.slice(rgb, rgb + width * height * 3), width, height); });
EM_JS(void, JsReleaseKeptKey, (), { Module.page.releaseKeptKey(); });
EM_JS(int, JsStopScriptPressed, (), { return Module.page.stopScriptPressed() ? 1 : 0; });
EM_JS(void, JsRecording, (int recording), { Module.page.recording(Boolean(recording)); });

EM_JS(void, JsKeysRead, (const char* script), { Module.page.keysRead(UTF8ToString(script)); });
EM_JS(void, JsStatus, (const char* status), { Module.page.status(UTF8ToString(status)); });
EM_JS(void, JsWaiting, (), { Module.page.waiting(); });
EM_JS(void, JsIdle, (), { Module.page.idle(); });
EM_JS(void, JsEnd, (int exitCode, const char* finalText, const char* message),
      { Module.page.ended(exitCode, UTF8ToString(finalText), UTF8ToString(message)); });
// A 32-bit value arrives in JavaScript signed: seed 4294967295 comes as -1, and >>> 0 turns it
// back.
EM_JS(void, JsSeed, (unsigned seed), { Module.page.seed(seed >>> 0); });
EM_JS(void, JsScreenText, (const char* text), { Module.page.screenText(UTF8ToString(text)); });
// The program stays suspended until the page's promise settles; meanwhile the browser can deliver
// events.
EM_ASYNC_JS(void, JsWaitForPage, (int milliseconds), { await Module.page.waitForEvent(milliseconds); });

}  // namespace

// The picture goes over whole, the scaled image only in part. At a scaled width of 640, rows 10 to
// 12 are bytes 19200 to 23040; equal bounds give an empty view.
void ShowOnCanvas(const platform::RgbImage& picture, const platform::RgbImage& scaled, int firstRow, int endRow) {
  JsShow(picture.rgb.data(), picture.width, picture.height, scaled.rgb.data(), scaled.width, scaled.height, firstRow,
         endRow);
}

// None of the three calls suspends the program, so no page event can change the canvas between
// them.
CanvasSize ShownCanvasSize() { return {JsCanvasWidth(), JsCanvasHeight(), JsCanvasGeneration()}; }

void KeepSnapshot(const std::string& name, const platform::RgbImage& image, const std::string& text) {
  JsSnapshot(name.c_str(), image.rgb.data(), image.width, image.height, text.c_str());
}

std::optional<PageEvent> NextPageEvent() {
  std::array<char, 64> code{};
  std::array<char, 64> key{};
  std::array<int, 5> numbers{};
  // One size serves both text buffers, so they must stay equally long. Names are cut to 63 bytes
  // and a zero, and `numbers` needs room for five values.
  const int kind = JsNextPageEvent(code.data(), key.data(), static_cast<int>(code.size()), numbers.data());
  if (kind <= 0) return std::nullopt;
  // The order of PageEventKind must match the list of type names in JsNextPageEvent: 'press' is at
  // index 2, returns 3 and becomes kPress here.
  return PageEvent{static_cast<PageEventKind>(kind - 1),
                   code.data(),
                   key.data(),
                   numbers[0],
                   numbers[1],
                   numbers[2],
                   numbers[3],
                   numbers[4]};
}

void OfferFile(const std::string& name, const std::string& path) { JsOfferFile(name.c_str(), path.c_str()); }
void OfferBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // The size travels with the pointer, so zero bytes inside a file survive, as they would not in a
  // C string.
  JsOfferBytes(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}
int RecordPresses() { return JsRecordPresses(); }
int PicturePresses() { return JsPicturePresses(); }
std::optional<std::string> NextMeshRequest() {
  // Holds a name of up to 15 bytes and its zero; a longer one is cut.
  std::array<char, 16> format{};
  if (JsNextMeshRequest(format.data(), static_cast<int>(format.size())) == 0) return std::nullopt;
  return std::string(format.data());
}
void OfferPicture(const std::string& name, const platform::RgbImage& picture) {
  JsOfferPicture(name.c_str(), picture.rgb.data(), picture.width, picture.height);
}
void ReleaseKeptKey() { JsReleaseKeptKey(); }
bool StopScriptPressed() { return JsStopScriptPressed() != 0; }
void ReportRecording(bool recording) { JsRecording(recording ? 1 : 0); }
void ReportKeysRead(const std::string& script) { JsKeysRead(script.c_str()); }
void ReportStatus(const std::string& status) { JsStatus(status.c_str()); }
void ReportWaiting() { JsWaiting(); }
void ReportIdle() { JsIdle(); }
void ReportEnd(int exitCode, const std::string& finalText, const std::string& message) {
  JsEnd(exitCode, finalText.c_str(), message.c_str());
}
void ReportSeed(std::uint32_t seed) { JsSeed(seed); }
void ReportScreenText(const std::string& text) { JsScreenText(text.c_str()); }
// The value has fractions of a millisecond, which WebHost::Now drops.
double NowMilliseconds() { return emscripten_get_now(); }
// Even a sleep of 0 unwinds to the browser and resumes later, which needs ASYNCIFY.
void YieldToPage() { emscripten_sleep(0); }
void WaitForPage(int milliseconds) { JsWaitForPage(milliseconds); }

}  // namespace veltrix::web
