# Cross build for Debian arm64 with g++-aarch64-linux-gnu; programs built here
# (the font compiler, the tests) run under qemu-user. Libraries come from the
# arm64 multiarch folders, which the library architecture makes CMake search
# instead of the host's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The programs run against the arm64 C and C++ libraries of multiarch
# (libc6:arm64, libstdc++6:arm64), as on an arm64 Debian. Not with
# "-L /usr/aarch64-linux-gnu": the cross toolchain's older C library hangs in
# the child of every fork under qemu-aarch64 on recent kernels.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
