# Cross build for Debian ppc64el (64-bit POWER, little-endian, long double as
# IBM's double-double) with g++-powerpc64le-linux-gnu, under qemu-ppc64le.
set(VELTRIX_CROSS_PREFIX powerpc64le-linux-gnu)
set(VELTRIX_CROSS_PROCESSOR ppc64le)
set(VELTRIX_CROSS_MULTIARCH powerpc64le-linux-gnu)
set(VELTRIX_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
