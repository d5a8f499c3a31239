# Installs a build tree into a prefix of its own, as `cmake --install` does
# for a user, and checks the result: every file is there, the console front
# end starts from the prefix, the compressed pages are sound and the
# desktop entry passes desktop-file-validate.
#   cmake -D BUILD_DIR=... -D PREFIX=... -D FILES=a|b|... -D DESKTOP_ENTRY=...
#         -D CLI=... [-D CONFIG=...] [-D VALIDATE=...] [-D GZIP=...] -P install_test.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" files "${FILES}")

file(REMOVE_RECURSE "${PREFIX}")
set(ENV{DESTDIR} "")
set(config_args)
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config_args}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(missing)
foreach(file IN LISTS files)
  if(NOT EXISTS "${PREFIX}/${file}")
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "not installed under ${PREFIX}:\n  ${missing}")
endif()

if(CLI IN_LIST files)
  execute_process(COMMAND "${PREFIX}/${CLI}" --help
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output MATCHES "^usage: quartic-cli ")
    message(FATAL_ERROR "${PREFIX}/${CLI} --help gave ${result}:\n${output}")
  endif()
endif()

if(GZIP)
  foreach(file IN LISTS files)
    if(file MATCHES "\\.gz$")
      execute_process(COMMAND "${GZIP}" -t "${PREFIX}/${file}"
        RESULT_VARIABLE result ERROR_VARIABLE output)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR "${file} is no sound gzip file:\n${output}")
      endif()
    endif()
  endforeach()
endif()

if(DESKTOP_ENTRY IN_LIST files)
  if(NOT VALIDATE)
    message(FATAL_ERROR "desktop-file-validate is not installed (Debian: desktop-file-utils)")
  endif()
  execute_process(COMMAND "${VALIDATE}" "${PREFIX}/${DESKTOP_ENTRY}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects ${DESKTOP_ENTRY}")
  endif()
endif()
message("installed and checked under ${PREFIX}")
