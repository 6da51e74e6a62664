# Cross-compiles for 32-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, for std::thread and std::mutex). Its exceptions unwind with DWARF
# tables, which a runtime linked into each binary does not share: an
# exception of the library would not reach a program's handler. The runtime
# DLLs therefore go beside the programs, one copy for all.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QJ_MINGW_TRIPLE i686-w64-mingw32)
set(QJ_MINGW_STATIC_RUNTIME OFF)
set(QJ_MINGW_RUNTIME_DLL_NAMES libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
