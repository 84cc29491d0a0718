// The harness of the scenario tests: one headless run, its snapshots, its state.
#include "scenario.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "shell/veltrix.h"
#include "state/program.h"

namespace veltrix {
namespace {

// Copies out what the tests look at while the program and its PC still exist; Run calls it inside
// the entry, before the Program is destroyed. The result member is left for Run to fill.
Outcome Observe(const Program& program, const platform::Pc& pc) {
  Outcome outcome;
  outcome.view = program.view;
  outcome.currentPage = program.currentPage;
  outcome.displayMode = program.display.displayMode;
  outcome.initialShape = program.shape.initialShape;
  outcome.mouseResets = pc.mouse.ResetCount();
  outcome.cursorDefined = pc.mouse.CursorDefined();
  outcome.graphicsInitialised = pc.graphics.Initialised();
  outcome.flags17 = pc.keyboard.Flags17();
  outcome.figure = pc.figure;
  // The store keeps the index of its last triangle, so the count is one more. Widening comes
  // before the addition, so an index of 65535 gives 65536.
  outcome.triangles = std::uint32_t{program.surface.store.lastTriangle} + 1;
  return outcome;
}

// A missing file fails the test but does not stop it; the caller gets an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << "missing " << path;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

void ScenarioTest::SetUp() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "-" + test->name();
  // Names of parameterised tests contain slashes, which would turn into nested directories.
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  directory_ = std::filesystem::temp_directory_path() / ("veltrix-scenario-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::create_directories(directory_);
}

void ScenarioTest::TearDown() { std::filesystem::remove_all(directory_); }

Outcome ScenarioTest::Run(std::string_view script, host::HeadlessOptions options,
                          const std::function<void(platform::Pc&)>& prepare) {
  options.snapDirectory = directory_;
  // A fixed seed, unless the test sets one, makes runs of the same script comparable.
  if (!options.seed) options.seed = 1;
  Outcome outcome;
  const auto entry = [&](platform::Pc& pc, const std::vector<std::string>& parameters) {
    if (prepare) prepare(pc);
    Program program(pc);
    try {
      RunProgram(program, parameters);
    } catch (...) {
      // The state must be taken here, before unwinding destroys the program; the exception then
      // goes on to RunHeadless.
      outcome = Observe(program, pc);
      throw;
    }
    outcome = Observe(program, pc);
  };
  host::HeadlessResult result = host::RunHeadless(entry, script, options);
  // Set only after the run, because the entry replaces the whole outcome.
  outcome.result = std::move(result);
  return outcome;
}

std::vector<std::string> ScenarioTest::SnapText(const std::string& name) const {
  std::istringstream text(ReadFile(directory_ / (name + ".txt")));
  std::vector<std::string> rows;
  for (std::string row; std::getline(text, row);) rows.push_back(row);
  EXPECT_EQ(rows.size(), 25u) << name;
  // Tests index rows directly, so a short snapshot is filled up after the failure is recorded.
  rows.resize(25);
  return rows;
}

std::pair<int, int> ScenarioTest::SnapSize(const std::string& name) const {
  const std::string png = SnapBytes(name);
  if (png.size() < 24) return {0, 0};
  // IHDR follows the 8-byte signature and the chunk's length and type.
  const auto word = [&png](std::size_t at) {
    int value = 0;
    // Big-endian: the bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. The cast keeps 128 from
    // counting as negative where char is signed.
    for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(png[i]);
    return value;
  };
  return {word(16), word(20)};
}

std::string ScenarioTest::SnapBytes(const std::string& name) const { return ReadFile(directory_ / (name + ".png")); }

// Pads to the 80 columns of a text row and cuts anything longer.
std::string Row(std::string_view text) {
  std::string row(text);
  row.resize(80, ' ');
  return row;
}

void ExpectReal(Real actual, double expected, const std::string& what) {
  // Relative above 1 and absolute below, so an expected 0 still has a usable margin.
  const double tolerance = (kSoftwareReal ? 1e-10 : 1e-6) * std::max(1.0, std::fabs(expected));
  EXPECT_NEAR(ToDouble(Widen(actual)), expected, tolerance) << what;
}

}  // namespace veltrix
