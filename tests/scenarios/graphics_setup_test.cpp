// The graphics set-up of the whole program: the automatic choice by adapter
// and command-line word, the driver and mode dialogue with its fallbacks and
// error loops, and a driver image that cannot be registered.
#include "scenario.h"
#include "support/scripted_host_link.h"

namespace veltrix {
namespace {

// The trailing blank belongs to the prompt, because the expected screens append the default answer
// straight to it: with "9" the row ends in "use: 9".
constexpr char kDriverPrompt[] = "Type number of Graphics Driver to use: ";
constexpr char kModePrompt[] = "Type number of Graphics Mode to use: ";
constexpr char kTitle[] = "          Veltrix - A 3-D Fractal Generation and Manipulation Program";

// A PC of its own, to ask the graphics library for its texts.
class LibraryTexts {
 public:
  LibraryTexts() : pc_(platform::PcConfig{}, host_) {}

  // Registers the built-in images and enters the mode before asking for its name, since a mode
  // number means something only to the driver in use. Each call repeats this on the same PC, so
  // names can be asked for one after another.
  std::string ModeName(int driver, int mode) {
    for (const platform::DriverImage& image : platform::BuiltInDriverImages()) pc_.graphics.RegisterBGIdriver(image);
    pc_.graphics.InitGraph(driver, mode, "");
    return pc_.graphics.GetModeName(mode);
  }
  std::string ErrorMessage(int code) const { return pc_.graphics.GraphErrorMsg(code); }
  // The message of registering the image of `name` damaged.
  std::string RegistrationError(const std::string& name) {
    // The list comes with the named image damaged, and only that one is registered, so the result
    // read afterwards belongs to it alone. A name that matches no image registers nothing, and the
    // text is then that of whatever GraphResult holds.
    for (const platform::DriverImage& image : platform::BuiltInDriverImages({name})) {
      if (image.name == name) pc_.graphics.RegisterBGIdriver(image);
    }
    return pc_.graphics.GraphErrorMsg(pc_.graphics.GraphResult());
  }

 private:
  // Must stay declared before pc_: members are built in order of declaration, and the constructor
  // hands host_ to pc_.
  platform::testing_support::ScriptedHostLink host_;
  platform::Pc pc_;
};

// Types the text, if any, as one script token.
std::string Typed(const std::string& text) { return text.empty() ? "" : "\"" + text + "\""; }

// Gives the lines the shape SnapText returns, so that whole screens compare with ==: each row is
// padded to 80 columns and blank rows fill up to 25. Lines beyond the 25th would be dropped
// without notice.
std::vector<std::string> Rows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) rows.push_back(Row(line));
  rows.resize(25, Row(""));
  return rows;
}

// The adapter line lands on row 3 and the prompt on row 18. The default driver is passed as text,
// just as the prompt shows it, so that a value outside the list, such as -2, can be expected too.
std::vector<std::string> DriverScreen(const std::string& adapterLine, const std::string& defaultDriver) {
  return Rows({"Initialize Graphics Screen; Choose Driver and Mode ", "", "", adapterLine, "",
               "These graphics adapters are supported:", "", "   1. CGA", "   2. MCGA", "   3. EGA",
               "   4. EGA64 (EGA card with 64K of memory)", "   5. EGAmono", "   6. IBM8514",
               "   7. HercMono (Hercules Monochrome)", "   8. AT&T400", "   9. VGA", "   10. PC3270", "",
               kDriverPrompt + defaultDriver});
}

// The second row is asked of the graphics library by its error code, so the tests hold no copy of
// the message's wording.
std::vector<std::string> FailureScreen(const std::string& heading, int code) {
  return Rows({heading, LibraryTexts().ErrorMessage(code), "", "Press Enter to continue . . ."});
}

// One automatic start: the adapter fitted, the command-line words, and the pixel size the figure's
// snapshot must then have.
struct AutomaticCase {
  platform::Adapter adapter;
  std::vector<std::string> parameters;
  int width;
  int height;
};

// googletest finds this by the argument's namespace, so it must stay in the same namespace as
// AutomaticCase; without it a failing case would be printed as raw bytes.
void PrintTo(const AutomaticCase& c, std::ostream* os) {
  *os << "adapter " << static_cast<int>(c.adapter);
  for (const std::string& word : c.parameters) *os << " " << word;
}

class AutomaticChoiceTest : public ScenarioTest, public testing::WithParamInterface<AutomaticCase> {};

// No dialogue: the first screen that waits for a key is the help screen.
TEST_P(AutomaticChoiceTest, EntersTheModeOfTheAdapterAndWordSilently) {
  host::HeadlessOptions options;
  options.pc.adapter = GetParam().adapter;
  options.parameters = GetParam().parameters;
  const Outcome outcome = Run("@snap help Return @snap view Esc", options);
  EXPECT_EQ(outcome.result.exitCode, 0);
  // Row 0 of the dialogue reads "Initialize Graphics Screen; ...", so finding the title in the
  // first snapshot, taken before any key, proves that no dialogue came first.
  EXPECT_EQ(SnapText("help")[0], Row(kTitle));
  EXPECT_EQ(SnapSize("view"), std::make_pair(GetParam().width, GetParam().height));
}

// On a VGA the digit picks the height: 0 gives 200 lines, 1 gives 350 and 2 gives 480, in upper or
// lower case. No word and the unknown word "colour" both end at 640x350. With "VGA2" in front,
// "MAN" does not open the dialogue.
INSTANTIATE_TEST_SUITE_P(Words, AutomaticChoiceTest,
                         testing::Values(AutomaticCase{platform::Adapter::kVga, {}, 640, 350},
                                         AutomaticCase{platform::Adapter::kVga, {"vga2"}, 640, 480},
                                         AutomaticCase{platform::Adapter::kVga, {"VGA0"}, 640, 200},
                                         AutomaticCase{platform::Adapter::kVga, {"Vga1"}, 640, 350},
                                         AutomaticCase{platform::Adapter::kVga, {"EGA"}, 640, 350},
                                         AutomaticCase{platform::Adapter::kVga, {"cga"}, 640, 200},
                                         AutomaticCase{platform::Adapter::kVga, {"VGA2", "MAN"}, 640, 480},
                                         AutomaticCase{platform::Adapter::kVga, {"colour"}, 640, 350},
                                         AutomaticCase{platform::Adapter::kEga, {}, 640, 350},
                                         AutomaticCase{platform::Adapter::kEga, {"CGA"}, 640, 200},
                                         AutomaticCase{platform::Adapter::kCga, {}, 640, 200},
                                         AutomaticCase{platform::Adapter::kHercules, {}, 720, 348}));

using DialogueTest = ScenarioTest;

TEST_F(DialogueTest, ManOpensTheDialogueOnAVgaAndEmptyAnswersKeepTheDetectedChoice) {
  host::HeadlessOptions options;
  options.parameters = {"man"};
  // The expected mode names come from a separate PC, where driver 9 is the VGA, as in the
  // dialogue's own list.
  LibraryTexts texts;
  const Outcome outcome = Run("@snap drivers Return @snap modes Return @snap help Return @snap view Esc", options);
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(SnapText("drivers"), DriverScreen("Your computer has the VGA graphics adapter.", "9"));
  EXPECT_EQ(SnapText("modes"),
            Rows({"Initialize Graphics Screen; Choose Driver and Mode ", "", "",
                  "Your computer has the VGA graphics adapter.", "", "Current graphics driver is VGA.",
                  "Current graphics mode is " + texts.ModeName(9, 2) + ".", "", "These graphics modes are available:",
                  "", "   0. " + texts.ModeName(9, 0), "   1. " + texts.ModeName(9, 1), "   2. " + texts.ModeName(9, 2),
                  "", std::string(kModePrompt) + "2"}));
  EXPECT_EQ(SnapText("help")[0], Row(kTitle));
  // Mode 2, the dialogue's default, has 480 lines, whereas the automatic choice on the same
  // adapter gives 350; the size therefore shows that the dialogue's answer was used.
  EXPECT_EQ(SnapSize("view"), std::make_pair(640, 480));
}

// The texts typed at the two prompts and the size that must result. An empty text types nothing,
// so the Return after it accepts the default on the screen.
struct AnswerCase {
  std::string driverAnswer;
  std::string modeAnswer;
  int width;
  int height;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << '"' << c.driverAnswer << "\" / \"" << c.modeAnswer << '"';
}

class DialogueAnswerTest : public ScenarioTest, public testing::WithParamInterface<AnswerCase> {};

// A driver number outside 1..10 becomes the detected VGA; a mode outside the
// driver's range becomes the detected mode 2; a text that is no number is 0.
TEST_P(DialogueAnswerTest, FallsBackWithoutAMessage) {
  const AnswerCase& c = GetParam();
  host::HeadlessOptions options;
  options.parameters = {"MAN"};
  // Typed quotes each answer, which keeps leading blanks such as those of "  9" inside a single
  // token. The snapshot "modes" is taken right after the driver answer, so an error screen in
  // between would be caught there.
  const Outcome outcome = Run(
      Typed(c.driverAnswer) + " Return @snap modes " + Typed(c.modeAnswer) + " Return @snap help Return @snap view Esc",
      options);
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(SnapText("modes")[5], Row("Current graphics driver is VGA.")) << c.driverAnswer;
  EXPECT_EQ(SnapText("help")[0], Row(kTitle));
  EXPECT_EQ(SnapSize("view"), std::make_pair(c.width, c.height)) << c.driverAnswer << " / " << c.modeAnswer;
}

// As a driver, "abc" counts as 0, which is out of range, and becomes the VGA. As a mode the same 0
// is valid and gives 640x200. The modes "7" and "-1" lie outside 0..2 and become 2, hence 640x480.
// Leading blanks do not spoil a number.
INSTANTIATE_TEST_SUITE_P(Answers, DialogueAnswerTest,
                         testing::Values(AnswerCase{"12", "", 640, 480}, AnswerCase{"0", "", 640, 480},
                                         AnswerCase{"abc", "", 640, 480}, AnswerCase{"9", "abc", 640, 200},
                                         AnswerCase{"  9", " 1", 640, 350}, AnswerCase{"9", "7", 640, 480},
                                         AnswerCase{"9", "-1", 640, 480}));

// The automatic choice of "VGA" fails on an EGA and leaves 9 and 1 as defaults;
// the failed driver choice shows the library's message and falls back to the
// detected EGA, whose mode 1 then works.
TEST_F(DialogueTest, VgaWordOnAnEgaFailsIntoTheDialogueWithItsChoiceAsDefaults) {
  host::HeadlessOptions options;
  options.pc.adapter = platform::Adapter::kEga;
  options.parameters = {"VGA"};
  const Outcome outcome = Run(
      "@snap drivers Return @snap failed Return @snap again Return @snap modes Return @snap help Return @snap view Esc",
      options);
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(SnapText("drivers"), DriverScreen("Your computer has the EGA graphics adapter.", "9"));
  EXPECT_EQ(SnapText("failed"), FailureScreen("Error loading graphics drivers", platform::grNotDetected));
  // The default has moved from the failed 9 to 3, the detected EGA, so a bare Return now succeeds.
  EXPECT_EQ(SnapText("again"), DriverScreen("Your computer has the EGA graphics adapter.", "3"));
  // The prompt's row depends on the number of modes: the list starts on row 10 and a blank row
  // follows it, so the EGA's two modes put the prompt on row 13, where the VGA's three put it on
  // row 14.
  EXPECT_EQ(SnapText("modes")[13], Row(std::string(kModePrompt) + "1"));
  EXPECT_EQ(SnapSize("view"), std::make_pair(640, 350));
}

// Adapters without an automatic choice open the dialogue whatever the word.
TEST_F(DialogueTest, McgaOpensTheDialogueEvenWithAWord) {
  host::HeadlessOptions options;
  options.pc.adapter = platform::Adapter::kMcga;
  options.parameters = {"VGA"};
  // The script runs out at the driver prompt, so the run reaches no figure and only the screen is
  // checked.
  Run("@snap drivers", options);
  EXPECT_EQ(SnapText("drivers"), DriverScreen("Your computer has the MCGA graphics adapter.", "2"));
}

// With no adapter the default -2 stays -2, InitGraph fails, and the dialogue
// repeats until the script ends at its prompt.
TEST_F(DialogueTest, NoAdapterShowsTheErrorLoop) {
  host::HeadlessOptions options;
  options.pc.adapter = platform::Adapter::kNone;
  const Outcome outcome = Run("@snap drivers Return @snap failed Return @snap again", options);
  EXPECT_EQ(outcome.result.exitCode, 3);
  EXPECT_EQ(SnapText("drivers"), DriverScreen("No graphics adapter is detected.", "-2"));
  EXPECT_EQ(SnapText("failed"), FailureScreen("Error loading graphics drivers", platform::grNotDetected));
  // Unlike the EGA case, the second dialogue has no detected driver to offer instead, so the same
  // default returns and another Return would fail in the same way.
  EXPECT_EQ(SnapText("again"), DriverScreen("No graphics adapter is detected.", "-2"));
}

TEST_F(DialogueTest, ADriverThatCannotBeRegisteredHaltsWithExitCodeOne) {
  host::HeadlessOptions options;
  options.pc.corruptedDrivers = {"HERC"};
  const Outcome outcome = Run("Return Esc", options);
  EXPECT_EQ(outcome.result.exitCode, 1);
  // The final text carries the library's own message for the damaged image, obtained by damaging
  // the same image on a separate PC.
  EXPECT_EQ(outcome.result.finalText,
            "Error registering the graphics driver:" + LibraryTexts().RegistrationError("HERC") +
                "\nThis error should never happen; perhaps this copy of the program is corrupted.\nProgram halted.\n");
  // These values can be read although the program halted, because Run also observes the state when
  // RunProgram ends by an exception.
  EXPECT_FALSE(outcome.graphicsInitialised);
  EXPECT_EQ(outcome.mouseResets, 2);
}

}  // namespace
}  // namespace veltrix
