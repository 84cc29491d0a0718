// The page's entry takes only the settings of its address: an adapter, a seed,
// its own script file and one of the program's words; no other host option.
#include "web/page_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrix::web {
namespace {

using Arguments = std::vector<std::string>;

// Checks how PageOptions turns an argument list into host options, or throws
// host::CommandLineError when the list is not acceptable. This test reads the fields of accepted
// lists. The parameterised suite below passes one refused list per case and looks for a fragment
// of the error text.
TEST(PageArguments, TakeTheSettingsOfTheAddress) {
  const host::HostOptions options = PageOptions({"--adapter", "EGA", "--seed", "7", "--keys", kPageScriptFile, "vga0"});
  EXPECT_EQ(options.pc.adapter, platform::Adapter::kEga);
  EXPECT_EQ(options.seed, 7u);
  EXPECT_EQ(options.keysFile, std::string(kPageScriptFile));
  EXPECT_EQ(options.parameters, (Arguments{"vga0"}));
  // The words match in upper, lower or mixed case, and the spelling is kept as typed: "Ega" goes
  // in and "Ega" comes out, not "EGA".
  for (const char* mode : {"MAN", "cga", "Ega", "VGA", "VGA1", "vga2", "herc"}) {
    EXPECT_EQ(PageOptions({mode}).parameters, (Arguments{mode}));
  }
  // An empty list is valid and simply leaves no parameter.
  EXPECT_TRUE(PageOptions({}).parameters.empty());
}

struct Refused {
  Arguments arguments;
  std::string message;  // a part of the message
};

class PageArgumentsRefused : public testing::TestWithParam<Refused> {};

TEST_P(PageArgumentsRefused, NameWhatIsRefused) {
  try {
    // The result is dropped because only the exception matters. An exception of another type
    // passes the handler below, and GoogleTest reports it as a failure.
    PageOptions(GetParam().arguments);
    FAIL() << "accepted";
  } catch (const host::CommandLineError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

// A token after an option is taken as its value even when it looks like an option, so "--seed"
// followed by "--keys=/dev/random" complains about the seed. An option joined to its value by "="
// is refused as one whole token. An unknown word is quoted up to 60 characters, so 100 times 'x'
// appears as 60 and "...".
INSTANTIATE_TEST_SUITE_P(
    Hostile, PageArgumentsRefused,
    testing::Values(Refused{{"--keys=/dev/urandom"}, "no option \"--keys=/dev/urandom\""},
                    Refused{{"--corrupt-driver=EGAVGA"}, "no option \"--corrupt-driver=EGAVGA\""},
                    Refused{{"--corrupt-driver", "EGAVGA"}, "no option \"--corrupt-driver\""},
                    Refused{{"--headless"}, "no option \"--headless\""}, Refused{{"-x"}, "no option \"-x\""},
                    Refused{{"--keys", "/dev/tty"}, "only from /keys.txt, not \"/dev/tty\""},
                    Refused{{"--keys", "/"}, "only from /keys.txt, not \"/\""},
                    Refused{{"--seed"}, "--seed needs a value"},
                    Refused{{"--seed", "--keys=/dev/random"}, "bad value for --seed"},
                    Refused{{"--seed", "-1"}, "bad value for --seed"},
                    Refused{{"--adapter", "--keys=/dev/urandom"}, "unknown adapter"},
                    Refused{{"VGA3"}, "mode \"VGA3\" is not one of MAN, CGA, EGA, VGA, VGA0, VGA1, VGA2, HERC"},
                    Refused{{""}, "mode \"\" is not one of"},
                    Refused{{std::string(100, 'x')}, "mode \"" + std::string(60, 'x') + "...\" is not"},
                    Refused{{"VGA", "EGA"}, "one mode, not also \"EGA\""}));

}  // namespace
}  // namespace veltrix::web
