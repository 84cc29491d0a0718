// A small ext2 file system loop-mounted for one test: a file system without
// fallocate, where the safe writer must still write in place.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrix::platform::testing {

class Ext2Disk {
 public:
  // An image of `kilobytes` in 1 KiB blocks under `directory`, mounted at directory/disk.
  Ext2Disk(const std::filesystem::path& directory, int kilobytes) : root_(directory / "disk") {
    if (geteuid() != 0) {
      skip_ = "mounting a file system needs root";
      return;
    }
    const std::string image = (directory / "ext2.img").string();
    std::filesystem::create_directory(root_);
    if (!Run({"mkfs.ext2", "-q", "-F", "-b", "1024", image, std::to_string(kilobytes)})) {
      skip_ = "mkfs.ext2 (e2fsprogs) cannot make a file system here";
    } else if (!Run({"mount", "-o", "loop", image, root_.string()})) {
      skip_ = "cannot loop-mount a file system here";
    } else {
      mounted_ = true;
      std::filesystem::remove_all(root_ / "lost+found");
    }
  }
  ~Ext2Disk() {
    if (mounted_) umount(root_.c_str());
  }
  Ext2Disk(const Ext2Disk&) = delete;
  Ext2Disk& operator=(const Ext2Disk&) = delete;

  // Why the disk is not there, or empty when it is.
  const std::string& Skip() const { return skip_; }
  const std::filesystem::path& Root() const { return root_; }

 private:
  // The command's words as they are, no shell between; its output discarded.
  static bool Run(std::vector<std::string> words) {
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execvp(arguments[0], arguments.data());
      _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::filesystem::path root_;
  std::string skip_;
  bool mounted_ = false;
};

}  // namespace veltrix::platform::testing
