# Cross build for Debian armhf (32-bit ARM, hard float) with
# g++-arm-linux-gnueabihf, its programs run under qemu-arm.
set(VELTRIX_CROSS_PREFIX arm-linux-gnueabihf)
set(VELTRIX_CROSS_PROCESSOR arm)
set(VELTRIX_CROSS_MULTIARCH arm-linux-gnueabihf)
set(VELTRIX_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
