// Numbered frame files: reading the pattern of -o strictly, so that a name
// never means something else than the user wrote, and writing the frames.
#include "gen/frame_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "gen/output_file.h"
#include "gen/picture.h"

namespace veltrix::gen {

namespace {

constexpr int kMostDigits = 9;

constexpr char kPatternForm[] =
    "a frame number is written %d, or %0Nd for N digits padded with zeros (N from 1 to 9), and a percent sign %%";

// The frame number's conversion at `text` (just after its '%'): the digits it
// pads to, 0 for none; its length in `length`. nullopt when it is not one.
std::optional<int> Conversion(std::string_view text, std::size_t& length) {
  if (text.starts_with("d")) {
    length = 1;
    return 0;
  }
  if (text.size() >= 3 && text[0] == '0' && text[1] >= '1' && text[1] <= '0' + kMostDigits && text[2] == 'd') {
    length = 3;
    return text[1] - '0';
  }
  return std::nullopt;
}

// Removes what the run wrote before a failure; a link or a device written
// through is left, since removing its name would not take back the bytes.
std::string RemoveWritten(const std::vector<std::string>& written) {
  std::size_t removed = 0;
  for (const std::string& name : written) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::unlink(name.c_str()) == 0) ++removed;
  }
  if (written.empty()) return "; no frame was written";
  std::string said = "; removed " + std::to_string(removed) + " of the " + std::to_string(written.size()) +
                     " frames written before it";
  if (removed < written.size()) said += " (the others are not plain files)";
  return said;
}

}  // namespace

std::optional<FramePattern> FramePattern::Read(std::string_view path, std::string& problem) {
  FramePattern pattern;
  std::string* part = &pattern.before_;
  bool numbered = false;
  for (std::size_t at = 0; at < path.size(); ++at) {
    if (path[at] != '%') {
      *part += path[at];
      continue;
    }
    if (path.substr(at + 1).starts_with("%")) {
      *part += '%';
      ++at;
      continue;
    }
    std::size_t length = 0;
    const std::optional<int> digits = Conversion(path.substr(at + 1), length);
    if (!digits) {
      problem = "-o '" + std::string(path) + "': an odd % at character " + std::to_string(at + 1) + "; " + kPatternForm;
      return std::nullopt;
    }
    if (numbered) {
      problem = "-o '" + std::string(path) + "': two frame numbers; the name takes one";
      return std::nullopt;
    }
    numbered = true;
    pattern.digits_ = *digits;
    part = &pattern.after_;
    at += length;
  }
  if (!numbered) {
    problem = "-o '" + std::string(path) +
              "': --turntable with the png format writes numbered files and needs a frame number in the name, "
              "such as frame-%04d.png; " +
              kPatternForm;
    return std::nullopt;
  }
  return pattern;
}

std::string FramePattern::Name(int frame) const {
  std::string number = std::to_string(frame);
  if (number.size() < static_cast<std::size_t>(digits_)) number.insert(0, digits_ - number.size(), '0');
  return before_ + number + after_;
}

template <typename Store>
std::optional<std::string> WriteFrameFiles(const std::string& pattern, ViewState& view, Store& store,
                                           const PictureRequest& request) {
  std::string problem;
  const std::optional<FramePattern> frames = FramePattern::Read(pattern, problem);
  if (!frames) return problem;
  std::vector<std::string> written;
  std::optional<std::string> failure;
  TurntablePictures(view, store, request, [&](int frame, const std::string& bytes) {
    const std::string name = frames->Name(frame);
    if (const std::optional<std::string> reason = WriteFileReplacing(name, bytes)) {
      failure = name + ": " + *reason;
      return false;
    }
    written.push_back(name);
    return true;
  });
  if (failure) *failure += RemoveWritten(written);
  return failure;
}

template std::optional<std::string> WriteFrameFiles(const std::string&, ViewState&, MeshStore&, const PictureRequest&);
template std::optional<std::string> WriteFrameFiles(const std::string&, ViewState&, DenseStore&, const PictureRequest&);

}  // namespace veltrix::gen
