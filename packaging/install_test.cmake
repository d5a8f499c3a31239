# Installs a build tree into a prefix of its own, as `cmake --install` does
# for a user, and checks the result: exactly the listed files are there,
# the console front end starts from the prefix, the compressed pages are
# sound, the PNG icons have their sizes, the desktop entry passes
# desktop-file-validate and starts an installed program of this version,
# and the metainfo passes appstreamcli validate.
#   cmake -D BUILD_DIR=... -D PREFIX=... -D FILES=a|b|... -D BINDIR=... -D VERSION=...
#         -D DESKTOP_ENTRY=... -D METAINFO=... -D ICONS=... -D ICON_SIZES=16|22|...
#         -D CLI=... [-D CONFIG=...] [-D VALIDATE=...] [-D APPSTREAMCLI=...]
#         [-D GZIP=...] -P install_test.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" icon_sizes "${ICON_SIZES}")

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

# Both ways: a file missing, or one no package lists (an old name left
# behind, say), fails.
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
file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(REMOVE_ITEM present ${files})
if(present)
  list(JOIN present "\n  " present)
  message(FATAL_ERROR "installed under ${PREFIX} but not listed:\n  ${present}")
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

if(NOT DESKTOP_ENTRY IN_LIST files)
  message("installed and checked under ${PREFIX} (no window program)")
  return()
endif()

# Each NxN icon is a PNG of N by N pixels (its IHDR chunk, bytes 16 to 23).
foreach(size IN LISTS icon_sizes)
  set(icon "${PREFIX}/${ICONS}/${size}x${size}/apps/quartic.png")
  file(READ "${icon}" header LIMIT 24 HEX)
  math(EXPR expected "(${size} << 32) | ${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" expected "${expected}")
  string(LENGTH "${expected}" length)
  math(EXPR zeros "16 - ${length}")
  string(REPEAT "0" ${zeros} padding)
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${padding}${expected}$")
    message(FATAL_ERROR "${icon} is no ${size}x${size} PNG (header ${header})")
  endif()
endforeach()

if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is not installed (Debian: desktop-file-utils)")
endif()
execute_process(COMMAND "${VALIDATE}" "${PREFIX}/${DESKTOP_ENTRY}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate finds fault with ${DESKTOP_ENTRY}:\n${output}")
endif()
file(STRINGS "${PREFIX}/${DESKTOP_ENTRY}" exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
if(NOT "${BINDIR}/${exec}" IN_LIST files)
  message(FATAL_ERROR "${DESKTOP_ENTRY} starts '${exec}', which is not installed in ${BINDIR}")
endif()
# It answers without a display, with the package's version.
execute_process(COMMAND "${PREFIX}/${BINDIR}/${exec}" --version
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "${exec} ${VERSION}\n")
  message(FATAL_ERROR "${exec} --version gave ${result}:\n${output}")
endif()

if(NOT APPSTREAMCLI)
  message(FATAL_ERROR "appstreamcli is not installed (Debian: appstream)")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic "${PREFIX}/${METAINFO}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "Validation was successful\\.[ \n]*$")
  message(FATAL_ERROR "appstreamcli validate finds fault with ${METAINFO}:\n${output}")
endif()
message("installed and checked under ${PREFIX}")
