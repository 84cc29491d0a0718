// The host options ("--name value" or "--name=value"), checked one by one, and the usage text.
#include "host/command_line.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <span>

#include "arguments/argument_reader.h"
#include "host/image_scaling.h"
#include "host/key_script.h"
#include "platform/text_case.h"

namespace veltrix::host {
namespace {

// Turns the program's arguments into a HostOptions, or throws CommandLineError with a text for the
// user. ParseCommandLine takes the arguments as ReadArguments sorted them and runs the matching
// table entry's function, which checks the value and stores it. Rules that join two options wait
// until that loop is over, so the order of the options does not matter to them. The aspect methods
// later fill in what the user left open, with defaults that depend on the kind of capture. The
// usage text is largely written by hand, so a new option needs both a table entry and a line
// there.
struct AdapterName {
  std::string_view name;
  platform::Adapter adapter;
};

// Names must be lower case here, because AdapterOfName lowers the typed text and then compares
// exactly. The table's order is the order users see in the usage text and in the error. Keep the
// array size equal to the number of entries: a larger size would add entries with an empty name,
// which an empty value would match.
constexpr std::array<AdapterName, 11> kAdapterNames{{
    {"vga", platform::Adapter::kVga},
    {"ega", platform::Adapter::kEga},
    {"ega64", platform::Adapter::kEga64},
    {"egamono", platform::Adapter::kEgaMono},
    {"cga", platform::Adapter::kCga},
    {"mcga", platform::Adapter::kMcga},
    {"herc", platform::Adapter::kHercules},
    {"att400", platform::Adapter::kAtt400},
    {"pc3270", platform::Adapter::kPc3270},
    {"ibm8514", platform::Adapter::kIbm8514},
    {"none", platform::Adapter::kNone},
}};

// Serves both the error for an unknown adapter and the usage text, so the two follow the table
// together. The separator goes before each name but the first: "vga, ega, ega64" and so on.
std::string AdapterList() {
  std::string list;
  for (const AdapterName& entry : kAdapterNames) list += (list.empty() ? "" : ", ") + std::string(entry.name);
  return list;
}

// Both bounds are allowed values. The option is passed without its dashes, since the message adds
// them; OutputFile, in contrast, wants them included.
std::uint64_t NumberValue(std::string_view option, std::string_view text, std::uint64_t lowest, std::uint64_t highest) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars skips no blanks, takes no sign for an unsigned type and stops at the first
  // character that is not a digit. So "12x" parses as 12 but leaves end at the x and is refused,
  // "-1" does not parse, and a number too big for 64 bits sets error instead of wrapping round
  // into the range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
    throw CommandLineError("bad value for --" + std::string(option) + ": \"" + std::string(text) +
                           "\" (a number from " + std::to_string(lowest) + " to " + std::to_string(highest) + ")");
  }
  return value;
}

// Returns normally only when the directory exists and new files can be made in it; `what` opens
// the message, as in "snap directory does not exist".
void CheckDirectory(const std::filesystem::path& directory, const char* what) {
  std::error_code error;
  // The overload with an error code does not throw on a file system error. A missing path, a plain
  // file and a path that cannot be examined all give false, and so share one message.
  if (!std::filesystem::is_directory(directory, error)) {
    throw CommandLineError(std::string(what) + " directory does not exist: " + directory.string());
  }
  // Creating a file in a directory takes both write and search permission, hence the two flags
  // together.
  if (access(directory.c_str(), W_OK | X_OK) != 0) {
    throw CommandLineError(std::string(what) + " directory cannot be written: " + directory.string());
  }
}

// Checked now, so that a long run does not fail at its end.
std::filesystem::path OutputFile(std::string_view value, const char* option, const char* what) {
  std::filesystem::path file(value);
  std::error_code error;
  // Tested before the parent is looked at: for an existing directory "out" the parent is fine, so
  // the check below would let it pass as a file name.
  if (std::filesystem::is_directory(file, error))
    throw CommandLineError(std::string(option) + " needs a file, not a directory: " + file.string());
  // A bare name such as "run.gif" has an empty parent path, which is_directory would not accept,
  // so "." stands for the current directory. "out/run.gif" gives "out".
  std::filesystem::path directory = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  CheckDirectory(directory, what);
  return file;
}

// The spelling must match exactly, unlike adapter and driver names, which may be typed in any
// case.
bool FourByThree(std::string_view value) {
  if (value == "native") return false;
  if (value == "4:3") return true;
  throw CommandLineError("bad value for --capture-aspect: \"" + std::string(value) + "\" (native or 4:3)");
}

// A number of lines, or "window": the size the window shows the picture at.
void CaptureHeight(HostOptions& options, std::string_view value) {
  // Both fields are set afresh on each call, so the last of several --capture-height options wins:
  // 720 and then window leaves no number behind, and window and then 720 clears the flag. At most
  // one of the two is ever set.
  options.captureAtWindowSize = value == "window";
  options.captureHeight.reset();
  if (options.captureAtWindowSize) return;
  // NumberValue's own message names only the number range. It is caught and worded again so that
  // the user also learns of "window".
  try {
    options.captureHeight =
        static_cast<int>(NumberValue("capture-height", value, kLowestCaptureHeight, kHighestCaptureHeight));
  } catch (const CommandLineError&) {
    throw CommandLineError("bad value for --capture-height: \"" + std::string(value) + "\" (a number from " +
                           std::to_string(kLowestCaptureHeight) + " to " + std::to_string(kHighestCaptureHeight) +
                           ", or window)");
  }
}

// Gives the name as the image itself spells it, whatever case the user typed, so corruptedDrivers
// holds the images' own names.
std::string DriverImageName(std::string_view text) {
  std::string wanted = platform::LowerCase(text);
  std::string names;
  for (const platform::DriverImage& image : platform::BuiltInDriverImages()) {
    if (platform::LowerCase(image.name) == wanted) return std::string(image.name);
    // Gathered while searching: the text is used only when no image matched, and by then the loop
    // has passed them all and the list is complete.
    names += (names.empty() ? "" : ", ") + std::string(image.name);
  }
  throw CommandLineError("unknown driver image for --corrupt-driver: \"" + std::string(text) + "\" (" + names + ")");
}

using HostOption = arguments::Option<void (*)(HostOptions&, std::string_view)>;

// Each entry holds the name with its dashes, whether a value follows, and the function that stores
// it. The lambdas capture nothing, which lets them become plain function pointers in a constexpr
// table; a capture would not compile. Entries without a value leave that parameter unnamed. The
// array size must grow with each new entry.
constexpr std::array<HostOption, 21> kOptions{{
    {"--headless", false, [](HostOptions& options, std::string_view) { options.headless = true; }},
    {"--help", false, [](HostOptions& options, std::string_view) { options.help = true; }},
    {"--help-all", false,
     [](HostOptions& options, std::string_view) {
       // Sets help too, so code that tests only that flag also reacts to --help-all.
       options.help = true;
       options.helpAll = true;
     }},
    {"--fullscreen", false, [](HostOptions& options, std::string_view) { options.fullScreen = true; }},
    {"--scaling", true,
     [](HostOptions& options, std::string_view value) {
       std::optional<Scaling> scaling = ScalingOfName(value);
       if (!scaling) throw CommandLineError("unknown scaling \"" + std::string(value) + "\" (sharp, nearest, linear)");
       options.scaling = *scaling;
     }},
    {"--version", false, [](HostOptions& options, std::string_view) { options.version = true; }},
    {"--keys", true, [](HostOptions& options, std::string_view value) { options.keysFile = std::string(value); }},
    {"--snap-dir", true,
     [](HostOptions& options, std::string_view value) {
       // The check comes first and throws, so a directory that fails it is never stored. The same
       // holds for --capture-dir and --files-dir.
       CheckDirectory(value, "snap");
       options.snapDirectory = value;
     }},
    {"--record", true,
     [](HostOptions& options, std::string_view value) {
       // The path is only checked and kept here; nothing is opened or created while the options
       // are read.
       options.recordFile = OutputFile(value, "--record", "recording");
     }},
    {"--save-keys", true,
     [](HostOptions& options, std::string_view value) {
       options.saveKeysFile = OutputFile(value, "--save-keys", "keys");
     }},
    {"--capture-dir", true,
     [](HostOptions& options, std::string_view value) {
       CheckDirectory(value, "capture");
       options.captureDirectory = value;
     }},
    {"--mesh-format", true,
     [](HostOptions& options, std::string_view value) {
       std::optional<MeshFileFormat> format = MeshFileFormatNamed(value);
       if (!format) {
         throw CommandLineError("bad value for --mesh-format: \"" + std::string(value) +
                                "\" (3mf, glb, stl, obj or ply)");
       }
       options.meshFormat = *format;
     }},
    {"--files-dir", true,
     [](HostOptions& options, std::string_view value) {
       CheckDirectory(value, "files");
       options.filesDirectory = value;
     }},
    {"--desktop", false, [](HostOptions& options, std::string_view) { options.desktop = true; }},
    {"--capture-aspect", true,
     [](HostOptions& options, std::string_view value) { options.fourByThree = FourByThree(value); }},
    {"--capture-height", true, [](HostOptions& options, std::string_view value) { CaptureHeight(options, value); }},
    {"--adapter", true,
     [](HostOptions& options, std::string_view value) {
       std::optional<platform::Adapter> adapter = AdapterOfName(value);
       if (!adapter) throw CommandLineError("unknown adapter \"" + std::string(value) + "\" (" + AdapterList() + ")");
       options.pc.adapter = *adapter;
     }},
    {"--seed", true,
     [](HostOptions& options, std::string_view value) {
       // The upper bound is the largest 32-bit number, so the cast cannot drop any bits:
       // 4294967295 is accepted and 4294967296 is refused.
       options.seed = static_cast<std::uint32_t>(NumberValue("seed", value, 0, UINT32_MAX));
     }},
    {"--heap", true,
     [](HostOptions& options, std::string_view value) {
       options.pc.heapBytes = static_cast<std::size_t>(NumberValue("heap", value, 0, kMaximumHeapBytes));
     }},
    {"--scale", true,
     [](HostOptions& options, std::string_view value) {
       options.scale = static_cast<int>(NumberValue("scale", value, 1, kMaximumScale));
     }},
    {"--corrupt-driver", true,
     [](HostOptions& options, std::string_view value) {
       // Adds to a list where the other options overwrite, so the option can be repeated to make
       // several drivers fail in one run.
       options.pc.corruptedDrivers.push_back(DriverImageName(value));
     }},
}};

}  // namespace

// For @snap pictures: native unless 4:3 was asked for. With --capture-height 720 alone the height
// is carried along, but CaptureImage ignores it while fourByThree is false, so the picture keeps
// the mode's own pixels.
CaptureAspect HostOptions::ScriptAspect() const {
  return CaptureAspect{fourByThree.value_or(false), captureHeight.value_or(kDefaultCaptureHeight)};
}

// Recordings are 4:3 unless native was asked for. With --capture-height 720 alone this gives 720
// lines, and CaptureImage makes the width (720 * 4 + 1) / 3 = 960.
CaptureAspect HostOptions::RecordAspect() const {
  return CaptureAspect{fourByThree.value_or(true), captureHeight.value_or(kDefaultCaptureHeight)};
}

// Like RecordAspect, but it also passes on the wish for the window's size. In that case
// captureHeight is empty, so the height here is merely the default 480 and windowSize is what
// counts.
CaptureAspect HostOptions::KeyAspect() const {
  return CaptureAspect{fourByThree.value_or(true), captureHeight.value_or(kDefaultCaptureHeight), captureAtWindowSize};
}

// Takes any case, so "VGA" finds "vga". An unknown name gives nullopt rather than an exception,
// and the caller words the error.
std::optional<platform::Adapter> AdapterOfName(std::string_view name) {
  std::string lower = platform::LowerCase(name);
  for (const AdapterName& entry : kAdapterNames) {
    if (entry.name == lower) return entry.adapter;
  }
  return std::nullopt;
}

HostOptions ParseCommandLine(const std::vector<std::string>& arguments) {
  HostOptions options;
  // Options take effect in the order given, so a repeated one generally replaces the earlier
  // value. --help only sets a flag and does not end the loop: a bad argument after it still
  // throws.
  for (const auto& argument : arguments::ReadArguments(arguments, "--", std::span(kOptions))) {
    const std::string name(argument.name);
    switch (argument.kind) {
      case arguments::Kind::kOption: argument.option->apply(options, argument.value); break;
      // Words that are not options keep their order. SetupGraphics looks at the first of its
      // parameters for the driver word, so that order matters.
      case arguments::Kind::kPositional: options.parameters.emplace_back(argument.text); break;
      case arguments::Kind::kUnknownOption: throw CommandLineError("unknown option " + name);
      case arguments::Kind::kMissingValue: throw CommandLineError("option " + name + " needs a value");
      case arguments::Kind::kUnwantedValue: throw CommandLineError("option " + name + " takes no value");
    }
  }
  // fourByThree is an optional, and an empty one does not equal false. The test therefore catches
  // only an explicit "native"; a height with no aspect given passes and applies where 4:3 is the
  // default.
  if ((options.captureHeight || options.captureAtWindowSize) && options.fourByThree == false) {
    throw CommandLineError("--capture-height is for 4:3 captures, not with --capture-aspect native");
  }
  // The window's size is known only to a window, and a headless run has none.
  if (options.captureAtWindowSize && options.headless) {
    throw CommandLineError("--capture-height window is for the window's capture keys, not with --headless");
  }
  return options;
}

// `all` adds just the section for testing; the key scripts and exit codes are printed either way.
// The capture heights 120, 2160 and 480 are typed into the text, so they must be changed together
// with the constants that NumberValue and the aspect methods use.
std::string UsageText(const ProgramInfo& info, bool all) {
  std::string text = "Usage: " + info.name + " [options] [MAN|CGA|EGA|VGA|VGA0|VGA1|VGA2|HERC]\n" + info.summary +
                     "\n"
                     "\n"
                     "Options (also as --option=value):\n"
                     "  --adapter NAME      emulated adapter (default vga), one of\n"
                     "    " +
                     AdapterList() +
                     "\n"
                     "  --scale N           window size, N times 640x480, 1 to 16 (default: the\n"
                     "                      largest that fits the desktop; a larger N is reduced)\n"
                     "  --scaling MODE      sharp (default: even lines at any size), nearest, linear\n"
                     "  --fullscreen        start in full screen\n"
                     "  --headless          no window; keys come only from --keys (without it the\n"
                     "                      script is empty, so the run ends at the first key wait)\n"
                     "  --keys FILE         key script (- = standard input); in a window the script\n"
                     "                      plays first, then the keyboard\n"
                     "  --snap-dir DIR      where @snap writes its files (default: the files folder)\n"
                     "  --seed N            seed of the random colours (default: the time of day)\n"
                     "  --heap BYTES        size of the emulated heap (default 300000)\n"
                     "  --record FILE       write an animated GIF of the whole run to FILE\n"
                     "  --save-keys FILE    at the end, write the keys the program read to FILE,\n"
                     "                      a key script that --keys replays\n"
                     "  --capture-dir DIR   where the window's capture keys write veltrix-0001.png,\n"
                     "                      veltrix-0001.gif ... (default: the files folder)\n"
                     "  --mesh-format F     the format of Ctrl+F7's file: 3mf (default), glb, stl,\n"
                     "                      obj (with its .mtl) or ply\n"
                     "  --files-dir DIR     run in DIR: the L key's scenes, the capture keys' files\n"
                     "                      and @snap go there unless named with a folder\n"
                     "                      (default: the current folder)\n"
                     "  --desktop           as the desktop menu starts the program: the files\n"
                     "                      folder is the XDG pictures folder (else the home one)\n"
                     "  --capture-aspect native|4:3   shape of the pictures and recordings: the\n"
                     "                      mode's own pixels, or 4:3 as the window shows them\n"
                     "                      (default: native for @snap, 4:3 for recordings and\n"
                     "                      the capture keys)\n"
                     "  --capture-height N  height of 4:3 captures, 120 to 2160 (default 480); window:\n"
                     "                      the capture keys write at the size the window shows\n"
                     "  --help              this text (--help-all: with the options for testing)\n"
                     "  --version           the program's name, its version and Veltrix's\n"
                     "\n"
                     "Window keys (the program never sees them):\n"
                     "  Alt+Enter           full screen on and off\n"
                     "  Ctrl+F5             write a screenshot to the capture directory\n"
                     "  Ctrl+F6             start or stop a GIF recording there (\"recording\" in\n"
                     "                      the title meanwhile)\n"
                     "  Ctrl+F7             write the figure on the screen as veltrix-0001.3mf there\n"
                     "                      (the format of --mesh-format), in its pose and colours\n"
                     "  Ctrl+F8             save the keys read so far as veltrix-0001.keys there\n"
                     "Mouse (typed as keys): left drag arrows, right or Shift+drag PgUp/PgDn,\n"
                     "  middle drag A S W Z, wheel E X\n"
                     "  closing the window  ends the program as Esc does (exit code 0)\n"
                     "F1 in the program shows its own keys.\n";
  if (all) {
    text +=
        "\n"
        "For testing:\n"
        "  --corrupt-driver NAME   the linked driver image NAME fails to register\n";
  }
  // Neighbouring literals are joined before any + is applied, so the number from
  // kMaximumRepetition lands in the middle of the KEY*N line. It is inserted from the constant, so
  // this limit follows the constant without an edit here.
  text +=
      "\n"
      "Key scripts: tokens separated by blanks; # starts a comment to the line's end.\n"
      "  e E [ 2 ;           a single printable character is that key\n"
      "  \"text\"              types its characters (escapes \\\" and \\\\)\n"
      "  Return Enter Esc Space Backspace Tab Up Down Left Right PgUp PgDn Home End\n"
      "  Ins Del F1..F12 Hash Alt+X   named keys, any case\n"
      "  Shift+Up Caps+E Shift+Caps+Up   the key with Shift and/or Caps Lock held\n"
      "  KEY*N               the key N times (1 to " +
      std::to_string(kMaximumRepetition) +
      "), e.g. Return*5\n"
      "  @snap NAME          write the screen to NAME.png (and NAME.txt in text mode);\n"
      "                      NAME is a plain file name in the snap directory\n"
      "  @wait MS            the next key comes after MS more milliseconds\n"
      "  @ahead KEY...       type-ahead: in the buffer before the program's next check\n"
      "  @record NAME        start recording the screen into NAME.gif (snap directory),\n"
      "                      ending the one before\n"
      "  @stop               end the recording (else it ends with the run)\n"
      "Keys are typed when the program waits for a key or pauses; headless time is\n"
      "virtual. A recording takes the screen each time the program waits or pauses;\n"
      "each distinct screen is one frame, lasting until the next.\n"
      "\n"
      "Exit codes: the program's own (0; 1 when a graphics driver cannot be\n"
      "registered), 2 for a bad host option, no display or a snapshot or recording\n"
      "that cannot be written, 3 when a headless key script ends while the program\n"
      "waits for a key or pauses.\n";
  return text;
}

}  // namespace veltrix::host
