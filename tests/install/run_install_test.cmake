# Installs the built library into a scratch prefix, then configures, builds and
# runs a tiny consumer that uses find_package(QJ_Language CONFIG REQUIRED), and
# with WITH_QT one that translates a QWidget form through the Qt component.
file(REMOVE_RECURSE ${WORK_DIR})
set(PREFIX ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${WORK_DIR}/build
                        -DCMAKE_PREFIX_PATH=${PREFIX} -DWITH_QT=${WITH_QT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "consumer configure failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "consumer build failed")
endif()
execute_process(COMMAND ${WORK_DIR}/build/consumer RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message(STATUS "consumer printed: ${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "1\\.0\\.239")
  message(FATAL_ERROR "consumer run failed (${rc}): ${out}")
endif()
if(WITH_QT)
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND ${WORK_DIR}/build/consumer_qt ${WORK_DIR}/form.lan
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "Qt consumer printed: ${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Qt consumer run failed (${rc}): ${out} ${err}")
  endif()
endif()
