// The end of the process's standard output, checked as the core utilities
// check it: a failed write or close is an error of the program, not silence.
#pragma once

namespace veltrix::platform {

// A closed pipe and the file size limit then give EPIPE and EFBIG to every
// writer of the process instead of ending it.
void IgnoreOutputSignals();
// 0 when everything written through std::cout and stdio has reached standard
// output, else the errno value of the failure.
int FlushStandardOutput();
// The same, then standard output is closed, so that a failing close is seen too;
// a standard output that was never open counts only if written to.
int CloseStandardOutput();

}  // namespace veltrix::platform
