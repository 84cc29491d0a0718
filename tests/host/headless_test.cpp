// The headless runner with small program entries: keys only at waits and
// pauses, type-ahead at any check, virtual time, modifiers, the end of the
// script, snapshots and the text left on the screen.
#include "headless/headless.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "host_test_support.h"
#include "support/png_reader.h"

namespace veltrix::host {
namespace {

using testing_support::Row;
using testing_support::RunBody;
using testing_support::ScratchDirectory;

// Each test runs a small lambda as the program under the headless runner, feeds it a key script,
// and checks what the run leaves behind: exit code, message, final text and snapshot files. The
// lambda drives the console, keyboard and graphics through the Pc it is given and hands its
// findings back in captured locals. Those locals must start with values that the checks would
// reject, since a run can end in the middle of the lambda. Snapshots are read back from a scratch
// directory once the run has returned.
constexpr const char* kEndedAtWait = "key script ended while the program waits for a key";
constexpr const char* kEndedAtPause = "key script ended while the program pauses";

TEST(HeadlessKeys, AreTypedOnlyWhenTheProgramWaitsOrPauses) {
  bool reachedEnd = false;
  HeadlessResult result = RunBody("a b c", [&](platform::Pc& pc) {
    // Testing for a key five times brings none from the script; 'a' appears only once ReadKey has
    // to wait for it.
    for (int check = 0; check < 5; ++check) EXPECT_FALSE(pc.keyboard.KeyPressed());
    EXPECT_EQ(pc.keyboard.ReadKey(), 'a');
    EXPECT_FALSE(pc.keyboard.KeyPressed());
    // The pause makes 'b' available, so the next test is true, whereas the same test just before
    // it was false.
    pc.console.Delay(10);
    EXPECT_TRUE(pc.keyboard.KeyPressed());
    EXPECT_EQ(pc.keyboard.ReadKey(), 'b');
    EXPECT_EQ(pc.keyboard.ReadKey(), 'c');
    // Set before the fourth read because the script holds only three keys: that read ends the run
    // and control does not come back to the lambda.
    reachedEnd = true;
    pc.keyboard.ReadKey();
    ADD_FAILURE() << "the run went on after the script";
  });
  EXPECT_TRUE(reachedEnd);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.message, kEndedAtWait);
}

TEST(HeadlessKeys, ExtendedKeysReadAsZeroThenTheScanCode) {
  std::vector<int> codes;
  RunBody("Up F12 Alt+X Return", [&](platform::Pc& pc) {
    // Three extended keys give two codes each and Return gives one, so 3 * 2 + 1 = 7 reads use up
    // the script exactly.
    for (int index = 0; index < 7; ++index) codes.push_back(pc.keyboard.ReadKey());
  });
  EXPECT_EQ(codes, (std::vector<int>{0, 72, 0, 134, 0, 45, 13}));
}

TEST(HeadlessKeys, RepeatedKeysAndStringsComeOneAtEachWait) {
  std::string typed;
  RunBody("x*3 \"ab\"*2", [&](platform::Pc& pc) {
    // x*3 gives three keys and "ab"*2 gives four, hence seven rounds. The test before each read
    // shows that a repeat is not typed ahead as a block.
    for (int index = 0; index < 7; ++index) {
      EXPECT_FALSE(pc.keyboard.KeyPressed());
      typed += static_cast<char>(pc.keyboard.ReadKey());
    }
  });
  EXPECT_EQ(typed, "xxxabab");
}

TEST(HeadlessAhead, KeysAreWaitingAtTheFirstCheck) {
  std::string typed;
  // The @ahead reaches to the end of its script line: Space and x are both there at the first
  // test, while q on the next line has to wait for a read.
  RunBody("@ahead Space x\nq", [&](platform::Pc& pc) {
    EXPECT_TRUE(pc.keyboard.KeyPressed());
    typed += static_cast<char>(pc.keyboard.ReadKey());
    typed += static_cast<char>(pc.keyboard.ReadKey());
    EXPECT_FALSE(pc.keyboard.KeyPressed());
    typed += static_cast<char>(pc.keyboard.ReadKey());
  });
  EXPECT_EQ(typed, " xq");
}

TEST(HeadlessAhead, AFlushDiscardsTypeAheadButNeverScriptedKeys) {
  int after = -1;
  RunBody("@ahead a b\nc", [&](platform::Pc& pc) {
    while (pc.keyboard.KeyPressed()) pc.keyboard.ReadKey();
    // The loop above stops after a and b because a test does not bring c, an ordinary scripted
    // key. The flush therefore cannot swallow it, and this read gets it.
    after = pc.keyboard.ReadKey();
  });
  EXPECT_EQ(after, 'c');
}

TEST(HeadlessAhead, AfterAKeyItComesAtTheNextBareTest) {
  std::string typed;
  RunBody("a @ahead b", [&](platform::Pc& pc) {
    typed += static_cast<char>(pc.keyboard.ReadKey());
    // No pause lies between the read of 'a' and this test, so only the @ahead can make it true; a
    // plain "a b" script would give false here.
    EXPECT_TRUE(pc.keyboard.KeyPressed());
    typed += static_cast<char>(pc.keyboard.ReadKey());
  });
  EXPECT_EQ(typed, "ab");
}

TEST(HeadlessTime, AWaitAtAKeyWaitMovesTheVirtualClock) {
  std::vector<std::uint64_t> times;
  RunBody("@wait 1000 a @wait 250 b c", [&](platform::Pc& pc) {
    std::uint64_t start = pc.milliseconds;
    for (int key = 0; key < 3; ++key) {
      pc.keyboard.ReadKey();
      times.push_back(pc.milliseconds - start);
    }
  });
  // The first wait puts 'a' at 1000 and the second puts 'b' at 1000 + 250 = 1250. 'c' has no wait
  // of its own, so the clock stands still for it.
  EXPECT_EQ(times, (std::vector<std::uint64_t>{1000, 1250, 1250}));
}

// The animation's loop: a page step, 350 ms, until a key is waiting.
int PausesUntilAKey(platform::Pc& pc) {
  int pauses = 0;
  do {
    // Counted before the pause, so the number on the screen is that of the pause in progress.
    // Tests read it from there when the run ends inside Delay and the return value is lost.
    ++pauses;
    pc.console.GotoXY(1, 1);
    pc.console.Write(std::to_string(pauses));
    pc.console.Delay(350);
  } while (!pc.keyboard.KeyPressed() && pauses < 1000);
  return pauses;
}

TEST(HeadlessTime, PausesCountAgainstAWaitAndSnapsComeAfterIt) {
  ScratchDirectory directory;
  HeadlessOptions options;
  options.snapDirectory = directory.Path();
  int pauses = 0;
  std::uint64_t elapsed = 0;
  int key = -1;
  // The snapshot stands after the wait in the script, so it must show the screen as it is when the
  // 1000 ms have passed, not as it was at the start.
  HeadlessResult result = RunBody(
      "@wait 1000 @snap later Esc",
      [&](platform::Pc& pc) {
        std::uint64_t start = pc.milliseconds;
        pauses = PausesUntilAKey(pc);
        elapsed = pc.milliseconds - start;
        key = pc.keyboard.ReadKey();
      },
      options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(pauses, 3);
  // Pauses are not cut short: after two of them 700 ms have passed, less than the 1000 asked for,
  // and the third ends at 3 * 350 = 1050.
  EXPECT_EQ(elapsed, 1050u);
  EXPECT_EQ(key, 27);
  std::string rows = testing_support::ReadFile(directory.Path() / "later.txt");
  // The first 81 characters are the 80 columns of row 1 and its line end. A "3" there places the
  // snapshot before a fourth pause could write its number.
  EXPECT_EQ(rows.substr(0, 81), Row("3") + "\n");
}

TEST(HeadlessEnd, AScriptUsedUpDuringPausesEndsTheRunWithThree) {
  HeadlessResult result = RunBody("", [](platform::Pc& pc) { PausesUntilAKey(pc); });
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.message, kEndedAtPause);
  EXPECT_EQ(result.finalText, "1\n") << "the first pause ends the run";
}

TEST(HeadlessEnd, AWaitLeftAtTheEndRunsOutBeforeTheRunEnds) {
  HeadlessResult result = RunBody("@wait 1000", [](platform::Pc& pc) { PausesUntilAKey(pc); });
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.message, kEndedAtPause);
  // The wait still has 300 ms left after two pauses (700 of 1000), so the third pause is the first
  // that can end the run.
  EXPECT_EQ(result.finalText, "3\n") << "the run ends in the pause that used up the wait";
}

TEST(HeadlessModifiers, AreHeldWhileTheirKeyIsHandled) {
  struct Seen {
    int code;
    bool shift;
    bool caps;
  };
  std::vector<Seen> seen;
  RunBody("Shift+Up Caps+e Shift+Caps+x Up", [&](platform::Pc& pc) {
    for (int key = 0; key < 4; ++key) {
      int code = pc.keyboard.ReadKey();
      // An extended key gives 0 first, so a second read fetches its scan code. The flags are
      // looked at after both reads, which means that Shift has to stay held until the whole key is
      // taken.
      if (code == 0) code = pc.keyboard.ReadKey();
      seen.push_back({code, (pc.keyboard.Flags17() & platform::kLeftShiftBit) != 0,
                      (pc.keyboard.Flags18() & platform::kCapsLockHeldBit) != 0});
    }
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].code == 72 && seen[0].shift && !seen[0].caps);
  // The script's character arrives as written: Caps+e gives a small 'e', with only the flag
  // telling that Caps Lock is down.
  EXPECT_TRUE(seen[1].code == 'e' && !seen[1].shift && seen[1].caps);
  EXPECT_TRUE(seen[2].code == 'x' && seen[2].shift && seen[2].caps);
  // The plain Up comes right after a key with both modifiers, so it shows that they do not stay
  // held for the next key.
  EXPECT_TRUE(seen[3].code == 72 && !seen[3].shift && !seen[3].caps);
}

TEST(HeadlessModifiers, AreReleasedAtTheNextPause) {
  // Starts as true so that the test fails if the run ends before the flags are read.
  bool shiftAfterPause = true;
  RunBody("Shift+a b", [&](platform::Pc& pc) {
    pc.keyboard.ReadKey();
    pc.console.Delay(1);
    shiftAfterPause = (pc.keyboard.Flags17() & platform::kLeftShiftBit) != 0;
    pc.keyboard.ReadKey();
  });
  EXPECT_FALSE(shiftAfterPause);
}

TEST(HeadlessSnap, WritesTheTwentyFiveTextRowsAndA720By400Picture) {
  ScratchDirectory directory;
  HeadlessOptions options;
  options.snapDirectory = directory.Path();
  RunBody(
      "@snap screen a",
      [](platform::Pc& pc) {
        pc.console.TextMode();
        pc.console.Write("A\xC4 end  ");
        pc.console.GotoXY(5, 3);
        pc.console.Write("Row three");
        pc.keyboard.ReadKey();
      },
      options);
  // GotoXY counts from 1, column first: (5, 3) leaves four blanks and lands on the third row. The
  // blanks written after "end" cannot be told from the padding.
  std::string expected = Row("A\xC4 end") + "\n" + Row("") + "\n" + Row("    Row three") + "\n";
  for (int row = 4; row <= 25; ++row) expected += Row("") + "\n";
  EXPECT_EQ(testing_support::ReadFile(directory.Path() / "screen.txt"), expected);

  std::optional<testing_support::PngPicture> picture = testing_support::ReadPng(directory.Path() / "screen.png");
  ASSERT_TRUE(picture.has_value());
  // 80 columns of 9 pixels make 720, and 25 rows of 16 make 400.
  EXPECT_EQ(picture->width, 720);
  EXPECT_EQ(picture->height, 400);
  const std::array<std::uint8_t, 3> grey{0xAA, 0xAA, 0xAA};
  const std::array<std::uint8_t, 3> black{0, 0, 0};
  // "A" of the Terminus font: row 2 is ..XXXX.., row 7 is .XXXXXX.; the ninth column stays blank.
  EXPECT_EQ(picture->Pixel(2, 2), grey);
  EXPECT_EQ(picture->Pixel(1, 2), black);
  EXPECT_EQ(picture->Pixel(1, 7), grey);
  EXPECT_EQ(picture->Pixel(6, 7), grey);
  EXPECT_EQ(picture->Pixel(7, 7), black);
  EXPECT_EQ(picture->Pixel(8, 7), black);
  // The horizontal line 0xC4 fills row 7 of its cell, ninth column included.
  for (int x = 9; x < 18; ++x) EXPECT_EQ(picture->Pixel(x, 7), grey) << x;
  // One row above the line in the same cell, so a line drawn too thick would show here.
  EXPECT_EQ(picture->Pixel(12, 6), black);
  EXPECT_EQ(picture->Pixel(400, 300), black);
}

// The adapter, driver and mode set up the run; width and height are only the size expected of the
// picture.
struct GraphicsSnapCase {
  platform::Adapter adapter;
  int driver;
  int mode;
  int width;
  int height;
};

class HeadlessGraphicsSnap : public testing::TestWithParam<GraphicsSnapCase> {};

TEST_P(HeadlessGraphicsSnap, ShowsTheVisualPageAtTheModesSizeThroughThePalette) {
  const GraphicsSnapCase& mode = GetParam();
  ScratchDirectory directory;
  HeadlessOptions options;
  options.snapDirectory = directory.Path();
  options.pc.adapter = mode.adapter;
  std::array<std::uint8_t, 3> fillColour{};
  std::array<std::uint8_t, 3> backgroundColour{};
  HeadlessResult result = RunBody(
      "@snap picture Esc",
      [&](platform::Pc& pc) {
        testing_support::EnterGraphicsMode(pc, mode.driver, mode.mode);
        // The box spans 10 to 60 across and 20 to 70 down, which fits even the modes with 200
        // rows. Its centre (35, 45) is the pixel tested for the fill.
        const platform::PointType box[4] = {{10, 20}, {60, 20}, {60, 70}, {10, 70}};
        pc.graphics.SetColor(1);
        pc.graphics.SetFillStyle(1, 1);
        pc.graphics.FillPoly(4, box);
        // The expected colours are asked of the running program, since the same index need not
        // give the same colour on every adapter. This has to happen before the read, while the
        // graphics mode is set.
        fillColour = pc.graphics.ColourOfIndex(1);
        backgroundColour = pc.graphics.ColourOfIndex(0);
        pc.keyboard.ReadKey();
      },
      options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.finalText, "") << "no text is shown in graphics mode";
  std::optional<testing_support::PngPicture> picture = testing_support::ReadPng(directory.Path() / "picture.png");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, mode.width);
  EXPECT_EQ(picture->height, mode.height);
  EXPECT_EQ(picture->Pixel(35, 45), fillColour);
  EXPECT_EQ(picture->Pixel(5, 5), backgroundColour);
  EXPECT_EQ(picture->Pixel(mode.width - 1, mode.height - 1), backgroundColour);
  // Without this, a palette giving both indexes one colour would let the pixel checks pass on an
  // empty picture.
  EXPECT_NE(fillColour, backgroundColour);
  // In graphics mode a snapshot is the picture alone, with no text file beside it.
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "picture.txt"));
}

INSTANTIATE_TEST_SUITE_P(Modes, HeadlessGraphicsSnap,
                         testing::Values(GraphicsSnapCase{platform::Adapter::kVga, platform::kVga, 2, 640, 480},
                                         GraphicsSnapCase{platform::Adapter::kVga, platform::kVga, 1, 640, 350},
                                         GraphicsSnapCase{platform::Adapter::kVga, platform::kVga, 0, 640, 200},
                                         GraphicsSnapCase{platform::Adapter::kEga, platform::kEga, 1, 640, 350},
                                         GraphicsSnapCase{platform::Adapter::kHercules, platform::kHercMono, 0, 720,
                                                          348},
                                         GraphicsSnapCase{platform::Adapter::kCga, platform::kCga, 4, 640, 200}));

TEST(HeadlessSnap, ShowsTheVisualPageNotTheActiveOne) {
  ScratchDirectory directory;
  HeadlessOptions options;
  options.snapDirectory = directory.Path();
  std::array<std::uint8_t, 3> fillColour{};
  RunBody(
      "@snap hidden a @snap shown b",
      [&](platform::Pc& pc) {
        testing_support::EnterGraphicsMode(pc, platform::kVga, 1);
        pc.graphics.SetActivePage(1);
        const platform::PointType box[4] = {{10, 20}, {60, 20}, {60, 70}, {10, 70}};
        pc.graphics.SetFillStyle(1, 2);
        pc.graphics.FillPoly(4, box);
        fillColour = pc.graphics.ColourOfIndex(2);
        // The box is on page 1 while page 0 is still displayed, so the snapshot at this read must
        // not show it. Only the page switch before the second read brings it into view.
        pc.keyboard.ReadKey();
        pc.graphics.SetVisualPage(1);
        pc.keyboard.ReadKey();
      },
      options);
  auto hidden = testing_support::ReadPng(directory.Path() / "hidden.png");
  auto shown = testing_support::ReadPng(directory.Path() / "shown.png");
  ASSERT_TRUE(hidden && shown);
  EXPECT_NE(hidden->Pixel(35, 45), fillColour);
  EXPECT_EQ(shown->Pixel(35, 45), fillColour);
}

TEST(HeadlessSnap, AnUnwritableDirectoryEndsTheRunWithAMessage) {
  HeadlessOptions options;
  options.snapDirectory = "/nonexistent/veltrix-snaps";
  HeadlessResult result = RunBody(
      "@snap x a", [](platform::Pc& pc) { pc.keyboard.ReadKey(); }, options);
  EXPECT_EQ(result.exitCode, 2);
  // rfind with position 0 can match only at the start, so this tests the beginning of the message
  // and leaves the reason after it open.
  EXPECT_EQ(result.message.rfind("cannot write /nonexistent/veltrix-snaps/x.png", 0), 0u) << result.message;
}

// A NAME.png that is a link is never followed out of the snap directory, and a
// snapshot that fails keeps the older picture of its name.
TEST(HeadlessSnap, NeverLeavesTheSnapDirectoryAndKeepsTheOldPictureOnFailure) {
  ScratchDirectory scratch;
  const std::filesystem::path outside = scratch.Path() / "outside";
  const std::filesystem::path snapPath = scratch.Path() / "snaps";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directories(snapPath);
  std::ofstream(outside / "victim") << "precious";
  std::filesystem::create_symlink(outside / "victim", snapPath / "linked.png");
  HeadlessOptions options;
  options.snapDirectory = snapPath;
  HeadlessResult result = RunBody(
      "@snap linked a", [](platform::Pc& pc) { pc.keyboard.ReadKey(); }, options);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.message.rfind("cannot write " + (snapPath / "linked.png").string() + ": ", 0), 0u) << result.message;
  std::ifstream victim(outside / "victim");
  std::string content;
  std::getline(victim, content);
  EXPECT_EQ(content, "precious");
  // The link must survive too: the snapshot is refused, neither written through the link nor put
  // in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(snapPath / "linked.png"));

  std::ofstream(snapPath / "old.png") << "older picture";
  // The file size limit holds for a whole process and would hamper the rest of the tests, so it is
  // set in a child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    HeadlessResult limited = RunBody(
        "@snap old a", [](platform::Pc& pc) { pc.keyboard.ReadKey(); }, options);
    // Leaves at once with the run's code. Returning from the test instead would run the
    // ScratchDirectory destructor in the child and delete the files that the parent checks below.
    _exit(limited.exitCode);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Writing past the limit raises SIGXFSZ, which kills a process by default. A normal exit shows
  // that the runner got an error it could report.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream old(snapPath / "old.png");
  std::getline(old, content);
  EXPECT_EQ(content, "older picture");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(snapPath)) names.insert(entry.path().filename());
  // The exact set of names also shows that the failed snapshot leaves no partial or temporary file
  // behind.
  EXPECT_EQ(names, (std::set<std::string>{"linked.png", "old.png"}));
}

TEST(HeadlessFinalText, KeepsRowsUpToTheLastNonBlankOneTrimmed) {
  HeadlessResult result = RunBody("a", [](platform::Pc& pc) {
    pc.console.TextMode();
    pc.console.WriteLn("Bye   ");
    pc.console.GotoXY(3, 3);
    pc.console.Write("B  ");
    pc.console.GotoXY(1, 10);
  });
  EXPECT_EQ(result.exitCode, 0);
  // Row 2 stays as an empty line because row 3 has text, and blanks at the row ends go. The
  // cursor's move to row 10 adds nothing. The unread 'a' in the script is no error either.
  EXPECT_EQ(result.finalText, "Bye\n\n  B\n");
  EXPECT_EQ(result.message, "");
}

TEST(HeadlessFinalText, IsEmptyForABlankScreen) {
  HeadlessResult result = RunBody("", [](platform::Pc& pc) { pc.console.TextMode(); });
  EXPECT_EQ(result.finalText, "");
}

TEST(HeadlessFinalText, IsLeftWhenTheScriptEnds) {
  HeadlessResult result = RunBody("", [](platform::Pc& pc) {
    pc.console.TextMode();
    pc.console.Write("Press any key");
    pc.keyboard.ReadKey();
  });
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.finalText, "Press any key\n");
}

TEST(HeadlessRun, ReportsTheProgramsOwnExitCode) {
  EXPECT_EQ(RunBody("", [](platform::Pc& pc) { pc.dos.Halt(1); }).exitCode, 1);
  // A program that simply returns counts as success, even with an empty script, because it never
  // waits or pauses.
  EXPECT_EQ(RunBody("", [](platform::Pc&) {}).exitCode, 0);
}

TEST(HeadlessRun, HandsOverParametersSeedAndThePcConfiguration) {
  HeadlessOptions options;
  options.parameters = {"MAN", "vga2"};
  options.seed = 1234;
  options.pc.adapter = platform::Adapter::kHercules;
  options.pc.heapBytes = 5000;
  options.pc.corruptedDrivers = {"HERC"};
  std::vector<std::string> received;
  std::uint32_t seed = 0;
  platform::Adapter adapter = platform::Adapter::kNone;
  std::size_t heap = 0;
  std::vector<std::string> corrupted;
  // Calls the runner directly because RunBody drops the parameters before they reach its body.
  RunHeadless(
      [&](platform::Pc& pc, const std::vector<std::string>& parameters) {
        received = parameters;
        seed = pc.dos.RandomSeed();
        adapter = pc.graphics.InstalledAdapter();
        heap = pc.heap.Capacity();
        corrupted = pc.corruptedDrivers;
      },
      "", options);
  EXPECT_EQ(received, options.parameters);
  EXPECT_EQ(seed, 1234u);
  EXPECT_EQ(adapter, platform::Adapter::kHercules);
  EXPECT_EQ(heap, 5000u);
  EXPECT_EQ(corrupted, std::vector<std::string>{"HERC"});
}

TEST(HeadlessRun, AMalformedScriptRunsNothing) {
  bool ran = false;
  // The first line is valid, but the quote on the second is never closed. The whole script is
  // parsed before the program starts, so not even Up is played.
  EXPECT_THROW(RunBody("Up\n\"open", [&](platform::Pc&) { ran = true; }), std::invalid_argument);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace veltrix::host
