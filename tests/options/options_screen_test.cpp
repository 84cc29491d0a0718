// The options screen driven with typed keys on a program set up as at start.
#include "options/options_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/us_layout.h"
#include "state/program.h"
#include "support/scripted_host_link.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {
namespace {

using platform::KeyCode;
using platform::testing_support::Character;
using platform::testing_support::Row;
using platform::testing_support::ScriptedHostLink;
using platform::testing_support::TextScreen;

// As a constant expression the dereference is checked at compile time: an empty optional would not
// build.
constexpr KeyCode kF10 = *platform::FunctionKey(10);
constexpr KeyCode kLeft = platform::ExtendedKey(platform::kScanLeft);
constexpr KeyCode kPgUp = platform::ExtendedKey(platform::kScanPgUp);

// Row pads to the full 80 columns, so comparing with these also catches text left behind to the
// right.
const std::string kTitleRow = Row("Change Parameters and Options");
const std::string kPromptRow = Row("Type a letter to change options or <Esc> to exit");
const std::string kNoteRow1 = Row("Note: Changing initial shape does not take effect until you restart");
const std::string kNoteRow2 = Row("      the fractal by pressing 'I' at the view screen.");

// The fixture repeats the program's start: heap, graphics, view, default settings and then the
// first mesh. Tests queue keys, run one or more visits to the options screen, and read the screens
// the host kept at each wait for a key. Settings live in program, so they carry over from one
// visit to the next within a test.
class OptionsScreenTest : public ::testing::Test {
 protected:
  OptionsScreenTest() : pc(platform::PcConfig{}, keys), program(pc) {
    // The heap comes first because the shape builder at the end fills the mesh store. These are
    // expectations since GoogleTest's fatal assertions cannot be used in a constructor.
    EXPECT_TRUE(InitHeap(program.surface.store, program.memory));
    // The drivers must be registered before InitGraph, which is asked to detect one.
    for (const platform::DriverImage& image : platform::BuiltInDriverImages()) pc.graphics.RegisterBGIdriver(image);
    int driver = platform::kDetect;
    int mode = 0;
    pc.graphics.InitGraph(driver, mode, "");
    EXPECT_EQ(pc.graphics.GraphResult(), platform::grOk);
    InitView(program);
    SetDefaultFractalType(program.fractal);
    SetDefaultShape(program.shape);
    SetDefaultDisplayMode(program.display);
    program.zRangePolicy = TruncateZ;
    // Called last, when the store exists and SetDefaultShape has chosen the builder.
    program.shape.currentBuilder(program.surface);
  }
  // The destructor's body runs before the members are destroyed, so store and memory are still
  // alive here.
  ~OptionsScreenTest() override { FreeHeap(program.surface.store, program.memory); }

  // Only queues the keys; nothing is read until Visit runs the screen.
  void Press(const std::vector<KeyCode>& pressed) {
    for (const KeyCode& key : pressed) keys.Queue(key);
  }

  // Runs one visit; the keys end with Esc unless the test says otherwise.
  const std::vector<TextScreen>& Visit() {
    RunOptionsScreen(program);
    // Keys left over would mean the screen closed earlier than the test intended.
    EXPECT_TRUE(keys.AllTyped());
    // The last element is the screen at the visit's final wait, after every earlier key has been
    // handled; tests with a second visit read that one through back().
    return keys.Screens();
  }

  ScriptedHostLink keys;
  platform::Pc pc;
  Program program;
};

TEST_F(OptionsScreenTest, ShowsTheSettingsOnTheirRowsAndNothingElse) {
  keys.Queue(platform::kEscKey);
  const TextScreen& screen = Visit().front();

  // Index 0 is a filler so that rows keep their numbers 1 to 25. Every row starts blank, so stray
  // text on a row not named below fails the test.
  std::vector<std::string> expected(platform::kTextRows + 1, Row(""));
  expected[1] = kTitleRow;
  expected[5] = Row("D Solid Mesh Surface is in use. ");
  expected[6] = Row("F Fractal type 1, Middle Triangle is in use. ");
  expected[7] = Row("I Initial Shape Triangle is in use. ");
  expected[8] = Row("T Triangle factor 1.000000");
  expected[25] = kPromptRow;
  for (int row = 1; row <= platform::kTextRows; ++row) EXPECT_EQ(screen[row], expected[row]) << "row " << row;
}

// The keys exclude the closing Esc, which the test adds. The three rows are given without padding
// and are those shown after the last key.
struct StepCase {
  std::vector<KeyCode> pressed;
  const char* displayRow;
  const char* fractalRow;
  const char* shapeRow;
};
void PrintTo(const StepCase& c, std::ostream* out) {
  for (const KeyCode& key : c.pressed) *out << int(key.ascii) << '/' << int(key.scan) << ' ';
}

class OptionsStepTest : public OptionsScreenTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OptionsStepTest, StepsTheSettingsAndRedrawsTheirRows) {
  Press(GetParam().pressed);
  keys.Queue(platform::kEscKey);
  const TextScreen& last = Visit().back();

  EXPECT_EQ(last[5], Row(GetParam().displayRow));
  EXPECT_EQ(last[6], Row(GetParam().fractalRow));
  EXPECT_EQ(last[7], Row(GetParam().shapeRow));
}

const char* const kSolid = "D Solid Mesh Surface is in use. ";
const char* const kFirstType = "F Fractal type 1, Middle Triangle is in use. ";
const char* const kTriangle = "I Initial Shape Triangle is in use. ";

std::vector<KeyCode> Times(int count, char letter) { return std::vector<KeyCode>(count, Character(letter)); }

INSTANTIATE_TEST_SUITE_P(
    Keys, OptionsStepTest,
    ::testing::Values(StepCase{{Character('d')}, "D Transparent Mesh Surface is in use. ", kFirstType, kTriangle},
                      StepCase{
                          {Character('D'), Character('d')}, "D Filled in Surface is in use. ", kFirstType, kTriangle},
                      StepCase{Times(4, 'd'), kSolid, kFirstType, kTriangle},
                      StepCase{{kF10}, "D Transparent Mesh Surface is in use. ", kFirstType, kTriangle},
                      StepCase{{Character('f')}, kSolid, "F Fractal type 2, Outer Triangles is in use. ", kTriangle},
                      StepCase{Times(10, 'f'), kSolid, "F Fractal type 11, Holey Moley is in use. ", kTriangle},
                      StepCase{Times(11, 'F'), kSolid, kFirstType, kTriangle},
                      StepCase{{Character('i')}, kSolid, kFirstType, "I Initial Shape Pyramid is in use. "},
                      StepCase{{kPgUp}, kSolid, kFirstType, "I Initial Shape Pyramid is in use. "},
                      StepCase{Times(3, 'I'), kSolid, kFirstType, "I Initial Shape Half Pyramid is in use. "},
                      StepCase{Times(4, 'i'), kSolid, kFirstType, kTriangle},
                      StepCase{{kLeft, Character('q'), Character(' ')}, kSolid, kFirstType, kTriangle}));

TEST_F(OptionsScreenTest, HoleyMoleyIsFollowedByMiddleTriangle) {
  Press(Times(10, 'f'));
  keys.Queue(platform::kEscKey);
  Visit();
  EXPECT_EQ(program.fractal.fractalType, 11);
  // Queued only now, after the first visit has ended on its Esc, so that the step from 11 starts
  // from a setting kept between visits.
  keys.Queue(Character('f'));
  keys.Queue(platform::kEscKey);
  EXPECT_EQ(Visit().back()[6], Row(kFirstType));
  EXPECT_EQ(program.fractal.fractalType, 1);
  // The type number and the step function are separate fields; the wrap to 1 has to change both,
  // or the screen would name one fractal while another was built.
  EXPECT_EQ(program.fractal.currentStep, IterationStepOf(1));
}

TEST_F(OptionsScreenTest, NoteLinesAppearAfterTheFirstIAndStayForTheVisitOnly) {
  Press({Character('d'), Character('i'), Character('d'), Character('i'), Character('i'), Character('i')});
  keys.Queue(platform::kEscKey);
  const std::vector<TextScreen>& screens = Visit();
  // Six keys and the Esc make seven waits. Screen 0 precedes every key and screen n follows key n,
  // so the first I, the second key, shows from screen 2 on.
  ASSERT_EQ(screens.size(), 7u);
  for (std::size_t shown = 0; shown < screens.size(); ++shown) {
    const bool noted = shown >= 2;  // the redraw after the I of the second key
    EXPECT_EQ(screens[shown][20], noted ? kNoteRow1 : Row("")) << "screen " << shown;
    EXPECT_EQ(screens[shown][21], noted ? kNoteRow2 : Row("")) << "screen " << shown;
  }
  EXPECT_EQ(screens.back()[7], Row(kTriangle));  // stepped back to the shape in force

  keys.Queue(platform::kEscKey);
  const TextScreen& laterVisit = Visit().back();
  EXPECT_EQ(laterVisit[20], Row(""));
  EXPECT_EQ(laterVisit[21], Row(""));
}

struct FactorCase {
  const char* typed;
  double factor;
  const char* row;
};
void PrintTo(const FactorCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class OptionsFactorTest : public OptionsScreenTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(OptionsFactorTest, TypedFactorIsShownWithSixDecimalsOnTheRedrawnScreen) {
  keys.Queue(Character('t'));
  keys.QueueLine(GetParam().typed);
  keys.Queue(platform::kEscKey);
  const std::vector<TextScreen>& screens = Visit();

  // Before the first typed character the field shows the old value in column 19.
  EXPECT_EQ(screens[1][8], Row("T Triangle factor 1.000000"));
  EXPECT_EQ(screens.back()[8], Row(std::string("T Triangle factor ") + GetParam().row));
  // The stored factor is checked as well as the text, because six decimals could hide a small
  // difference. The values used are all exact in binary.
  EXPECT_EQ(ToDouble(Widen(program.surface.triangleFactor)), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Lines, OptionsFactorTest,
                         ::testing::Values(FactorCase{" 2.5", 2.5, "2.500000"}, FactorCase{"2.5 ", 0.0, "0.000000"},
                                           FactorCase{"abc", 0.0, "0.000000"}, FactorCase{"-.5", -0.5, "-0.500000"},
                                           FactorCase{"1e2", 100.0, "100.000000"}, FactorCase{"0.5", 0.5, "0.500000"},
                                           FactorCase{"", 1.0, "1.000000"}));

TEST_F(OptionsScreenTest, ReturnLeavesLikeEscAndTheWayOutCoversThePrompt) {
  keys.Queue(platform::kReturnKey);
  EXPECT_EQ(Visit().size(), 1u);
  // The text buffer can still be read although the display is back in graphics. The shorter
  // message must replace the whole prompt, or its tail would show here.
  EXPECT_EQ(pc.console.RowText(25), Row("Working . . ."));
  EXPECT_EQ(pc.display, platform::DisplayKind::kGraphics);
}

TEST_F(OptionsScreenTest, TheWayOutKeepsTheEyeOutsideTheModelBox) {
  // Places the eye inside the box, so leaving the screen has to move it.
  program.view.eyeDistance = StoreReal(Constant(1.0));
  keys.Queue(platform::kEscKey);
  Visit();
  // |yMin| = 2 is the first bound beyond the eye; 2 x 1.01 lies beyond every other.
  EXPECT_EQ(ToDouble(Widen(program.view.eyeDistance)), 2.0 * ToDouble(Widen(StoreReal(Constant(1.01)))));
}

// Two triangles in far-last order: triangle 0 at z = 1, triangle 1 at z = 0.
class OptionsSortTest : public OptionsScreenTest {
 protected:
  // Runs after the base constructor and replaces the mesh built there. Points 0 to 2 belong to the
  // first triangle and 3 to 5 to the second, so a triangle's first corner tells which one it is.
  OptionsSortTest() {
    MeshStore& store = program.surface.store;
    for (std::uint16_t i = 0; i < 6; ++i) {
      const double z = i < 3 ? 1.0 : 0.0;
      store.points[i] = {StoreReal(Constant(0.1 * i)), StoreReal(Constant(0.05 * i)), StoreReal(Constant(z)), 1};
    }
    store.triangles[0] = {0, 1, 2, 0, 1};
    store.triangles[1] = {3, 4, 5, 0, 2};
    // These hold the highest index in use, not a count: 5 for six points and 1 for two triangles.
    store.lastPoint = 5;
    store.lastTriangle = 1;
  }
  std::uint16_t FirstCorner() const { return program.surface.store.triangles[0].a; }
};

TEST_F(OptionsSortTest, SortsFarthestFirstOnTheWayOut) {
  keys.Queue(platform::kEscKey);
  Visit();
  // Corner 3 belongs to the triangle at z = 0, so the one at z = 1 counts as nearer and moves to
  // the end.
  EXPECT_EQ(FirstCorner(), 3);
}

TEST_F(OptionsSortTest, LeavingWithTheTransparentMeshDoesNotSort) {
  keys.Queue(Character('d'));
  keys.Queue(platform::kEscKey);
  Visit();
  // One D from the default solid mesh gives mode 4, the transparent mesh, and the triangles keep
  // their order.
  EXPECT_EQ(program.display.displayMode, 4);
  EXPECT_EQ(FirstCorner(), 0);
}

TEST_F(OptionsSortTest, LeavingTheTransparentMeshForAnotherModeSorts) {
  // Mode number and renderer are set together, as they would be had the mode been chosen on the
  // screen. The next D wraps from 4 to 1, and the order must then be put right.
  program.display.displayMode = 4;
  program.display.currentRenderer = DrawTransparentMesh;
  keys.Queue(Character('d'));
  keys.Queue(platform::kEscKey);
  Visit();
  EXPECT_EQ(program.display.displayMode, 1);
  EXPECT_EQ(FirstCorner(), 3);
}

}  // namespace
}  // namespace veltrix
