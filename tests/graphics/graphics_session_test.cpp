// Detection, the mode tables, InitGraph and its errors, driver registration,
// user drivers, CloseGraph and SetGraphMode.
#include <set>
#include <string>

#include "graphics_test_support.h"

namespace veltrix::platform::testing {
namespace {

// Each test builds a Machine around a chosen adapter, calls the graphics library as a program
// would, and checks the outcome through GraphResult, the display kind, the mode queries and single
// pixels. The fixture registers the built-in drivers unless it is told not to, which the
// registration tests use to control what InitGraph can find. Table-driven tests that open a
// session make a new Machine for each case, so no mode or error carries over. Reading GraphResult
// also clears it, so each read belongs to the calls since the last one.
TEST(Detection, ReportsTheHighestResolutionModeOfTheAdapter) {
  struct Case {
    Adapter adapter;
    int driver;
    int mode;
  };
  const Case cases[] = {
      {Adapter::kVga, 9, 2},     {Adapter::kEga, 3, 1},     {Adapter::kEga64, 4, 1},    {Adapter::kEgaMono, 5, 3},
      {Adapter::kCga, 1, 4},     {Adapter::kMcga, 2, 5},    {Adapter::kHercules, 7, 0}, {Adapter::kAtt400, 8, 5},
      {Adapter::kPc3270, 10, 0}, {Adapter::kIbm8514, 6, 1},
  };
  for (const Case& c : cases) {
    Machine machine(c.adapter);
    // No case expects 99, so a DetectGraph that left either argument untouched would fail.
    int driver = 99;
    int mode = 99;
    machine.graphics.DetectGraph(driver, mode);
    EXPECT_EQ(driver, c.driver) << "adapter " << static_cast<int>(c.adapter);
    EXPECT_EQ(mode, c.mode) << "adapter " << static_cast<int>(c.adapter);
  }
}

// The driver starts as 9, a number that detection can really return, so -2 has to come from the
// call. The same failure is also left behind for GraphResult.
TEST(Detection, WithoutAdapterReportsMinusTwo) {
  Machine machine(Adapter::kNone);
  int driver = 9;
  int mode = 1;
  machine.graphics.DetectGraph(driver, mode);
  EXPECT_EQ(driver, -2);
  EXPECT_EQ(machine.graphics.GraphResult(), grNotDetected);
}

// Width and height are counts, so the largest coordinates are one less: 640 by 200 gives GetMaxX
// 639 and GetMaxY 199.
struct ModeCase {
  Adapter adapter;
  int driver;
  int mode;
  int width;
  int height;
  int colours;
  int pages;
};

// A selection rather than the full tables: CGA modes 1 and 2, for example, are absent. Every
// driver here runs on its own adapter. The same mode number can differ between drivers: 640x350
// has 16 colours on EGA but 4 on EGA64.
const ModeCase kModes[] = {
    {Adapter::kVga, 9, 0, 640, 200, 16, 4},       {Adapter::kVga, 9, 1, 640, 350, 16, 2},
    {Adapter::kVga, 9, 2, 640, 480, 16, 1},       {Adapter::kEga, 3, 0, 640, 200, 16, 4},
    {Adapter::kEga, 3, 1, 640, 350, 16, 2},       {Adapter::kEga64, 4, 0, 640, 200, 16, 1},
    {Adapter::kEga64, 4, 1, 640, 350, 4, 1},      {Adapter::kEgaMono, 5, 3, 640, 350, 2, 1},
    {Adapter::kCga, 1, 0, 320, 200, 4, 1},        {Adapter::kCga, 1, 3, 320, 200, 4, 1},
    {Adapter::kCga, 1, 4, 640, 200, 2, 1},        {Adapter::kMcga, 2, 2, 320, 200, 4, 1},
    {Adapter::kMcga, 2, 4, 640, 200, 2, 1},       {Adapter::kMcga, 2, 5, 640, 480, 2, 1},
    {Adapter::kHercules, 7, 0, 720, 348, 2, 2},   {Adapter::kAtt400, 8, 1, 320, 200, 4, 1},
    {Adapter::kAtt400, 8, 4, 640, 200, 2, 1},     {Adapter::kAtt400, 8, 5, 640, 400, 2, 1},
    {Adapter::kPc3270, 10, 0, 720, 350, 2, 1},    {Adapter::kIbm8514, 6, 0, 640, 480, 256, 1},
    {Adapter::kIbm8514, 6, 1, 1024, 768, 256, 1},
};

TEST(ModeTable, EachModeHasItsResolutionColoursAndPages) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE("driver " + std::to_string(c.driver) + " mode " + std::to_string(c.mode));
    Machine machine(c.adapter);
    machine.Open(c.driver, c.mode);
    Graphics& graphics = machine.graphics;
    EXPECT_EQ(graphics.GetMaxX(), c.width - 1);
    EXPECT_EQ(graphics.GetMaxY(), c.height - 1);
    EXPECT_EQ(graphics.PageCountOfMode(), c.pages);
    EXPECT_EQ(graphics.GetGraphMode(), c.mode);
    // Every bit of colour -1 that survives the mask shows the colour count.
    graphics.SetColor(-1);
    // Two equal corners make a line of no length, which leaves a single dot at the origin, enough
    // to read back the masked drawing colour.
    const PointType dot[] = {{0, 0}, {0, 0}};
    graphics.DrawPoly(2, dot);
    // With 16 colours the mask keeps four bits and the dot reads 15; with 2 colours it reads 1,
    // and with 256 it reads 255.
    EXPECT_EQ(graphics.PixelIndex(0, 0, 0), c.colours - 1);
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NE(graphics.GetModeName(c.mode).find(size), std::string::npos) << graphics.GetModeName(c.mode);
  }
}

TEST(ModeTable, ModeRangesOfEveryDriver) {
  struct Case {
    int driver;
    int lowest;
    int highest;
  };
  // A range need not start at 0: driver 5 has mode 3 alone. Numbers 0 and 11 lie just outside the
  // built-in drivers 1 to 10 and give -1 for both ends.
  const Case cases[] = {{1, 0, 4}, {2, 0, 5}, {3, 0, 1}, {4, 0, 1},  {5, 3, 3},   {6, 0, 1},
                        {7, 0, 0}, {8, 0, 5}, {9, 0, 2}, {10, 0, 0}, {0, -1, -1}, {11, -1, -1}};
  // One VGA machine serves for all rows, because the ranges are expected even for drivers that
  // this adapter cannot run, such as 7 and 10.
  Machine machine(Adapter::kVga);
  for (const Case& c : cases) {
    int lowest = 99;
    int highest = 99;
    machine.graphics.GetModeRange(c.driver, lowest, highest);
    EXPECT_EQ(lowest, c.lowest) << "driver " << c.driver;
    EXPECT_EQ(highest, c.highest) << "driver " << c.driver;
  }
}

TEST(ModeTable, ModeNamesOfADriverDiffer) {
  Machine machine(Adapter::kVga);
  machine.Open(kCga, 0);
  // The set drops duplicates, so modes 0 to 4 give five entries only if no two names are equal.
  std::set<std::string> names;
  for (int mode = 0; mode <= machine.graphics.GetMaxMode(); ++mode) names.insert(machine.graphics.GetModeName(mode));
  EXPECT_EQ(names.size(), 5u);
}

TEST(InitGraph, OpensTheModeOnAClearedFirstPage) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  Graphics& graphics = machine.graphics;
  EXPECT_TRUE(graphics.Initialised());
  EXPECT_EQ(machine.pc.display, DisplayKind::kGraphics);
  EXPECT_EQ(graphics.ActivePage(), 0);
  EXPECT_EQ(graphics.VisualPage(), 0);
  // The square goes on page 1, which is then left active. The second InitGraph must therefore
  // clear more than page 0 and also make page 0 active again.
  graphics.SetActivePage(1);
  const PointType square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  graphics.FillPoly(4, square);
  machine.Open(kVga, 1);
  EXPECT_EQ(graphics.ActivePage(), 0);
  // The point (15, 15) lies inside the square from 10 to 20, so it would still show the fill if
  // page 1 had kept its content.
  EXPECT_EQ(graphics.PixelIndex(1, 15, 15), 0);
}

TEST(InitGraph, DetectionChoosesAndReportsDriverAndMode) {
  Machine machine(Adapter::kEga);
  int driver = kDetect;
  // The mode starts at 0 while 1 is expected, so the test sees that InitGraph writes the detected
  // mode back.
  int mode = 0;
  machine.graphics.InitGraph(driver, mode, "");
  EXPECT_EQ(machine.graphics.GraphResult(), grOk);
  EXPECT_EQ(driver, kEga);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(machine.graphics.GetMaxY(), 349);
}

TEST(InitGraph, RunsOnlyDriversTheAdapterSupports) {
  struct Case {
    Adapter adapter;
    int driver;
    int result;
  };
  // Support runs one way: a VGA runs the EGA and CGA drivers, but an EGA refuses the VGA driver.
  // It is not simply a matter of a larger adapter either, since a VGA refuses kEgaMono and
  // kHercMono.
  const Case cases[] = {
      {Adapter::kVga, kVga, grOk},
      {Adapter::kVga, kEga, grOk},
      {Adapter::kVga, kEga64, grOk},
      {Adapter::kVga, kCga, grOk},
      {Adapter::kVga, kMcga, grOk},
      {Adapter::kVga, kEgaMono, grNotDetected},
      {Adapter::kVga, kHercMono, grNotDetected},
      {Adapter::kVga, kIbm8514, grNotDetected},
      {Adapter::kVga, kAtt400, grNotDetected},
      {Adapter::kVga, kPc3270, grNotDetected},
      {Adapter::kEga, kEga, grOk},
      {Adapter::kEga, kEga64, grOk},
      {Adapter::kEga, kCga, grOk},
      {Adapter::kEga, kVga, grNotDetected},
      {Adapter::kEga, kMcga, grNotDetected},
      {Adapter::kMcga, kMcga, grOk},
      {Adapter::kMcga, kCga, grOk},
      {Adapter::kMcga, kVga, grNotDetected},
      {Adapter::kCga, kCga, grOk},
      {Adapter::kCga, kMcga, grNotDetected},
      {Adapter::kEga64, kEga, grNotDetected},
      {Adapter::kHercules, kHercMono, grOk},
      {Adapter::kHercules, kCga, grNotDetected},
      {Adapter::kNone, kCga, grNotDetected},
  };
  for (const Case& c : cases) {
    Machine machine(c.adapter);
    int lowest = 0;
    int highest = 0;
    machine.graphics.GetModeRange(c.driver, lowest, highest);
    int driver = c.driver;
    // The lowest mode is valid for its driver, so a refusal can only be about the adapter. A fixed
    // 0 would not do, because kEgaMono begins at mode 3.
    int mode = lowest;
    machine.graphics.InitGraph(driver, mode, "");
    EXPECT_EQ(machine.graphics.GraphResult(), c.result)
        << "adapter " << static_cast<int>(c.adapter) << " driver " << c.driver;
  }
}

TEST(InitGraph, FailuresLeaveTextAndTheCallersChoice) {
  struct Case {
    Adapter adapter;
    int driver;
    int mode;
    int result;
  };
  // The mode cases sit just outside a range or below it: VGA has 0 to 2, so 3 and -1 fail, and
  // kEgaMono has only 3, so 0 fails. Driver 12 is beyond the built-in numbers, and no user driver
  // is installed here.
  const Case cases[] = {
      {Adapter::kVga, kVga, 3, grInvalidMode},         {Adapter::kVga, kVga, -1, grInvalidMode},
      {Adapter::kEgaMono, kEgaMono, 0, grInvalidMode}, {Adapter::kNone, kDetect, 0, grNotDetected},
      {Adapter::kNone, -2, 0, grNotDetected},          {Adapter::kVga, 12, 0, grInvalidDriver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("driver " + std::to_string(c.driver) + " mode " + std::to_string(c.mode));
    Machine machine(c.adapter);
    int driver = c.driver;
    int mode = c.mode;
    machine.graphics.InitGraph(driver, mode, "");
    // The order of these two reads matters: the first returns the error and clears it, the second
    // must then find grOk.
    EXPECT_EQ(machine.graphics.GraphResult(), c.result);
    EXPECT_EQ(machine.graphics.GraphResult(), grOk) << "GraphResult resets";
    // A failed InitGraph leaves both arguments as passed, even for kDetect without an adapter,
    // where DetectGraph itself would report -2 in the driver.
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_FALSE(machine.graphics.Initialised());
    EXPECT_EQ(machine.pc.display, DisplayKind::kText);
  }
}

TEST(InitGraph, AFailureClosesAnOpenSession) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  int driver = kVga;
  // Mode 7 is outside the VGA range of 0 to 2. The failure does not fall back to the session
  // opened above but ends it and returns the display to text.
  int mode = 7;
  machine.graphics.InitGraph(driver, mode, "");
  EXPECT_EQ(machine.graphics.GraphResult(), grInvalidMode);
  EXPECT_FALSE(machine.graphics.Initialised());
  EXPECT_EQ(machine.pc.display, DisplayKind::kText);
}

TEST(Registration, ImagesComeInLinkOrderAndRegisterTheirDrivers) {
  // The fixture registers nothing here, so the returned numbers come from the registrations made
  // in the loop alone.
  Machine machine(Adapter::kVga, false);
  const std::vector<DriverImage> images = BuiltInDriverImages();
  const std::string_view names[] = {"ATT", "CGA", "EGAVGA", "HERC", "IBM8514", "PC3270"};
  // An image that serves several drivers returns one number: EGAVGA answers kEga, although kVga
  // depends on the same image.
  const int numbers[] = {kAtt400, kCga, kEga, kHercMono, kIbm8514, kPc3270};
  // This must stop the test on failure, since the loop uses the image index on two arrays of six
  // entries.
  ASSERT_EQ(images.size(), 6u);
  for (std::size_t index = 0; index < images.size(); ++index) {
    EXPECT_EQ(images[index].name, names[index]);
    EXPECT_EQ(machine.graphics.RegisterBGIdriver(images[index]), numbers[index]) << names[index];
  }
  EXPECT_EQ(machine.graphics.GraphResult(), grOk);
}

TEST(Registration, ACorruptedImageFailsWithInvalidDriver) {
  Machine machine(Adapter::kVga, false);
  // The argument names the image to be corrupted; the others arrive intact and must still
  // register, which the else branch checks.
  for (const DriverImage& image : BuiltInDriverImages({"EGAVGA"})) {
    const int result = machine.graphics.RegisterBGIdriver(image);
    if (image.name == "EGAVGA") {
      EXPECT_EQ(result, grInvalidDriver);
      EXPECT_EQ(machine.graphics.GraphResult(), grInvalidDriver);
    } else {
      EXPECT_GE(result, 0) << image.name;
    }
  }
  // The refused image leaves its drivers without a file, so kVga fails with grFileNotFound
  // although the adapter supports it. The CGA driver comes from another image and opens on the
  // same machine.
  int driver = kVga;
  int mode = 1;
  machine.graphics.InitGraph(driver, mode, "");
  EXPECT_EQ(machine.graphics.GraphResult(), grFileNotFound);
  driver = kCga;
  mode = 4;
  machine.graphics.InitGraph(driver, mode, "");
  EXPECT_EQ(machine.graphics.GraphResult(), grOk);
}

// The image layout: "VXGD", version major and minor, name length, name, then
// the 16-bit little-endian sum of the bytes before it.
void Reseal(std::vector<std::uint8_t>& bytes) {
  // The last two bytes hold the sum and are left out of it, so at least two bytes must be present.
  // A sum of 0x1234 is stored as 0x34, then 0x12.
  unsigned sum = 0;
  for (std::size_t index = 0; index + 2 < bytes.size(); ++index) sum += bytes[index];
  bytes[bytes.size() - 2] = static_cast<std::uint8_t>(sum & 0xFF);
  bytes[bytes.size() - 1] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
}

TEST(Registration, RejectsForeignVersionsAndUnknownImages) {
  // Index 1 is the CGA image, by the link order that the test above fixes. Every variant but the
  // last starts as a copy of it.
  const DriverImage cga = BuiltInDriverImages()[1];
  DriverImage version3 = cga;
  // Byte 4 follows the four letters of the signature and is the major version. Resealing
  // afterwards keeps the sum correct, so the version is the only thing left to refuse.
  version3.bytes[4] = 3;
  Reseal(version3.bytes);
  DriverImage unknownName = cga;
  // Byte 7 is the first letter of the name, so CGA becomes XGA. With a valid sum, the image fails
  // for its unknown name alone.
  unknownName.bytes[7] = 'X';
  Reseal(unknownName.bytes);
  // ATT is a known name of the same length, so only the sum gives the change away: the letters of
  // CGA add up to 203, those of ATT to 233.
  DriverImage renamedUnsealed = cga;
  renamedUnsealed.bytes[7] = 'A';
  renamedUnsealed.bytes[8] = 'T';
  renamedUnsealed.bytes[9] = 'T';
  DriverImage truncated = cga;
  // Five bytes end right after the major version, before the name length, the name and the sum.
  truncated.bytes.resize(5);
  DriverImage notADriver{"CGA", {'M', 'Z', 0, 0, 0, 0, 0, 0, 0, 0}};
  // The cases refer to the images above instead of copying them, so those must stay alive until
  // the loop ends.
  struct Case {
    const DriverImage& image;
    int result;
  };
  const Case cases[] = {{cga, kCga},
                        {version3, grInvalidVersion},
                        {unknownName, grInvalidDriver},
                        {renamedUnsealed, grInvalidDriver},
                        {truncated, grInvalidDriver},
                        {notADriver, grInvalidDriver}};
  for (const Case& c : cases) {
    Machine machine(Adapter::kCga, false);
    EXPECT_EQ(machine.graphics.RegisterBGIdriver(c.image), c.result);
    int driver = kCga;
    int mode = 4;
    machine.graphics.InitGraph(driver, mode, "");
    // Registration and InitGraph must agree: only the accepted image makes the driver available,
    // and each refused one leaves it without a file.
    EXPECT_EQ(machine.graphics.GraphResult(), c.result == kCga ? grOk : grFileNotFound);
  }
}

TEST(UserDriver, GetsTheNextNumbersAndIsNeverDetected) {
  Machine machine(Adapter::kVga);
  int asked = 0;
  // The routine counts its calls and returns 0, the answer that elsewhere lets InitGraph go on, so
  // being skipped is not due to a refusal.
  auto detect = [&asked] {
    ++asked;
    return 0;
  };
  // User numbers continue after the last built-in driver, 10. Installing a name again returns its
  // existing number, so the third call gives 11 and not 13.
  EXPECT_EQ(machine.graphics.InstallUserDriver("VGA256", detect), 11);
  EXPECT_EQ(machine.graphics.InstallUserDriver("SVGA", detect), 12);
  EXPECT_EQ(machine.graphics.InstallUserDriver("VGA256", detect), 11);
  int driver = 0;
  int mode = 0;
  machine.graphics.DetectGraph(driver, mode);
  EXPECT_EQ(driver, kVga);
  driver = kDetect;
  machine.graphics.InitGraph(driver, mode, "");
  EXPECT_EQ(driver, kVga);
  // Detection has run twice by now, once directly and once through InitGraph, without asking
  // either user driver.
  EXPECT_EQ(asked, 0);
}

TEST(UserDriver, InitGraphAsksItsDetectRoutineButFindsNoFile) {
  Machine machine(Adapter::kEga);
  // The two routines separate the steps of InitGraph. An answer of 0 lets it go on to look for the
  // driver, which has no image, hence grFileNotFound; an error answer ends it earlier with
  // grNotDetected.
  const int present = machine.graphics.InstallUserDriver("YES", [] { return 0; });
  const int absent = machine.graphics.InstallUserDriver("NO", [] { return grError; });
  int mode = 0;
  int driver = present;
  machine.graphics.InitGraph(driver, mode, "");
  EXPECT_EQ(machine.graphics.GraphResult(), grFileNotFound);
  driver = absent;
  machine.graphics.InitGraph(driver, mode, "");
  EXPECT_EQ(machine.graphics.GraphResult(), grNotDetected);
}

TEST(CloseGraph, ReturnsToTextAndStillAnswersForTheChosenDriver) {
  Machine machine(Adapter::kVga);
  machine.Open(kEga64, 1);
  Graphics& graphics = machine.graphics;
  graphics.CloseGraph();
  EXPECT_FALSE(graphics.Initialised());
  EXPECT_EQ(machine.pc.display, DisplayKind::kText);
  EXPECT_EQ(graphics.PageCountOfMode(), 0);
  // The highest mode is 1 for EGA64 but 2 for VGA, so the answer shows that the chosen driver is
  // remembered, not the adapter's own.
  EXPECT_EQ(graphics.GetMaxMode(), 1);
  EXPECT_NE(graphics.GetModeName(1).find("640x350"), std::string::npos);
  EXPECT_NE(graphics.GetModeName(0).find("640x200"), std::string::npos);
  int lowest = 0;
  int highest = 0;
  graphics.GetModeRange(kEga64, lowest, highest);
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 1);
  // Queries still work after closing, but a call that needs the screen reports grNoInitGraph.
  graphics.ClearDevice();
  EXPECT_EQ(graphics.GraphResult(), grNoInitGraph);
}

TEST(CloseGraph, AFailedModeChoiceKeepsTheDriverForTheQueries) {
  Machine machine(Adapter::kVga);
  machine.Open(kCga, 4);
  int driver = kEga64;
  // EGA64 ends at mode 1, so the driver is accepted and the mode refused. The later answer of 1
  // shows that EGA64 has replaced CGA, whose highest mode is 4.
  int mode = 2;
  machine.graphics.InitGraph(driver, mode, "");
  EXPECT_EQ(machine.graphics.GraphResult(), grInvalidMode);
  machine.graphics.CloseGraph();
  EXPECT_EQ(machine.graphics.GetMaxMode(), 1);
  EXPECT_NE(machine.graphics.GetModeName(1).find("640x350"), std::string::npos);
}

TEST(GraphErrorMsg, EveryCodeHasItsOwnText) {
  Machine machine(Adapter::kVga);
  const int codes[] = {grOk,        grNoInitGraph, grNotDetected,    grFileNotFound,  grInvalidDriver, grNoLoadMem,
                       grNoScanMem, grNoFloodMem,  grFontNotFound,   grNoFontMem,     grInvalidMode,   grError,
                       grIOerror,   grInvalidFont, grInvalidFontNum, grInvalidVersion};
  std::set<std::string> texts;
  for (int code : codes) texts.insert(machine.graphics.GraphErrorMsg(code));
  // Equal sizes mean that no two codes share a text. An unknown code such as -99 must show its
  // number instead.
  EXPECT_EQ(texts.size(), std::size(codes));
  EXPECT_EQ(texts.count(""), 0u);
  EXPECT_NE(machine.graphics.GraphErrorMsg(-99).find("-99"), std::string::npos);
}

TEST(SetGraphMode, ClearsEveryPageAndResetsColoursAndPalette) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  Graphics& graphics = machine.graphics;
  const PointType square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  // Both pages of this mode get an outline in colour 3 and a fill in colour 2, so a reset that
  // cleared only one page would be noticed.
  for (int page : {0, 1}) {
    graphics.SetActivePage(page);
    graphics.SetColor(3);
    graphics.SetFillStyle(1, 2);
    graphics.FillPoly(4, square);
  }
  graphics.SetVisualPage(1);
  graphics.SetRGBPalette(63, 19, 61, 61);
  // Putting the display in text by hand makes SetGraphMode switch it back, instead of finding it
  // in graphics already.
  machine.pc.display = DisplayKind::kText;

  graphics.SetGraphMode(1);
  EXPECT_EQ(machine.pc.display, DisplayKind::kGraphics);
  EXPECT_EQ(graphics.ActivePage(), 0);
  EXPECT_EQ(graphics.VisualPage(), 0);
  EXPECT_EQ(graphics.PixelIndex(0, 15, 15), 0);
  EXPECT_EQ(graphics.PixelIndex(1, 15, 15), 0);
  // The corner (10, 10) belongs to the outline and (15, 15) to the fill, so both kinds of pixel
  // are checked.
  EXPECT_EQ(graphics.PixelIndex(1, 10, 10), 0);
  EXPECT_EQ(graphics.ColourOfIndex(15), (std::array<std::uint8_t, 3>{255, 255, 255}));
  // No colour is set after the mode change, so this square shows the defaults: 15 for fill and
  // outline in a 16-colour mode.
  graphics.FillPoly(4, square);
  EXPECT_EQ(graphics.PixelIndex(0, 15, 15), 15) << "fill colour back to the highest colour";
  EXPECT_EQ(graphics.PixelIndex(0, 10, 10), 15) << "drawing colour back to the highest colour";
}

TEST(SetGraphMode, ChangesModeWithinTheDriverAndRejectsOthers) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  Graphics& graphics = machine.graphics;
  graphics.SetGraphMode(0);
  EXPECT_EQ(graphics.GraphResult(), grOk);
  EXPECT_EQ(graphics.GetGraphMode(), 0);
  EXPECT_EQ(graphics.PageCountOfMode(), 4);
  EXPECT_EQ(graphics.GetMaxY(), 199);
  // VGA ends at mode 2. Unlike a failed InitGraph, a refused SetGraphMode keeps the session open
  // in its current mode, here 0.
  graphics.SetGraphMode(3);
  EXPECT_EQ(graphics.GraphResult(), grInvalidMode);
  EXPECT_EQ(graphics.GetGraphMode(), 0);

  // A machine that never ran InitGraph has no driver to change modes in, so the call fails and the
  // display stays in text.
  Machine closed(Adapter::kVga);
  closed.graphics.SetGraphMode(1);
  EXPECT_EQ(closed.graphics.GraphResult(), grNoInitGraph);
  EXPECT_EQ(closed.pc.display, DisplayKind::kText);
}

}  // namespace
}  // namespace veltrix::platform::testing
