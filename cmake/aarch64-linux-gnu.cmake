# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the number layer and the calculators for arm64 with Debian's
# cross compiler (g++-aarch64-linux-gnu); CTest runs the tests under
# qemu-user. The target's libraries (GoogleTest, MPFR, GMP) come from
# Debian's arm64 packages, installed beside the machine's own (multiarch).
#   cmake --preset arm64 && cmake --build --preset arm64 && ctest --preset arm64
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Static programs: qemu runs them without the target's dynamic loader and
# libraries in place.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
