// The calls into page.js, through emscripten's EM_JS; `Module.page` is the
// object that page.js hands to the program at start.
#include "web/page_bridge.h"

#include <emscripten.h>

#include <array>
#include <vector>

namespace veltrix::web {
namespace {

EM_JS(void, JsShow, (const std::uint8_t* rgb, int width, int height),
      { Module.page.show(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height); });

EM_JS(void, JsSnapshot, (const char* name, const std::uint8_t* rgb, int width, int height, const char* text), {
  Module.page.snapshot(UTF8ToString(name), HEAPU8.subarray(rgb, rgb + width * height * 3), width, height,
                       UTF8ToString(text));
});

// Returns 0 when no event waits, else 1 for a key going down, 2 for one going up.
EM_JS(int, JsNextKeyEvent, (char* code, int size, int* modifiers), {
  const event = Module.page.nextKeyEvent();
  if (!event) return 0;
  stringToUTF8(event.code, code, size);
  HEAP32[modifiers >> 2] = event.modifiers;
  return event.down ? 1 : 2;
});

EM_JS(void, JsOfferFile, (const char* name, const char* path),
      { Module.page.offerFile(UTF8ToString(name), FS.readFile(UTF8ToString(path))); });

EM_JS(void, JsOfferBytes, (const char* name, const std::uint8_t* bytes, int size),
      { Module.page.offerFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(int, JsRecordPresses, (), { return Module.page.recordPresses(); });
EM_JS(void, JsRecording, (int recording), { Module.page.recording(Boolean(recording)); });

EM_JS(void, JsTypedKeys, (const char* script), { Module.page.typedKeys(UTF8ToString(script)); });
EM_JS(void, JsStatus, (const char* status), { Module.page.status(UTF8ToString(status)); });
EM_JS(void, JsWaiting, (), { Module.page.waiting(); });
EM_JS(void, JsEnd, (int exitCode, const char* finalText, const char* message),
      { Module.page.ended(exitCode, UTF8ToString(finalText), UTF8ToString(message)); });
EM_JS(void, JsSeed, (unsigned seed), { Module.page.seed(seed >>> 0); });

}  // namespace

void ShowOnCanvas(const platform::RgbImage& image) { JsShow(image.rgb.data(), image.width, image.height); }

void KeepSnapshot(const std::string& name, const platform::RgbImage& image, const std::string& text) {
  JsSnapshot(name.c_str(), image.rgb.data(), image.width, image.height, text.c_str());
}

std::optional<PageKeyEvent> NextKeyEvent() {
  std::array<char, 64> code{};
  int modifiers = 0;
  int kind = JsNextKeyEvent(code.data(), static_cast<int>(code.size()), &modifiers);
  if (kind == 0) return std::nullopt;
  return PageKeyEvent{kind == 1, code.data(), modifiers};
}

void OfferFile(const std::string& name, const std::string& path) { JsOfferFile(name.c_str(), path.c_str()); }
void OfferBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  JsOfferBytes(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}
int RecordPresses() { return JsRecordPresses(); }
void ReportRecording(bool recording) { JsRecording(recording ? 1 : 0); }
void ReportTypedKeys(const std::string& script) { JsTypedKeys(script.c_str()); }
void ReportStatus(const std::string& status) { JsStatus(status.c_str()); }
void ReportWaiting() { JsWaiting(); }
void ReportEnd(int exitCode, const std::string& finalText, const std::string& message) {
  JsEnd(exitCode, finalText.c_str(), message.c_str());
}
void ReportSeed(std::uint32_t seed) { JsSeed(seed); }
double NowMilliseconds() { return emscripten_get_now(); }
void YieldToPage(unsigned milliseconds) { emscripten_sleep(milliseconds); }

}  // namespace veltrix::web
