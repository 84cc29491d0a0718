// The command line end to end: bad input gives exit code 2 and runs nothing,
// --help and --version, headless runs with their text and exit codes.
#include "native/front_end.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "host_test_support.h"

namespace veltrix::host {
namespace {

using testing_support::ScratchDirectory;

// Standard input of the process comes from what `open` returns while this
// lives; it works also where the test runs without a standard input.
class StandardInputFrom {
 public:
  // F_GETFD fails on a closed descriptor, which is how a process without standard input is
  // recognised; saved_ is then -1 and the destructor has nothing to put back.
  explicit StandardInputFrom(const std::function<int()>& open)
      : saved_(fcntl(STDIN_FILENO, F_GETFD) < 0 ? -1 : dup(STDIN_FILENO)) {
    if (saved_ < 0) close(STDIN_FILENO);  // a half-closed descriptor 0 gets nothing in by accident
    const int descriptor = open();
    // A result of 0 means that `open` was given the free slot of standard input and the source is
    // already in place; dup2 and close would then shut it. A failed open gives -1 and changes
    // nothing here.
    if (descriptor > STDIN_FILENO) {
      dup2(descriptor, STDIN_FILENO);
      close(descriptor);
    }
  }
  // A pipe holding `text`, already closed by its writer.
  static int PipeOf(const std::string& text) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    // Nobody reads yet while this writes, so the text has to fit in the pipe's buffer; a longer
    // one would block the test here.
    [[maybe_unused]] const ssize_t written = write(ends[1], text.data(), text.size());
    // With the write end closed, the reader meets the end of input after the text instead of
    // waiting for more.
    close(ends[1]);
    return ends[0];
  }
  // Returns the process to its earlier state, including a closed descriptor 0 where it was closed
  // before.
  ~StandardInputFrom() {
    if (saved_ < 0) {
      close(STDIN_FILENO);
      return;
    }
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time, perhaps after its
  // number had been given to another file.
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;

 private:
  int saved_;
};

// The initial -1 is none of the exit codes expected in these tests, so a run that never filled it
// in cannot pass for a success.
struct Outcome {
  int exitCode = -1;
  bool ran = false;
  std::string out;
  std::string error;
};

class FrontEndTest : public testing::Test {
 protected:
  Outcome Run(std::vector<std::string> arguments,
              const std::function<void(platform::Pc&, const std::vector<std::string>&)>& body = {}) {
    ProgramInfo info{"veltrix-fpu", "2.0mc", "3-D fractal surfaces, coprocessor build"};
    arguments.insert(arguments.begin(), "veltrix-fpu");
    std::vector<char*> argv;
    // The pointers lead into the strings of `arguments`, so the vector must not grow from here on;
    // the program's name is inserted before this for that reason.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // argv ends with a null pointer as in main, and the count passed below does not include it.
    argv.push_back(nullptr);
    Outcome outcome;
    ProgramEntry entry = [&](platform::Pc& pc, const std::vector<std::string>& parameters) {
      outcome.ran = true;
      if (body) body(pc, parameters);
    };
    // Capturing starts just before the run and is ended right after it, so the test framework's
    // own output stays out of the outcome.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    outcome.exitCode = RunFrontEnd(static_cast<int>(arguments.size()), argv.data(), info, entry);
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.error = testing::internal::GetCapturedStderr();
    return outcome;
  }

  // The name is fixed, so a second call in the same test overwrites the first script; each test
  // can rely on one key file at a time.
  std::string KeyFile(const std::string& text) {
    std::filesystem::path path = directory_.Path() / "test.keys";
    std::ofstream(path) << text;
    return path.string();
  }

  ScratchDirectory directory_;
};

TEST_F(FrontEndTest, BadInputGivesExitCodeTwoAndOneLineAndRunsNothing) {
  // The cases cover two stages: options refused by the parser, and key files that are missing, a
  // directory or malformed, which are found out only on loading. Both must end before the program
  // starts.
  const std::vector<std::vector<std::string>> cases{
      {"--headless", "--bogus"},
      {"--headless", "--keys"},
      {"--headless", "--seed", "many"},
      {"--headless", "--adapter", "xga"},
      {"--headless", "--keys", (directory_.Path() / "missing.keys").string()},
      {"--headless", "--keys", directory_.Path().string()},
      {"--headless", "--keys", KeyFile("Up\nFooBar Down\n")},
      {"--headless", "--snap-dir", (directory_.Path() / "missing").string()},
      {"--headless", "--scale=0"},
      {"--help=please"},
      {"--headless", "--scaling", "bilinear"},
      {"--headless", "--scaling="},
      {"--fullscreen=yes"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments.back();
    EXPECT_FALSE(outcome.ran) << arguments.back();
    EXPECT_EQ(outcome.out, "") << arguments.back();
    // rfind with position 0 can match only at the beginning, so this checks that the message
    // starts with the program's name.
    EXPECT_EQ(outcome.error.rfind("veltrix-fpu: ", 0), 0u) << outcome.error;
    // Exactly one line break: the message is complete and has no usage text after it.
    EXPECT_EQ(std::count(outcome.error.begin(), outcome.error.end(), '\n'), 1) << outcome.error;
  }
}

TEST_F(FrontEndTest, AMalformedKeyFileIsNamedWithLineAndToken) {
  std::string file = KeyFile("Up\nFooBar Down\n");
  Outcome outcome = Run({"--headless", "--keys", file});
  // The fault is in the second line of the script, and the valid "Up" before it must not be run
  // first.
  EXPECT_EQ(outcome.error, "veltrix-fpu: key script " + file + ", line 2: unknown key: FooBar\n");
}

TEST_F(FrontEndTest, HelpListsOptionsWindowKeysScriptLanguageAndExitCodes) {
  Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.ran);
  for (const char* text : {"--headless",
                           "--keys FILE",
                           "--snap-dir DIR",
                           "--adapter NAME",
                           "--seed N",
                           "--heap BYTES",
                           "--scale N",
                           "--scaling MODE",
                           "--fullscreen",
                           "--help",
                           "--help-all",
                           "--version",
                           "Window keys",
                           "Alt+Enter",
                           "closing the window",
                           "@snap NAME",
                           "@wait MS",
                           "@ahead KEY",
                           "KEY*N",
                           "Shift+Up",
                           "Exit codes",
                           "3-D fractal surfaces"}) {
    // Only the presence of each text is checked, so the help may be reworded or laid out anew
    // without touching this list, as long as these pieces stay.
    EXPECT_NE(outcome.out.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(outcome.out.find("--corrupt-driver"), std::string::npos) << "a testing option among the user's";
}

TEST_F(FrontEndTest, HelpAllAddsTheTestingOptionsAfterTheUsersOnes) {
  Outcome outcome = Run({"--help-all"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.ran);
  std::size_t testing = outcome.out.find("For testing:");
  // The comparisons below use this position. If the heading were missing it would be npos, and
  // they would say nothing useful, so the test stops here.
  ASSERT_NE(testing, std::string::npos);
  EXPECT_GT(outcome.out.find("--corrupt-driver NAME"), testing);
  EXPECT_LT(outcome.out.find("--fullscreen"), testing);
  // Up to the heading both texts must agree character for character, so the testing options are an
  // addition and do not alter the normal help.
  EXPECT_EQ(outcome.out.substr(0, testing), Run({"--help"}).out.substr(0, testing));
}

TEST_F(FrontEndTest, VersionPrintsNameLabelAndVeltrixVersion) {
  Outcome outcome = Run({"--version"});
  EXPECT_EQ(outcome.exitCode, 0);
  // VELTRIX_VERSION is joined to the neighbouring literals at compile time, so it has to be
  // defined as a string literal.
  EXPECT_EQ(outcome.out, "veltrix-fpu 2.0mc (Veltrix " VELTRIX_VERSION ")\n");
  EXPECT_FALSE(outcome.ran);
}

TEST_F(FrontEndTest, HeadlessRunPrintsTheTextLeftOnTheScreen) {
  // The script also shows that the text after # is a remark: a single Esc is typed and satisfies
  // the one ReadKey.
  Outcome outcome = Run({"--headless", "--keys", KeyFile("Esc # leave\n")}, [](platform::Pc& pc, auto&) {
    pc.keyboard.ReadKey();
    pc.console.TextMode();
    pc.console.WriteLn("Bye");
  });
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "Bye\n");
  EXPECT_EQ(outcome.error, "");
}

TEST_F(FrontEndTest, HeadlessWithoutKeysEndsWithThreeAtTheFirstWait) {
  Outcome outcome = Run({"--headless"}, [](platform::Pc& pc, auto&) {
    // Written without a line end, yet the expected output has one: the front end closes an
    // unfinished last line.
    pc.console.Write("Press any key");
    pc.keyboard.ReadKey();
  });
  // Code 3 keeps a script that ran out apart from bad input, which gives 2, and from the program's
  // own codes. Text already on the screen is still printed.
  EXPECT_EQ(outcome.exitCode, 3);
  EXPECT_EQ(outcome.out, "Press any key\n");
  EXPECT_EQ(outcome.error, "veltrix-fpu: key script ended while the program waits for a key\n");
}

TEST_F(FrontEndTest, KeysMayComeFromStandardInput) {
  // Declared before the run and alive until the end of the test, so the pipe is still standard
  // input when the script is read.
  const StandardInputFrom input([] { return StandardInputFrom::PipeOf("x y"); });
  std::string typed;
  Outcome outcome = Run({"--keys=-", "--headless"}, [&](platform::Pc& pc, auto&) {
    typed += static_cast<char>(pc.keyboard.ReadKey());
    typed += static_cast<char>(pc.keyboard.ReadKey());
  });
  EXPECT_EQ(outcome.exitCode, 0);
  // The blank only separates the two keys and is not typed itself.
  EXPECT_EQ(typed, "xy");
}

// Input that cannot be a script is refused before it is read, never run as an empty script.
TEST_F(FrontEndTest, AnUnreadableOrEndlessOrHugeScriptIsRefused) {
  const std::string huge = (directory_.Path() / "huge.keys").string();
  std::ofstream(huge) << "a";
  // 16 << 20 is 16777216 bytes, so the file is one byte over the limit. Resizing makes it that
  // long without writing the content.
  std::filesystem::resize_file(huge, (16u << 20) + 1);
  struct Case {
    std::vector<std::string> arguments;
    std::function<int()> input;  // standard input; empty to keep it
    const char* message;
  };
  const std::string directory = directory_.Path().string();
  const Case cases[] = {
      {{"--keys", "/dev/zero"}, {}, "veltrix-fpu: cannot read key script /dev/zero: a device\n"},
      {{"--keys", huge}, {}, "larger than 16 MB"},
      {{"--keys", "-"},
       [&] { return open(directory.c_str(), O_RDONLY | O_DIRECTORY); },
       "on standard input: Is a directory"},
      {{"--keys", "-"}, [] { return open("/dev/zero", O_RDONLY); }, "on standard input: a device"},
  };
  for (const Case& c : cases) {
    // Lives for one round of the loop, so standard input is put back before the next case starts.
    // It stays empty when the case names a file.
    std::optional<StandardInputFrom> input;
    if (c.input) input.emplace(c.input);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), "--headless");
    Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << c.message;
    EXPECT_FALSE(outcome.ran) << c.message;
    EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
  }
}

TEST_F(FrontEndTest, OptionsReachThePcAndParametersThePrograms) {
  std::vector<std::string> parameters;
  // Starts as an adapter other than the one requested, so the check below fails if the option
  // never arrives.
  platform::Adapter adapter = platform::Adapter::kVga;
  std::vector<std::string> corrupted;
  std::uint32_t seed = 0;
  // The two parameters stand at the ends with the options between them, and must reach the program
  // together and in order.
  Outcome outcome = Run({"MAN", "--headless", "--adapter=HERC", "--corrupt-driver", "herc", "--seed", "77", "extra"},
                        [&](platform::Pc& pc, const std::vector<std::string>& given) {
                          parameters = given;
                          adapter = pc.graphics.InstalledAdapter();
                          corrupted = pc.corruptedDrivers;
                          seed = pc.dos.RandomSeed();
                        });
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(parameters, (std::vector<std::string>{"MAN", "extra"}));
  EXPECT_EQ(adapter, platform::Adapter::kHercules);
  EXPECT_EQ(corrupted, std::vector<std::string>{"HERC"});
  EXPECT_EQ(seed, 77u);
}

TEST_F(FrontEndTest, TheProgramsExitCodeIsTheProcesss) {
  // Halt ends the program from inside, and its code must come through the front end unchanged
  // instead of being turned into 0 or 2.
  Outcome outcome = Run({"--headless"}, [](platform::Pc& pc, auto&) { pc.dos.Halt(1); });
  EXPECT_EQ(outcome.exitCode, 1);
}

TEST_F(FrontEndTest, AWindowWithoutADisplayIsRefused) {
  // The values are copied into strings because the pointer from getenv need not stay valid once
  // the environment is changed.
  std::optional<std::string> display;
  std::optional<std::string> wayland;
  if (const char* value = std::getenv("DISPLAY")) display = value;
  if (const char* value = std::getenv("WAYLAND_DISPLAY")) wayland = value;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Outcome outcome = Run({});
  // The variables are restored before the checks, and only if they were set, so later tests see
  // the same environment whatever the outcome.
  if (display) setenv("DISPLAY", display->c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_FALSE(outcome.ran);
#if VELTRIX_HEADLESS_ONLY
  // A build without a window refuses for that reason before a display matters, so the advice is
  // the same but the cause differs.
  EXPECT_EQ(outcome.error, "veltrix-fpu: this build has no window; use --headless\n");
#else
  EXPECT_EQ(outcome.error, "veltrix-fpu: no display; use --headless to run without a window\n");
#endif
}

}  // namespace
}  // namespace veltrix::host
