# Cross build for Debian arm64 with g++-aarch64-linux-gnu, its programs run
# under qemu-aarch64.
set(VELTRIX_CROSS_PREFIX aarch64-linux-gnu)
set(VELTRIX_CROSS_PROCESSOR aarch64)
set(VELTRIX_CROSS_MULTIARCH aarch64-linux-gnu)
set(VELTRIX_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
