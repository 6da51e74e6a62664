# What both mingw-w64 toolchain files share; QJ_MINGW_TRIPLE names the
# target, QJ_MINGW_STATIC_RUNTIME whether the compiler's runtime is linked in
# (else QJ_MINGW_RUNTIME_DLL_NAMES go beside the programs).
find_program(CMAKE_CXX_COMPILER NAMES ${QJ_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${QJ_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QJ_MINGW_TRIPLE}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${QJ_MINGW_TRIPLE})
# Libraries and their packages come from the target's root only; the
# header-only packages (nlohmann-json, CLI11) are the build machine's, as they
# hold no compiled code (see mingw-packages/).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-packages/nlohmann_json CACHE PATH "")
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-packages/CLI11 CACHE PATH "")

# Windows 7 and later: the national-language functions used here need Vista.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
if(QJ_MINGW_STATIC_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
else()
  # The runtime as DLLs, one copy shared by the library and its programs
  # (the top-level CMakeLists.txt puts them beside the programs).
  set(QJ_RUNTIME_DLLS "")
  foreach(dll ${QJ_MINGW_RUNTIME_DLL_NAMES})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      message(FATAL_ERROR "${dll} of the compiler's runtime not found")
    endif()
    get_filename_component(found "${found}" REALPATH)
    list(APPEND QJ_RUNTIME_DLLS "${found}")
  endforeach()
endif()
# Tests and tools run under Wine on the build machine, of the target's bitness.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  find_program(QJ_WINE NAMES wine64 PATHS /usr/lib/wine)
else()
  find_program(QJ_WINE NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
endif()
if(QJ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QJ_WINE})
endif()
