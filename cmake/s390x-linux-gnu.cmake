# Cross build for Debian s390x (64-bit, big-endian) with g++-s390x-linux-gnu,
# its programs run under qemu-s390x.
set(VELTRIX_CROSS_PREFIX s390x-linux-gnu)
set(VELTRIX_CROSS_PROCESSOR s390x)
set(VELTRIX_CROSS_MULTIARCH s390x-linux-gnu)
set(VELTRIX_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
