// SetupGraphics: the linked drivers, detection, the automatic choice of driver
// and mode, and the dialogue that asks for them until InitGraph succeeds.
#include <string>

#include "gfxsetup/graphics_setup.h"
#include "platform/text_case.h"
#include "state/program.h"

namespace veltrix {
namespace {

// Brings the program into graphics mode: it registers the drivers, detects the adapter, then picks
// driver and mode itself or asks for them on text pages. One Choice travels through the steps:
// detection fills it, a failed automatic attempt leaves its pair there as defaults, and the
// dialogue changes it. A successful attempt also leaves the matching palette map in the program.
// The driver must be settled before the mode, because the list of modes is that of the chosen
// driver.
constexpr int kLastListedDriver = 10;
constexpr std::size_t kAnswerLength = 60;
// Each column is one past the length of its prompt: the driver prompt has 39 characters, the mode
// prompt 37. A prompt with new wording needs a new column.
constexpr int kDriverPromptColumn = 40;
constexpr int kModePromptColumn = 38;

// The detected pair stays as first found and replaces answers out of range, while driver and mode
// are the pair to try next. graphicsReady tells the header whether there is a current driver and
// mode to show.
struct Choice {
  int detectedDriver = 0;
  int detectedMode = 0;
  int driver = 0;
  int mode = 0;
  bool graphicsReady = false;
};

// The library may write back into its arguments; the choice keeps its own values.
int TryInitGraph(platform::Graphics& graphics, int driver, int mode) {
  graphics.InitGraph(driver, mode, "");
  return graphics.GraphResult();
}

// With an adapter not named here, or none, the dialogue opens whatever the command-line word is.
bool OffersAutomaticChoice(int detectedDriver) {
  return detectedDriver == platform::kCga || detectedDriver == platform::kEga ||
         detectedDriver == platform::kHercMono || detectedDriver == platform::kVga;
}

// A known word wins over detection, so CGA on a detected VGA tries the CGA driver. No word, or an
// unknown one, keeps the detected driver.
int DriverOfWord(const std::string& word, int detectedDriver) {
  if (word == "CGA") return platform::kCga;
  if (word == "EGA") return platform::kEga;
  if (word == "VGA" || word == "VGA0" || word == "VGA1" || word == "VGA2") return platform::kVga;
  if (word == "HERC") return platform::kHercMono;
  return detectedDriver;
}

int ModeOfDriver(int driver) {
  switch (driver) {
    case platform::kCga: return 4;       // 640x200
    case platform::kHercMono: return 0;  // 720x348
    default: return 1;                   // 640x350 on EGA and VGA
  }
}

// True when the automatic choice entered graphics mode; otherwise the choice
// holds the driver and mode it tried, as defaults of the dialogue.
bool ChooseAutomatically(Program& program, Choice& choice, const std::string& word) {
  if (word == "MAN" || !OffersAutomaticChoice(choice.detectedDriver)) return false;
  choice.driver = DriverOfWord(word, choice.detectedDriver);
  choice.mode = ModeOfDriver(choice.driver);
  // These words replace the mode just chosen: VGA0 tries mode 0, where plain VGA tries mode 1.
  if (word == "VGA0") choice.mode = 0;
  if (word == "VGA1") choice.mode = 1;
  if (word == "VGA2") choice.mode = 2;
  if (TryInitGraph(program.pc.graphics, choice.driver, choice.mode) == platform::grOk) {
    program.paletteMap = SelectPaletteMap(choice.driver, choice.mode);
    return true;
  }
  program.pc.graphics.CloseGraph();
  return false;
}

void WriteHeader(platform::Pc& pc, const Choice& choice) {
  platform::Console& console = pc.console;
  console.WriteLn("Initialize Graphics Screen; Choose Driver and Mode ");
  console.WriteLn();
  console.WriteLn();
  if (choice.detectedDriver == platform::grNotDetected) {
    console.WriteLn("No graphics adapter is detected.");
  } else {
    console.WriteLn("Your computer has the " + std::string(AdapterName(choice.detectedDriver)) + " graphics adapter.");
  }
  // True on the first mode page, since the driver step ends only with graphics running. A failed
  // mode attempt clears it, so the next page leaves these lines out.
  if (choice.graphicsReady) {
    console.WriteLn();
    console.WriteLn("Current graphics driver is " + std::string(AdapterName(choice.driver)) + ".");
    console.WriteLn("Current graphics mode is " + pc.graphics.GetModeName(choice.mode) + ".");
  }
  console.WriteLn();
}

void WriteListEntry(platform::Console& console, int number, std::string_view name) {
  console.WriteLn("   " + std::to_string(number) + ". " + std::string(name));
}

// Shows the default where the answer will be typed, so that typing overwrites it.
std::string AskNumber(platform::Console& console, const std::string& prompt, int value, int column) {
  console.Write(prompt + std::to_string(value));
  console.GotoXY(column, console.WhereY());
  return console.ReadLn().substr(0, kAnswerLength);
}

void ReportFailure(platform::Console& console, const std::string& heading, const std::string& message) {
  console.TextMode(3);
  console.WriteLn(heading);
  console.WriteLn(message);
  console.WriteLn();
  console.WriteLn("Press Enter to continue . . .");
  // The line read is dropped; the wait keeps the message on the screen until the next page
  // replaces it.
  console.ReadLn();
}

bool TryDriverChoice(Program& program, Choice& choice) {
  platform::Pc& pc = program.pc;
  TryInitGraph(pc.graphics, choice.driver, choice.mode);  // its result is not examined
  pc.console.TextMode(3);
  WriteHeader(pc, choice);
  pc.console.WriteLn("These graphics adapters are supported:");
  pc.console.WriteLn();
  for (int number = 1; number <= kLastListedDriver; ++number) WriteListEntry(pc.console, number, AdapterName(number));
  pc.console.WriteLn();
  const std::string answer =
      AskNumber(pc.console, "Type number of Graphics Driver to use: ", choice.driver, kDriverPromptColumn);
  // An empty answer keeps the default shown. One that is not a number becomes 0, which the next
  // check replaces with the detected driver.
  if (!answer.empty()) choice.driver = ReadIntegerAnswer(answer);
  // Kept: tested after an empty answer too; out of range gives the detected driver.
  if (choice.driver > kLastListedDriver || choice.driver < 1) choice.driver = choice.detectedDriver;
  pc.console.WriteLn();
  // Kept: the prompt is written and nothing is read; the drivers are linked in.
  pc.console.Write("Path to .bgi files ");
  const int result = TryInitGraph(pc.graphics, choice.driver, choice.mode);
  // Set even when the attempt failed; the step is then repeated, so the last pair tried decides.
  program.paletteMap = SelectPaletteMap(choice.driver, choice.mode);
  choice.graphicsReady = result == platform::grOk;
  if (choice.graphicsReady) return true;
  // The driver that failed is not offered again: detection supplies a new pair as defaults for the
  // next round.
  choice.driver = platform::kDetect;
  choice.mode = 0;
  pc.graphics.DetectGraph(choice.driver, choice.mode);
  pc.graphics.CloseGraph();
  // Kept: "drivers" here, "driver" after a failed mode choice.
  ReportFailure(pc.console, "Error loading graphics drivers", pc.graphics.GraphErrorMsg(result));
  return false;
}

bool TryModeChoice(Program& program, Choice& choice) {
  platform::Pc& pc = program.pc;
  pc.console.TextMode(3);
  WriteHeader(pc, choice);
  pc.console.WriteLn("These graphics modes are available:");
  pc.console.WriteLn();
  int lowest = 0;
  int highest = 0;
  pc.graphics.GetModeRange(choice.driver, lowest, highest);
  for (int number = lowest; number <= highest; ++number)
    WriteListEntry(pc.console, number, pc.graphics.GetModeName(number));
  pc.console.WriteLn();
  const std::string answer =
      AskNumber(pc.console, "Type number of Graphics Mode to use: ", choice.mode, kModePromptColumn);
  if (!answer.empty()) choice.mode = ReadIntegerAnswer(answer);
  // Kept: bounded by GetMaxMode, not the highest mode listed; out of range gives the detected mode.
  if (choice.mode > pc.graphics.GetMaxMode() || choice.mode < lowest) choice.mode = choice.detectedMode;
  const int result = TryInitGraph(pc.graphics, choice.driver, choice.mode);
  program.paletteMap = SelectPaletteMap(choice.driver, choice.mode);
  choice.graphicsReady = result == platform::grOk;
  if (choice.graphicsReady) return true;
  pc.graphics.CloseGraph();
  ReportFailure(pc.console, "Error loading graphics driver", pc.graphics.GraphErrorMsg(result));
  return false;
}

}  // namespace

void SetupGraphics(Program& program, const std::vector<std::string>& parameters) {
  platform::Graphics& graphics = program.pc.graphics;
  for (const platform::DriverImage& image : platform::BuiltInDriverImages(program.pc.corruptedDrivers)) {
    RegisterLinkedDriver(program, image);
  }
  // The routine holds a reference to the graphics object inside program, so program must live as
  // long as the driver may be asked to detect.
  graphics.InstallUserDriver("VGA256", [&graphics] { return DetectVGA256(graphics); });
  Choice choice;
  graphics.DetectGraph(choice.detectedDriver, choice.detectedMode);
  choice.driver = choice.detectedDriver;
  choice.mode = choice.detectedMode;
  // Only the first parameter counts, in either case, so vga0 works like VGA0. Without parameters
  // the word is empty and the detected driver is tried.
  const std::string word = parameters.empty() ? std::string() : platform::UpperCase(parameters.front());
  if (ChooseAutomatically(program, choice, word)) return;
  // The dialogue has no cancel: each choice is asked again until InitGraph succeeds.
  while (!TryDriverChoice(program, choice)) continue;
  while (!TryModeChoice(program, choice)) continue;
}

}  // namespace veltrix
