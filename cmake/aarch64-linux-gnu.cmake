# Cross build for 64-bit ARM Linux (the phones' CPU) with Debian's cross compiler and the arm64
# multiarch packages (scripts/cross-test arm64 installs both). Tests run under user-mode
# emulation: plain qemu-aarch64 finds the arm64 loader and libraries where multiarch puts them
# (its -L option is not used: it makes forked children hang).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# Headers are shared between architectures in /usr/include; libraries and CMake package files
# come from the arm64 folders only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
