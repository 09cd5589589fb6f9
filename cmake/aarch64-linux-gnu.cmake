# Cross-compiling for 64-bit ARM Linux on a Debian machine with g++-aarch64-linux-gnu and qemu-user
# (`tools/install-deps.sh arm64`). Test programs run under qemu-aarch64, with the cross libraries
# as the target's root, so ctest and gtest_discover_tests work as in a native build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(VELMORA_TARGET_ROOT /usr/aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${VELMORA_TARGET_ROOT})

# CMake looks for libraries, headers and packages in the target's root only (so that nothing built
# for the build machine, such as its GoogleTest, is linked by mistake), and for programs on the
# build machine. The compiler itself also searches Debian's multiarch folders of the target
# (/usr/lib/aarch64-linux-gnu), where packages of the foreign architecture arm64 install, and so
# does pkg-config.
set(CMAKE_FIND_ROOT_PATH ${VELMORA_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# JUCE's CMake package holds scripts and module sources, nothing built for a processor but its
# helper juceaide, which runs on the build machine: it is found on the build machine's own
# multiarch path.
if(NOT JUCE_DIR)
  file(GLOB VELMORA_HOST_JUCE_DIRS /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/JUCE-*)
  if(VELMORA_HOST_JUCE_DIRS)
    list(GET VELMORA_HOST_JUCE_DIRS -1 JUCE_DIR)
    set(JUCE_DIR ${JUCE_DIR} CACHE PATH "JUCE's CMake package on the build machine")
  endif()
endif()
