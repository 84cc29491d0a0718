# Cross build for Debian i386 (32-bit x86, x87 arithmetic) with
# g++-i686-linux-gnu; an x86-64 machine runs its programs natively.
set(VELTRIX_CROSS_PREFIX i686-linux-gnu)
set(VELTRIX_CROSS_PROCESSOR i686)
set(VELTRIX_CROSS_MULTIARCH i386-linux-gnu)
set(VELTRIX_CROSS_QEMU "")
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
