// Parsing of the host options: values in both spellings, the program's own
// parameters passed on in order, and every bad input refused with a message.
#include "host/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace veltrix::host {
namespace {

// The first word that is neither an option nor an option's value may stand anywhere, so MAN and
// vga2 are placed between options here.
TEST(CommandLine, TakesOptionsInBothSpellingsAndPassesTheRestInOrder) {
  HostOptions options =
      ParseCommandLine({"--headless", "--keys", "a.keys", "MAN", "--adapter=EGA", "--seed", "42", "--heap=1000",
                        "--scale", "3", "vga2", "--snap-dir=/tmp", "--corrupt-driver", "egavga"});
  EXPECT_TRUE(options.headless);
  // A value in the next word is consumed with its option; otherwise a.keys would turn up among the
  // parameters.
  EXPECT_EQ(options.keysFile, "a.keys");
  EXPECT_EQ(options.pc.adapter, platform::Adapter::kEga);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.pc.heapBytes, 1000u);
  EXPECT_EQ(options.scale, 3);
  EXPECT_EQ(options.snapDirectory, std::filesystem::path("/tmp"));
  // Typed as egavga and stored in capitals, the form in which the name reaches the Pc.
  EXPECT_EQ(options.pc.corruptedDrivers, std::vector<std::string>{"EGAVGA"});
  EXPECT_EQ(options.parameters, (std::vector<std::string>{"MAN", "vga2"}));
  EXPECT_FALSE(options.help);
  EXPECT_FALSE(options.version);
}

// An empty argument list must parse without a fault. The options without a built-in default stay
// empty, while adapter, heap and snap directory have values ready for use.
TEST(CommandLine, DefaultsWithoutOptions) {
  HostOptions options = ParseCommandLine({});
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.keysFile);
  EXPECT_EQ(options.pc.adapter, platform::Adapter::kVga);
  EXPECT_EQ(options.pc.heapBytes, 300000u);
  EXPECT_FALSE(options.seed);
  EXPECT_FALSE(options.scale);
  EXPECT_EQ(options.snapDirectory, std::filesystem::path("."));
  EXPECT_TRUE(options.parameters.empty());
}

TEST(CommandLine, CaptureOptionsAndTheShapesTheyGive) {
  HostOptions defaults = ParseCommandLine({});
  EXPECT_FALSE(defaults.recordFile);
  EXPECT_EQ(defaults.captureDirectory, std::filesystem::path("."));
  // Without capture options the three shapes differ: script snapshots are not stretched to 4:3,
  // while the capture keys and recordings are 4:3 at 480 lines.
  EXPECT_FALSE(defaults.ScriptAspect().fourByThree);
  EXPECT_TRUE(defaults.KeyAspect().fourByThree);
  EXPECT_EQ(defaults.KeyAspect().height, 480);
  EXPECT_TRUE(defaults.RecordAspect().fourByThree);
  EXPECT_EQ(defaults.RecordAspect().height, 480);

  HostOptions options = ParseCommandLine(
      {"--record", "/tmp/run.gif", "--capture-dir=/tmp", "--capture-aspect", "4:3", "--capture-height=960"});
  EXPECT_EQ(options.recordFile, std::filesystem::path("/tmp/run.gif"));
  EXPECT_EQ(options.captureDirectory, std::filesystem::path("/tmp"));
  EXPECT_EQ(defaults.meshFormat, MeshFileFormat::k3mf);
  EXPECT_EQ(ParseCommandLine({"--mesh-format", "glb"}).meshFormat, MeshFileFormat::kGlb);
  EXPECT_EQ(ParseCommandLine({"--mesh-format=obj"}).meshFormat, MeshFileFormat::kObj);
  // An aspect and a height given on the command line apply to all three uses alike, overriding
  // their separate defaults.
  for (const CaptureAspect& aspect : {options.ScriptAspect(), options.KeyAspect(), options.RecordAspect()}) {
    EXPECT_TRUE(aspect.fourByThree);
    EXPECT_EQ(aspect.height, 960);
  }
  // "window": the capture keys at the window's size; @snap and recordings keep their height.
  HostOptions windowSize = ParseCommandLine({"--capture-height", "600", "--capture-height", "window"});
  EXPECT_TRUE(windowSize.KeyAspect().windowSize);
  EXPECT_TRUE(windowSize.KeyAspect().fourByThree);
  // The later "window" replaces the earlier 600 entirely: these two fall back to 480 and do not
  // keep the number typed before it.
  for (const CaptureAspect& aspect : {windowSize.ScriptAspect(), windowSize.RecordAspect()}) {
    EXPECT_FALSE(aspect.windowSize);
    EXPECT_EQ(aspect.height, 480);
  }
  EXPECT_FALSE(defaults.KeyAspect().windowSize);
  // In the opposite order the number wins and the window size is switched off again, so the last
  // --capture-height decides both fields.
  EXPECT_EQ(ParseCommandLine({"--capture-height=window", "--capture-height=720"}).KeyAspect().height, 720);
  EXPECT_FALSE(ParseCommandLine({"--capture-height=window", "--capture-height=720"}).KeyAspect().windowSize);
  HostOptions native = ParseCommandLine({"--capture-aspect=native"});
  EXPECT_FALSE(native.ScriptAspect().fourByThree);
  EXPECT_FALSE(native.KeyAspect().fourByThree);
  EXPECT_FALSE(native.RecordAspect().fourByThree);
  EXPECT_EQ(ParseCommandLine({"--record", "here.gif"}).recordFile, std::filesystem::path("here.gif"));
  EXPECT_FALSE(defaults.saveKeysFile);
  EXPECT_EQ(ParseCommandLine({"--save-keys", "run.keys"}).saveKeysFile, std::filesystem::path("run.keys"));
}

// The mixed spellings in the table are deliberate: each adapter is written in one case only, and
// lower, upper and mixed forms must all be found.
TEST(CommandLine, KnowsEveryAdapterInAnyCase) {
  const std::vector<std::pair<const char*, platform::Adapter>> names{
      {"vga", platform::Adapter::kVga},       {"EGA", platform::Adapter::kEga},
      {"Ega64", platform::Adapter::kEga64},   {"egamono", platform::Adapter::kEgaMono},
      {"cga", platform::Adapter::kCga},       {"MCGA", platform::Adapter::kMcga},
      {"herc", platform::Adapter::kHercules}, {"att400", platform::Adapter::kAtt400},
      {"PC3270", platform::Adapter::kPc3270}, {"ibm8514", platform::Adapter::kIbm8514},
      {"none", platform::Adapter::kNone},
  };
  for (const auto& [name, adapter] : names) {
    // The name is streamed because the loop would otherwise not tell which row failed.
    EXPECT_EQ(ParseCommandLine({"--adapter", name}).pc.adapter, adapter) << name;
  }
}

TEST(CommandLine, KeepsTheExtremesOfNumbers) {
  // 4294967295 is 2^32 - 1, the largest seed a 32-bit field holds; one more is among the refused
  // inputs below.
  EXPECT_EQ(ParseCommandLine({"--seed=4294967295"}).seed, 4294967295u);
  EXPECT_EQ(ParseCommandLine({"--seed=0"}).seed, 0u);
  // Zero is a valid heap size and must not be taken for "not given", which would bring back the
  // default of 300000.
  EXPECT_EQ(ParseCommandLine({"--heap=0"}).pc.heapBytes, 0u);
  // 16 is the top of the range; 17 is refused below.
  EXPECT_EQ(ParseCommandLine({"--scale=16"}).scale, 16);
}

TEST(CommandLine, WindowOptions) {
  HostOptions defaults = ParseCommandLine({});
  EXPECT_EQ(defaults.scaling, Scaling::kSharp);
  EXPECT_FALSE(defaults.fullScreen);
  // The capital in "Nearest" shows that scaling names are matched in any case, as adapter names
  // are.
  HostOptions options = ParseCommandLine({"--scaling", "Nearest", "--fullscreen"});
  EXPECT_EQ(options.scaling, Scaling::kNearest);
  EXPECT_TRUE(options.fullScreen);
  EXPECT_EQ(ParseCommandLine({"--scaling=linear"}).scaling, Scaling::kLinear);
  EXPECT_THROW(ParseCommandLine({"--scaling", "smooth"}), CommandLineError);
}

TEST(CommandLine, HelpAndVersionAreFlags) {
  // The implication goes one way: --help-all also sets help, so a caller can test help alone, but
  // --help leaves helpAll false.
  EXPECT_FALSE(ParseCommandLine({"--help"}).helpAll);
  EXPECT_TRUE(ParseCommandLine({"--help-all"}).help);
  EXPECT_TRUE(ParseCommandLine({"--help-all"}).helpAll);
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
}

// The parameter of each case is a whole argument list, so faults that need two options together
// fit the same suite as single bad words.
class BadCommandLine : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLine, IsRefusedWithAOneLineMessage) {
  try {
    ParseCommandLine(GetParam());
    // Reached only when parsing returned normally. An exception of another type is not caught here
    // and fails the test as well.
    FAIL() << "accepted";
  } catch (const CommandLineError& error) {
    std::string message = error.what();
    EXPECT_FALSE(message.empty());
    // The front end prints the message on a single line after the program's name, so a line break
    // inside it would spoil that form.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// Numeric cases sit just outside their ranges: seed 4294967296, heap 1073741825 (2^30 + 1), scale
// 0 and 17, capture height 119 and 2161. Others are valid alone but refused together, such as a
// native aspect with a height, or headless with the window's size. --Headless and "Window" show
// that option names and this value are matched in exact case. When a limit moves, its case here
// has to move with it.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadCommandLine,
    testing::Values(
        std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--"}, std::vector<std::string>{"--keys"},
        std::vector<std::string>{"--keys="}, std::vector<std::string>{"--headless=yes"},
        std::vector<std::string>{"--seed", "abc"}, std::vector<std::string>{"--seed=-1"},
        std::vector<std::string>{"--seed", "4294967296"}, std::vector<std::string>{"--seed", "12x"},
        std::vector<std::string>{"--heap", "1073741825"}, std::vector<std::string>{"--scale", "0"},
        std::vector<std::string>{"--scale=17"}, std::vector<std::string>{"--adapter", "xga"},
        std::vector<std::string>{"--adapter"}, std::vector<std::string>{"--snap-dir", "/nonexistent/veltrix"},
        std::vector<std::string>{"--snap-dir", "/etc/hostname"}, std::vector<std::string>{"--corrupt-driver", "FOO"},
        std::vector<std::string>{"MAN", "--Headless"}, std::vector<std::string>{"--record"},
        std::vector<std::string>{"--record", "/tmp"},
        std::vector<std::string>{"--record", "/nonexistent/veltrix/run.gif"},
        std::vector<std::string>{"--save-keys", "/tmp"}, std::vector<std::string>{"--save-keys"},
        std::vector<std::string>{"--save-keys", "/nonexistent/veltrix/run.keys"},
        std::vector<std::string>{"--capture-dir", "/nonexistent/veltrix"},
        std::vector<std::string>{"--capture-aspect", "16:9"}, std::vector<std::string>{"--capture-aspect=4:3x"},
        std::vector<std::string>{"--capture-height", "119"}, std::vector<std::string>{"--capture-height=2161"},
        std::vector<std::string>{"--capture-aspect=native", "--capture-height=600"},
        std::vector<std::string>{"--capture-height", "Window"},
        std::vector<std::string>{"--capture-aspect=native", "--capture-height=window"},
        std::vector<std::string>{"--headless", "--capture-height=window"}));

// An accepted command line gives the empty string, which differs from each message expected below,
// so a missing refusal shows up as a failed comparison.
std::string MessageOf(const std::vector<std::string>& arguments) {
  try {
    ParseCommandLine(arguments);
  } catch (const CommandLineError& error) {
    return error.what();
  }
  return "";
}

TEST(CommandLine, MessagesNameWhatIsWrong) {
  EXPECT_EQ(MessageOf({"--bogus"}), "unknown option --bogus");
  EXPECT_EQ(MessageOf({"--keys"}), "option --keys needs a value");
  EXPECT_EQ(MessageOf({"--help=me"}), "option --help takes no value");
  // The message lists the accepted names in full, so adding an adapter means changing this text as
  // well as the table of adapters above.
  EXPECT_EQ(MessageOf({"--adapter", "xga"}),
            "unknown adapter \"xga\" (vga, ega, ega64, egamono, cga, mcga, herc, att400, pc3270, ibm8514, none)");
  EXPECT_EQ(MessageOf({"--scale", "0"}), "bad value for --scale: \"0\" (a number from 1 to 16)");
  EXPECT_EQ(MessageOf({"--snap-dir", "/nonexistent/veltrix"}), "snap directory does not exist: /nonexistent/veltrix");
  // The recording itself need not exist yet, but its folder must, so the message names the parent
  // folder and not the path that was typed.
  EXPECT_EQ(MessageOf({"--record", "/nonexistent/veltrix/run.gif"}),
            "recording directory does not exist: /nonexistent/veltrix");
  EXPECT_EQ(MessageOf({"--save-keys", "/tmp"}), "--save-keys needs a file, not a directory: /tmp");
  // Mesh formats are matched in exact case, unlike adapters and scaling modes: "3MF" is refused
  // although 3mf is valid.
  EXPECT_EQ(MessageOf({"--mesh-format", "3MF"}), "bad value for --mesh-format: \"3MF\" (3mf, glb, stl, obj or ply)");
  EXPECT_EQ(MessageOf({"--capture-aspect", "16:9"}), "bad value for --capture-aspect: \"16:9\" (native or 4:3)");
  EXPECT_EQ(MessageOf({"--capture-height", "99"}),
            "bad value for --capture-height: \"99\" (a number from 120 to 2160, or window)");
}

// The arguments are read in order, and the first fault stops the reading,
// whether it is in how an option is written or in its value.
TEST(CommandLine, ReportsTheFirstFaultOfTheArguments) {
  // The rows pair two faults in both orders, or a harmless option with a later fault: --help does
  // not stop the reading, so the missing value of --scale is still reported. A word is split at
  // its first equals sign, so "--scale=3=4" has the value "3=4" and "--=x" has the bare name "--".
  // An empty value after the sign still counts as a value for a flag, yet as none for --keys.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--seed", "x", "--bogus"}, "bad value for --seed: \"x\" (a number from 0 to 4294967295)"},
      {{"--bogus", "--seed", "x"}, "unknown option --bogus"},
      {{"--help", "--scale"}, "option --scale needs a value"},
      {{"--bogus=1"}, "unknown option --bogus"},
      {{"--"}, "unknown option --"},
      {{"--=x"}, "unknown option --"},
      {{"--headless="}, "option --headless takes no value"},
      {{"--keys", ""}, "option --keys needs a value"},
      {{"--scale=3=4"}, "bad value for --scale: \"3=4\" (a number from 1 to 16)"},
  };
  // Only the first argument is shown on failure; the two messages in the comparison identify the
  // row further.
  for (const auto& c : cases) EXPECT_EQ(MessageOf(c.arguments), c.message) << c.arguments.front();
}

TEST(CommandLine, OnlyTwoDashesBeginAnOptionAndAValueMayBeginWithThem) {
  // --keys takes the next word whatever it looks like, so "--help" becomes a file name here and
  // the help flag stays off. Words with one dash, or with an equals sign but no dashes, go to the
  // program.
  const HostOptions options = ParseCommandLine({"-x", "-", "a=b", "--keys", "--help", "-h", "--seed=7"});
  EXPECT_EQ(options.parameters, (std::vector<std::string>{"-x", "-", "a=b", "-h"}));
  EXPECT_EQ(options.keysFile, "--help");
  EXPECT_FALSE(options.help);
  EXPECT_EQ(options.seed, 7u);
}

TEST(CommandLine, RefusesASnapDirectoryThatCannotBeWritten) {
  // The superuser is not held back by permission bits, so the refusal could not be provoked and
  // the test would fail for no reason.
  if (geteuid() == 0) GTEST_SKIP() << "root may write everywhere";
  std::filesystem::path directory = std::filesystem::path(testing::TempDir()) / "veltrix_read_only";
  std::filesystem::create_directories(directory);
  // Read and search rights stay, so the directory can still be found and examined; only the
  // missing write right can cause the refusal.
  std::filesystem::permissions(directory, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(ParseCommandLine({"--snap-dir", directory.string()}), CommandLineError);
  // Write permission is given back so that the folder, which has a fixed name and may be met again
  // by a later run, can be changed or removed. EXPECT_THROW does not leave the test on failure, so
  // this line is still reached.
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace veltrix::host
