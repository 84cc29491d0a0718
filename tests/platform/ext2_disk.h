// A small ext2 file system loop-mounted for one test: a file system without
// fallocate, where the safe writer must still write in place.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace veltrix::platform::testing {

class Ext2Disk {
 public:
  // An image of `kilobytes` in 1 KiB blocks under `directory`, mounted at directory/disk.
  Ext2Disk(const std::filesystem::path& directory, int kilobytes) : root_(directory / "disk") {
    if (geteuid() != 0) {
      skip_ = "mounting a file system needs root";
      return;
    }
    const std::filesystem::path image = directory / "ext2.img";
    std::filesystem::create_directory(root_);
    const std::string make = "mkfs.ext2 -q -F -b 1024 '" + image.string() + "' " + std::to_string(kilobytes);
    const std::string mount = "mount -o loop '" + image.string() + "' '" + root_.string() + "'";
    if (std::system((make + " > /dev/null 2>&1").c_str()) != 0) {
      skip_ = "mkfs.ext2 (e2fsprogs) cannot make a file system here";
    } else if (std::system((mount + " > /dev/null 2>&1").c_str()) != 0) {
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
  std::filesystem::path root_;
  std::string skip_;
  bool mounted_ = false;
};

}  // namespace veltrix::platform::testing
