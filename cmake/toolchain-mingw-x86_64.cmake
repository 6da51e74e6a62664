# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, for std::thread and std::mutex). Programs and the library link the
# compiler's runtime statically, so they run without its DLLs beside them
# (exceptions unwind across them by the system's tables).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QJ_MINGW_TRIPLE x86_64-w64-mingw32)
set(QJ_MINGW_STATIC_RUNTIME ON)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
