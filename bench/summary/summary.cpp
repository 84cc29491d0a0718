// Prints the medians of both builds' benchmark runs and the ratios they are
// judged by, read from Google Benchmark's JSON files. Judges, never fails:
// the exit code says only whether the files could be read.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "json_reader.h"

namespace veltrix::bench {

namespace {

// Real time in milliseconds by run name: the median of the repetitions, or the
// single run of a smoke pass.
// The numeric counters of each run name, medians alike.
struct Medians {
  // Keys are Google Benchmark's run_name, such as "RedrawFrame/solid/type1". Lookups must spell it
  // exactly, since a name that is not found simply prints as "-".
  std::map<std::string, double> milliseconds;
  // Filled together with milliseconds under the same key, so a run without counters of its own has
  // an empty inner map.
  std::map<std::string, std::map<std::string, double>> counters;
  // Turns true at the first median aggregate and stays true. A file of single runs leaves it
  // false, and main then prints the smoke-run notice.
  bool repeated = false;

  // A missing benchmark is no error here: the empty optional passes through Quotient and Figure
  // and ends as "-" or "not measured". Using find keeps the lookup const and adds no entry.
  std::optional<double> Of(const std::string& name) const {
    const auto found = milliseconds.find(name);
    if (found == milliseconds.end()) return std::nullopt;
    return found->second;
  }

  // A missing run and a run without that counter give the same empty result.
  std::optional<double> CounterOf(const std::string& name, const std::string& counter) const {
    const auto run = counters.find(name);
    if (run == counters.end()) return std::nullopt;
    const auto found = run->second.find(counter);
    if (found == run->second.end()) return std::nullopt;
    return found->second;
  }
};

// Everything numeric in a run that Google Benchmark did not put there itself.
std::map<std::string, double> CountersOf(const JsonValue& run) {
  // User counters sit in the JSON beside the library's own numeric fields with nothing to mark
  // them, so they are told apart by name. A counter that shares one of these names is dropped.
  static const char* const kOwn[] = {"family_index", "per_family_instance_index",
                                     "repetitions",  "repetition_index",
                                     "threads",      "iterations",
                                     "real_time",    "cpu_time"};
  std::map<std::string, double> counters;
  for (const auto& [key, value] : run.members) {
    // Texts and booleans such as run_name or time_unit go here, so kOwn has to list numeric fields
    // only.
    if (value.kind != JsonValue::Kind::kNumber) continue;
    if (std::find(std::begin(kOwn), std::end(kOwn), key) != std::end(kOwn)) continue;
    counters[key] = value.number;
  }
  return counters;
}

// Brings every unit to milliseconds: 2500 with "us" becomes 2.5. A unit other than ns, us or s, or
// none at all, leaves the number as it stands, which is right for "ms".
double MillisecondsOf(const JsonValue& run) {
  const std::string& unit = run["time_unit"].text;
  const double time = run["real_time"].number;
  if (unit == "ns") return time / 1e6;
  if (unit == "us") return time / 1e3;
  if (unit == "s") return time * 1e3;
  return time;
}

// Throws when the file cannot be opened; main turns that into a message and exit code 1.
std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One pass over the runs. Medians overwrite what is stored under their name, while plain runs only
// fill a gap, so the result does not depend on which of the two comes first in the file.
Medians ReadMedians(const std::string& path) {
  // Kept in a named variable because the loop below walks a reference into it; a temporary would
  // be gone before the first run is read.
  const JsonValue document = ParseJson(ReadText(path));
  Medians medians;
  for (const JsonValue& run : document["benchmarks"].items) {
    // A run that ended in SkipWithError has no usable time. Skipping it leaves the name unmeasured
    // unless another run supplies it.
    if (run["error_occurred"].boolean) continue;
    const std::string name = run["run_name"].text;
    if (run["run_type"].text == "aggregate") {
      // Mean, deviation and the other aggregates carry the same run_name and would otherwise
      // replace the median.
      if (run["aggregate_name"].text != "median") continue;
      medians.repeated = true;
      // Repetitions of 5, 7 and 6 ms first store 5, the earliest; the median aggregate then
      // replaces it with 6.
      medians.milliseconds[name] = MillisecondsOf(run);
      medians.counters[name] = CountersOf(run);
    } else if (!medians.milliseconds.count(name)) {
      // Only the first plain run of a name is kept, and never over a median already read.
      medians.milliseconds[name] = MillisecondsOf(run);
      medians.counters[name] = CountersOf(run);
    }
  }
  return medians;
}

// One build and workload pair of the report. The medians are not owned, so they must outlive the
// column; in main they are locals declared before the columns. Ratios also compares the build text
// to choose targets.
struct Column {
  const char* build;
  const char* workload;
  const Medians* medians;
};

// The format must take exactly one double. Text longer than 31 characters is cut, and a missing
// value becomes "-" so that the table columns stay aligned.
std::string Figure(std::optional<double> value, const char* format) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

// Looks up each step as "step/workload", for example "Projection/type9". The rows are fixed: a
// step that was not measured still gets its line of dashes, and a benchmark absent from kSteps is
// not shown in this table.
void PrintMedians(const std::vector<Column>& columns) {
  static const char* const kSteps[] = {"Iterate",
                                       "RotateModel",
                                       "SortTriangles",
                                       "RedrawFrame/filled",
                                       "RedrawFrame/bordered",
                                       "RedrawFrame/solid",
                                       "RedrawFrame/transparent",
                                       "Projection",
                                       "RotateAndRedraw",
                                       "PeerSdl",
                                       "PeerCairo",
                                       "FloorRedraw",
                                       "ExportScene",
                                       "FloorWrite",
                                       "RecordFrame",
                                       "TakeScreen",
                                       "EncodeFrame",
                                       "SceneNumbers"};
  std::printf("Medians, real time in milliseconds\n\n%-26s", "step");
  for (const Column& column : columns)
    std::printf(" %11s", (std::string(column.build) + " " + column.workload).c_str());
  std::printf("\n");
  for (const char* step : kSteps) {
    std::printf("%-26s", step);
    for (const Column& column : columns) {
      std::printf(" %11s", Figure(column.medians->Of(std::string(step) + "/" + column.workload), "%.3f").c_str());
    }
    std::printf("\n");
  }
}

struct Ratio {
  std::string what;
  std::string where;
  std::optional<double> value;
  std::string target;  // empty for an informative figure
  // Read only when there are both a value and a target; informative rows just fill it with true.
  bool met;
};

// Empty when either side is missing or the denominator is not positive, so a zero time never
// prints as an infinite ratio.
std::optional<double> Quotient(std::optional<double> numerator, std::optional<double> denominator) {
  if (!numerator || !denominator || *denominator <= 0) return std::nullopt;
  return *numerator / *denominator;
}

// The smaller time is the faster peer. With only one peer measured that one stands in, and with
// none the result is empty.
std::optional<double> FasterPeer(const Medians& medians, const std::string& workload) {
  const auto sdl = medians.Of("PeerSdl/" + workload);
  const auto cairo = medians.Of("PeerCairo/" + workload);
  if (!sdl || !cairo) return sdl ? sdl : cairo;
  return std::min(*sdl, *cairo);
}

// The bound is inclusive and tested on the unrounded value: 2.996 against a target of 3 prints as
// 3.00 and still misses. A missing value leaves met false, but PrintRatios reports it as not
// measured.
Ratio AtLeast(std::string what, std::string where, std::optional<double> value, double target) {
  return {std::move(what), std::move(where), value, ">= " + Figure(target, "%.1f"), value && *value >= target};
}

// The counterpart for costs, where smaller is better: 2.004 against 2 prints as 2.00 and misses.
Ratio AtMost(std::string what, std::string where, std::optional<double> value, double target) {
  return {std::move(what), std::move(where), value, "<= " + Figure(target, "%.1f"), value && *value <= target};
}

// Emits one block of rows for each column, then the rows that set the two builds against each
// other. PrintRatios keeps this order, so each "the same from separate runs" row has to follow the
// goal it refers to.
std::vector<Ratio> Ratios(const std::vector<Column>& columns, const Medians& fpu, const Medians& soft) {
  std::vector<Ratio> ratios;
  for (const Column& column : columns) {
    const std::string where = std::string(column.build) + " " + column.workload;
    const Medians& m = *column.medians;
    const std::string w = column.workload;
    const auto peer = FasterPeer(m, w);
    // The goals are read from the runs in turns; the ratios of separate runs follow them.
    const auto rotation = m.CounterOf("RotateAndRedrawBesideSdl/" + w, "sdl_per_ours");
    const auto export_ = m.CounterOf("ExportBesideFloor/" + w, "export_per_floor");
    // A faster peer at 6 ms and our redraw at 1.5 ms give 4, which meets the target of 3.
    ratios.push_back(
        AtLeast("solid redraw: faster peer / ours", where, Quotient(peer, m.Of("RedrawFrame/solid/" + w)), 3));
    // Only the fpu build has a goal here; the other shows the same figure with an empty target.
    // The std::string matters, as comparing two const char pointers would compare addresses.
    if (std::string(column.build) == "fpu") {
      ratios.push_back(AtLeast("RotateAndRedraw: SDL2 drawing / ours", where, rotation, 2.5));
    } else {
      ratios.push_back({"RotateAndRedraw: SDL2 drawing / ours", where, rotation, "", true});
    }
    ratios.push_back({"  the same from separate runs", where,
                      Quotient(m.Of("PeerSdl/" + w), m.Of("RotateAndRedraw/" + w)), "", true});
    ratios.push_back(AtMost("export / one write of its bytes", where, export_, 2));
    ratios.push_back({"  the same from separate runs", where,
                      Quotient(m.Of("ExportScene/" + w), m.Of("FloorWrite/" + w)), "", true});
    // Above 1 is the usual case to read: 1.5 means the redraw takes half as long again as the
    // floor.
    ratios.push_back({"solid redraw / memory floor", where,
                      Quotient(m.Of("RedrawFrame/solid/" + w), m.Of("FloorRedraw/" + w)), "", true});
    ratios.push_back({"recording on the frame / RotateAndRedraw", where,
                      Quotient(m.Of("RecordFrame/" + w), m.Of("RotateAndRedraw/" + w)), "", true});
    // A quotient of two separate benchmarks, not a measured portion: 0.25 means projecting alone
    // takes a quarter of the time of a full solid redraw.
    ratios.push_back({"projection share of the solid redraw", where,
                      Quotient(m.Of("Projection/" + w), m.Of("RedrawFrame/solid/" + w)), "", true});
  }
  // These names must match the workloads of the columns in main. Soft is the numerator, so the
  // value is a slowdown: 3 ms against 2 ms gives 1.5.
  for (const char* workload : {"type1", "type9"}) {
    const std::string rotation = std::string("RotateAndRedraw/") + workload;
    ratios.push_back(AtMost("RotateAndRedraw: soft / fpu", workload, Quotient(soft.Of(rotation), fpu.Of(rotation)), 2));
    const std::string name = std::string("Iterate/") + workload;
    ratios.push_back(AtMost("iteration step: soft / fpu", workload, Quotient(soft.Of(name), fpu.Of(name)), 3));
  }
  return ratios;
}

void PrintRatios(const std::vector<Ratio>& ratios) {
  std::printf("\n%-38s %-11s %8s %7s  %s\n", "ratio", "build", "value", "target", "verdict");
  for (const Ratio& ratio : ratios) {
    // The order of the tests matters: a missing value comes first so that its false met is not
    // shown as "missed", and an empty target comes next so that met is ignored for informative
    // rows.
    const char* verdict = !ratio.value           ? "not measured"
                          : ratio.target.empty() ? "informative"
                          : ratio.met            ? "met"
                                                 : "missed";
    std::printf("%-38s %-11s %8s %7s  %s\n", ratio.what.c_str(), ratio.where.c_str(),
                Figure(ratio.value, "%.2f").c_str(), ratio.target.empty() ? "-" : ratio.target.c_str(), verdict);
  }
}

// HeadlessRun has no workload in its name, so it is looked up bare. The peaks are texts from the
// command line, printed as given without being parsed as numbers.
void PrintWholeRun(const Medians& fpu, const Medians& soft, const std::map<std::string, std::string>& peaks) {
  std::printf("\nWhole headless run of bench/largest_surface.keys\n");
  std::printf("%-26s %11s %11s\n", "", "fpu", "soft");
  std::printf("%-26s %11s %11s\n", "time (ms)", Figure(fpu.Of("HeadlessRun"), "%.1f").c_str(),
              Figure(soft.Of("HeadlessRun"), "%.1f").c_str());
  // The keys are the option names without "--peak-", such as "script-soft"; an option that was not
  // given shows as "-".
  const auto peak = [&](const char* build) {
    const auto found = peaks.find(build);
    return found == peaks.end() ? std::string("-") : found->second;
  };
  std::printf("%-26s %11s %11s\n", "peak resident memory (kB)", peak("fpu").c_str(), peak("soft").c_str());
  std::printf("\nA 16 MB key script of single keys (the program ends at its first two)\n");
  std::printf("%-26s %11s %11s\n", "", "fpu", "soft");
  std::printf("%-26s %11s %11s\n", "peak resident memory (kB)", peak("script-fpu").c_str(),
              peak("script-soft").c_str());
  std::printf("\nA 16 MB key script of one quoted string (after the same two keys)\n");
  std::printf("%-26s %11s %11s\n", "", "fpu", "soft");
  std::printf("%-26s %11s %11s\n", "peak resident memory (kB)", peak("string-fpu").c_str(),
              peak("string-soft").c_str());
}

// A/B rounds: the files alternate A, B, A, B ...; for every benchmark both
// measured, the ratio A / B of each round (above 1: B is faster), then their
// median and range, so that a drift of the machine shows as a spread.
void PrintComparison(const std::vector<std::string>& files) {
  // Needs at least one pair of files, because rounds.front() is used below; main checks this
  // before calling.
  std::vector<std::pair<Medians, Medians>> rounds;
  for (std::size_t index = 0; index + 1 < files.size(); index += 2) {
    rounds.emplace_back(ReadMedians(files[index]), ReadMedians(files[index + 1]));
  }
  std::printf("A / B real time, %zu alternating rounds (above 1: B is faster)\n\n", rounds.size());
  std::printf("%-30s %8s %8s %8s  %s\n", "benchmark", "median", "lowest", "highest", "per round");
  // The first A file decides which benchmarks are listed, in name order. One that appears only in
  // later rounds is left out.
  for (const auto& [name, unused] : rounds.front().first.milliseconds) {
    std::vector<double> ratios;
    for (const auto& [a, b] : rounds) {
      // A round in which either side lacks the benchmark adds nothing, so the per-round list can
      // be shorter than the number of rounds.
      if (const auto ratio = Quotient(a.Of(name), b.Of(name))) ratios.push_back(*ratio);
    }
    if (ratios.empty()) continue;
    std::string perRound;
    // Built before the sort below, so the figures stand in the order the rounds were run and a
    // drift remains visible.
    for (double ratio : ratios) perRound += Figure(ratio, " %.2f");
    std::sort(ratios.begin(), ratios.end());
    const std::size_t middle = ratios.size() / 2;
    // An even count averages the two middle ratios: 0.9, 1.0, 1.1 and 1.2 have middle 2 and give
    // (1.0 + 1.1) / 2 = 1.05.
    const double median = ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    std::printf("%-30s %8.2f %8.2f %8.2f %s\n", name.c_str(), median, ratios.front(), ratios.back(), perRound.c_str());
  }
}

// Exit code 2 marks a wrong command line, apart from 1 for files that could not be read. The text
// goes to stderr, away from the report.
int Usage() {
  std::cerr << "usage: veltrix_bench_summary FPU.json SOFT.json [--peak-fpu KB] [--peak-soft KB]\n"
               "                            [--peak-script-fpu KB] [--peak-script-soft KB]\n"
               "                            [--peak-string-fpu KB] [--peak-string-soft KB]\n"
               "       veltrix_bench_summary --compare A1.json B1.json [A2.json B2.json ...]\n";
  return 2;
}

}  // namespace

}  // namespace veltrix::bench

// Reads all arguments first, so options and files may be mixed in any order; only the order of the
// files among themselves counts.
int main(int argc, char** argv) {
  using namespace veltrix::bench;
  std::vector<std::string> files;
  std::map<std::string, std::string> peaks;
  bool compare = false;
  for (int index = 1; index < argc; ++index) {
    const std::string argument = argv[index];
    // A peak option counts only when a value follows. As the last argument it falls through to the
    // "--" test and ends in the usage text.
    if ((argument == "--peak-fpu" || argument == "--peak-soft" || argument == "--peak-script-fpu" ||
         argument == "--peak-script-soft" || argument == "--peak-string-fpu" || argument == "--peak-string-soft") &&
        index + 1 < argc) {
      // Dropping the 7 characters of "--peak-" turns "--peak-script-fpu" into the key
      // "script-fpu"; the increment consumes the value so that it is not taken for a file.
      peaks[argument.substr(7)] = argv[++index];
    } else if (argument == "--compare") {
      compare = true;
    } else if (argument.rfind("--", 0) == 0) {
      return Usage();
    } else {
      files.push_back(argument);
    }
  }
  if (compare) {
    // Rounds need whole A and B pairs. Peak figures given along with --compare are not used.
    if (files.size() < 2 || files.size() % 2 != 0) return Usage();
    try {
      PrintComparison(files);
    } catch (const std::exception& error) {
      std::cerr << "veltrix_bench_summary: " << error.what() << "\n";
      return 1;
    }
    return 0;
  }
  if (files.size() != 2) return Usage();
  try {
    // The builds are told apart by position alone: swapping the two files swaps every column and
    // inverts the soft / fpu ratios.
    const Medians fpu = ReadMedians(files[0]);
    const Medians soft = ReadMedians(files[1]);
    const std::vector<Column> columns = {
        {"fpu", "type1", &fpu}, {"fpu", "type9", &fpu}, {"soft", "type1", &soft}, {"soft", "type9", &soft}};
    // One file without medians is enough for the notice, since the ratios mix both files.
    if (!fpu.repeated || !soft.repeated)
      std::printf("One repetition only (smoke run): the figures are not medians.\n\n");
    PrintMedians(columns);
    PrintRatios(Ratios(columns, fpu, soft));
    PrintWholeRun(fpu, soft, peaks);
  } catch (const std::exception& error) {
    std::cerr << "veltrix_bench_summary: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
