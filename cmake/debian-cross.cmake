# The common part of the cross builds for Debian machines, each with Debian's
# g++ cross compiler; the including toolchain file sets VELTRIX_CROSS_PREFIX
# (the compiler's triplet), VELTRIX_CROSS_PROCESSOR, VELTRIX_CROSS_MULTIARCH
# (the library folder's triplet) and VELTRIX_CROSS_QEMU (empty: the programs
# built run natively, as i386 ones do on x86-64).
#
# Libraries come from the multiarch folders, which the library architecture
# makes CMake search instead of the host's. Where multiarch has no packages
# for the machine, -DVELTRIX_CROSS_SYSROOT=DIR names a folder holding the
# target's Debian packages unpacked (scripts/cross-check fetches them): its
# libraries are linked and the emulator runs the programs against it.
# Where this machine runs the target's programs natively (i386 on x86-64) the
# build is not a cross build to CMake, so that the programs it builds run as
# they are.
if(VELTRIX_CROSS_QEMU)
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${VELTRIX_CROSS_PROCESSOR})
endif()
set(CMAKE_C_COMPILER ${VELTRIX_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${VELTRIX_CROSS_PREFIX}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VELTRIX_CROSS_MULTIARCH})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTRIX_CROSS_SYSROOT)
set(emulator)
if(VELTRIX_CROSS_QEMU)
  set(emulator ${VELTRIX_CROSS_QEMU})
endif()
if(VELTRIX_CROSS_SYSROOT)
  set(CMAKE_FIND_ROOT_PATH ${VELTRIX_CROSS_SYSROOT})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
  # The libraries the sysroot's own libraries need, found at link time.
  foreach(folder lib usr/lib)
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${VELTRIX_CROSS_SYSROOT}/${folder}/${VELTRIX_CROSS_MULTIARCH}")
  endforeach()
  if(emulator)
    list(APPEND emulator -L ${VELTRIX_CROSS_SYSROOT})
  endif()
  set(ENV{PKG_CONFIG_LIBDIR} ${VELTRIX_CROSS_SYSROOT}/usr/lib/${VELTRIX_CROSS_MULTIARCH}/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VELTRIX_CROSS_SYSROOT})
else()
  # The programs run against the target's C and C++ libraries of multiarch
  # (libc6, libstdc++6), as on a Debian of that machine. Not with "-L
  # /usr/TRIPLET": the cross toolchain's older C library hangs in the child of
  # every fork under qemu-aarch64 on recent kernels.
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${VELTRIX_CROSS_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator})
