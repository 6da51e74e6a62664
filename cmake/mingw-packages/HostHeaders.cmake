# A header-only package of the build machine, for a cross build: its headers
# are reached through a folder of their own (a link to the one subfolder), so
# the target never sees the build machine's C library headers beside them.
function(qj_host_headers target subfolder)
  set(dir ${CMAKE_BINARY_DIR}/host-headers/${subfolder})
  if(NOT EXISTS /usr/include/${subfolder})
    message(FATAL_ERROR "/usr/include/${subfolder} is missing: install the build machine's package")
  endif()
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/${subfolder})
    file(CREATE_LINK /usr/include/${subfolder} ${dir}/${subfolder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${dir})
endfunction()
