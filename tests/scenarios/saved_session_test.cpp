// Saved sessions: the keys the program read, in order and with their
// modifiers, never those a flush threw away, written as a key script that
// replays the run to the same picture.
#include <fstream>
#include <iterator>

#include "scenario.h"

namespace veltrix {
namespace {

struct SessionCase {
  const char* script;
  const char* saved;  // the script line of the saved file
};

void PrintTo(const SessionCase& session, std::ostream* out) { *out << '"' << session.script << '"'; }

class SavedSessionTest : public ScenarioTest {
 protected:
  // Runs the script with --save-keys and gives back the saved file.
  std::string RunAndSave(std::string_view script) {
    host::HeadlessOptions options;
    options.saveKeysFile = Directory() / "session.keys";
    Run(script, options);
    std::ifstream file(*options.saveKeysFile);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
};

class SavedKeysTest : public SavedSessionTest, public testing::WithParamInterface<SessionCase> {};

TEST_P(SavedKeysTest, AreTheKeysTheProgramRead) {
  EXPECT_EQ(RunAndSave(GetParam().script),
            std::string("# The keys a Veltrix session read; --keys FILE replays it.\n") + GetParam().saved + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SavedKeysTest,
    testing::Values(SessionCase{"x Return Return Esc", "x Return*2 Esc"},
                    SessionCase{"x Shift+Up Caps+Left Shift+Caps+PgDn Esc", "x Shift+Up Caps+Left Shift+Caps+PgDn Esc"},
                    // The type-ahead reaches the buffer at the main loop's flush and is thrown away there.
                    SessionCase{"x Return @ahead Left Left\nEsc", "x Return Esc"},
                    SessionCase{"Return Space D \"T\" Return Esc", "Return Space D T Return Esc"},
                    SessionCase{"", ""}));

// A session with keys a flush emptied: its saved keys replay to the same picture.
TEST_F(SavedSessionTest, ReplaysToTheSamePicture) {
  const std::string saved = RunAndSave("x Return*2 Right*3 @ahead Up Up\nShift+PgUp E A @snap first");
  Run(saved + "@snap second");
  EXPECT_FALSE(SnapBytes("first").empty());
  EXPECT_EQ(SnapBytes("first"), SnapBytes("second"));
}

}  // namespace
}  // namespace veltrix
