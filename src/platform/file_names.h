// Parts of a host file name that the DOS services need to tell errors apart.
#pragma once

#include <string>

namespace veltrix::platform {

// The directory that holds `path`: "." for a bare name.
std::string DirectoryOf(const std::string& path);

}  // namespace veltrix::platform
