# Cross-compiles for 32-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, for std::thread and std::mutex). Programs and the library link the
# compiler's runtime statically, so they run without its DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QJ_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
