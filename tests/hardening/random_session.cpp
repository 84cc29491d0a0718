// The random session: one writer follows the program's screens (view, help,
// options, DOS shell, export with its question and error screen) and picks
// every key at random from what that screen accepts or ignores.
#include "random_session.h"

#include <random>
#include <string_view>

namespace veltrix::hardening {
namespace {

// Keys that keep the program in the view: the view keys and keys it ignores.
// O, L, Space, F1, [ and { open screens and are typed by their own actions.
const std::vector<std::string_view> kViewKeys = {
    "A",  "a",    "S",    "s",     "W",    "w",    "Z",    "z",   "E",     "e",     "X",     "x",   "C",
    "c",  "R",    "r",    "T",     "t",    "V",    "v",    "F",   "f",     "G",     "g",     "Y",   "y",
    "B",  "b",    "H",    "h",     "I",    "P",    "p",    "D",   "J",     "K",     "k",     "M",   "m",
    "N",  "Q",    "q",    "U",     "0",    "1",    "2",    "3",   "4",     "5",     "6",     "7",   "8",
    "9",  ";",    ",",    ".",     "'",    "-",    "=",    "]",   "}",     "\\",    "Hash",  "Tab", "Backspace",
    "Up", "Down", "Left", "Right", "PgUp", "PgDn", "Home", "End", "Ins",   "Del",   "F2",    "F3",  "F4",
    "F5", "F6",   "F7",   "F8",    "F9",   "F10",  "F11",  "F12", "Alt+M", "Alt+X", "Alt+D",
};
// Answers to "press any key": anything, Esc and extended keys included.
const std::vector<std::string_view> kAnyKeys = {"Esc", "Return", "Space", "x",     "Q",    "7",
                                                "Up",  "F1",     "F10",   "Alt+D", "PgUp", "Backspace"};
// Keys of the options screen that change nothing: PgUp and F10 act as I and D
// by their scan codes, Left does nothing; only D, F, I, T, Esc and Return act.
const std::vector<std::string_view> kOptionKeys = {"d",   "D",    "f", "F",     "i", "I",   "PgUp",
                                                   "F10", "Left", "x", "Space", "5", "Tab", "Home"};
const std::vector<std::string> kTriangleFactors = {
    "0",
    "-3",
    "1e30",
    "-1e30",
    "1e-30",
    "3.4028235e38",
    "1e39",
    "abc",
    " 2.5",
    "2.5 ",
    "0.5",
    "1",
    "-.5",
    "1e2",
    "1e",
    "+.5e1",
    "99999999999999999999999",
    "-0",
    "1.7e38",
};
const std::vector<std::string_view> kModifiers = {"Shift+", "Caps+", "Shift+Caps+"};

constexpr std::size_t kLongestName = 80;

class SessionWriter {
 public:
  SessionWriter(std::uint32_t seed, std::size_t target) : random_(seed), target_(target) {}

  SessionPlan Write(const std::vector<std::string>& startAnswers) {
    for (const std::string& answer : startAnswers) Line(answer);
    AnyKey();  // the prompt below the help screen
    std::size_t nextSnap = target_ / 4;
    while (plan_.keys < target_) {
      Action();
      if (plan_.keys >= nextSnap) {
        const std::string name = "view" + std::to_string(plan_.viewSnaps.size() + 1);
        plan_.script += "@snap " + name + "\n";
        plan_.viewSnaps.push_back(name);
        nextSnap += target_ / 4;
      }
    }
    plan_.script += "@snap final Esc\n";
    plan_.keys += 1;
    return plan_;
  }

 private:
  bool Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
  template <typename T>
  const T& Pick(const std::vector<T>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)];
  }

  void Key(std::string_view token) {
    plan_.script += token;
    plan_.script += ' ';
    ++plan_.keys;
  }
  void Text(const std::string& text) {
    if (text.empty()) return;
    plan_.script += '"';
    for (char character : text) {
      if (character == '"' || character == '\\') plan_.script += '\\';
      plan_.script += character;
    }
    plan_.script += "\" ";
    plan_.keys += text.size();
  }
  void Line(const std::string& text) {
    Text(text);
    Key("Return");
  }
  void AnyKey() { Key(Pick(kAnyKeys)); }

  void Action() {
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.03) return Key("Return");  // an iteration
    if (roll < 0.045) return Iterations();
    if (roll < 0.065) return Export();
    if (roll < 0.085) return Options();
    if (roll < 0.095) return Shell();
    if (roll < 0.105) return Help();
    if (roll < 0.115) return Animate();
    ViewKey();
  }

  // Enough iterations in a row to fill the tables from a small figure.
  void Iterations() {
    const int count = std::uniform_int_distribution<int>(3, 9)(random_);
    for (int index = 0; index < count; ++index) Key("Return");
  }

  void ViewKey() {
    const std::string_view key = Pick(kViewKeys);
    if (Chance(0.3)) {
      Key(std::string(Pick(kModifiers)) + std::string(key));
    } else {
      Key(key);
    }
  }

  void Help() {
    Key(Chance(0.5) ? "F1" : std::string(Pick(kModifiers)) + "F1");
    AnyKey();
  }

  void Animate() {
    Key(Chance(0.5) ? "[" : "{");
    AnyKey();  // stops the animation and is swallowed
  }

  void Shell() {
    Key(Chance(0.5) ? "O" : "o");
    AnyKey();  // the prompt after the (missing) command processor
    Options();
  }

  void Options() {
    Key("Space");
    const int keys = std::uniform_int_distribution<int>(0, 6)(random_);
    for (int index = 0; index < keys; ++index) {
      if (Chance(0.3)) {
        Key(Chance(0.5) ? "T" : "t");
        Line(Pick(kTriangleFactors));
      } else {
        Key(Pick(kOptionKeys));
      }
    }
    Key(Chance(0.5) ? "Esc" : "Return");
  }

  std::string NewName() {
    ++names_;
    switch (names_ % 4) {
      case 0: return "scene " + std::to_string(names_) + ".pov";
      case 1: {  // longer than the prompt keeps; the number stays in the part kept
        const std::string number = std::to_string(names_);
        return number + std::string(kLongestName + 6 - number.size(), 'x');
      }
      default: return "s" + std::to_string(names_) + ".pov";
    }
  }

  // Typed at "Filename? "; the prompt keeps 80 characters of it.
  static std::string Kept(const std::string& typed) { return typed.substr(0, kLongestName); }

  void ErrorScreen(const std::string& typed) {
    Line(typed);
    AnyKey();
  }

  // The export screen until it returns to the view.
  void Export() {
    Key(Chance(0.5) ? "L" : "l");
    for (int round = 0; round < 3; ++round) {
      std::string name = "veltrix.pov";
      const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
      if (roll < 0.1) return ErrorScreen("nodir/" + NewName());
      if (roll < 0.2 && !ShortExisting().empty()) return ErrorScreen(Pick(ShortExisting()) + "/x.pov");
      if (roll < 0.5) {
        Key("Return");
      } else if (roll < 0.75 && !plan_.writtenFiles.empty()) {
        name = Pick(Existing());
        Line(name);
      } else {
        const std::string typed = NewName();
        Line(typed);
        name = Kept(typed);
      }
      if (!plan_.writtenFiles.contains(name)) {
        plan_.writtenFiles.insert(name);
        return;
      }
      if (Answer()) return;
    }
    const std::string typed = NewName();
    Line(typed);
    plan_.writtenFiles.insert(Kept(typed));
  }

  // The overwrite question; true when the export ends (written or cancelled).
  bool Answer() {
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.4) {
      Key(Chance(0.5) ? "y" : "Y");
      return true;
    }
    if (roll < 0.6) {
      Key("Esc");
      return true;
    }
    Key(Pick(std::vector<std::string_view>{"n", "N", "Return", "q", "Up"}));
    return false;
  }

  std::vector<std::string> Existing() const { return {plan_.writtenFiles.begin(), plan_.writtenFiles.end()}; }
  // Existing names that stay whole with "/x.pov" after them, so that the path
  // leads through the file rather than naming it.
  std::vector<std::string> ShortExisting() const {
    std::vector<std::string> names;
    for (const std::string& name : plan_.writtenFiles) {
      if (name.size() + 6 <= kLongestName) names.push_back(name);
    }
    return names;
  }

  std::mt19937 random_;
  std::size_t target_;
  std::size_t names_ = 0;
  SessionPlan plan_;
};

}  // namespace

SessionPlan PlanRandomSession(std::uint32_t seed, std::size_t keys, const std::vector<std::string>& startAnswers) {
  return SessionWriter(seed, keys).Write(startAnswers);
}

}  // namespace veltrix::hardening
