# Installs the build into a scratch prefix and checks that every file a Linux
# desktop needs is where it looks for it: the program, the desktop entry, the
# metainfo (validated again as installed, with the entry beside it), each PNG
# icon at the pixel size of its folder, the scalable icon and the manual page.
# Then it starts the installed program on the offscreen platform and expects it
# to keep running until stopped.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DPROGRAM=... -P check-install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(sizes 16 32 48 64 128 256)
set(expected
  bin/${PROGRAM}
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/man/man1/${PROGRAM}.1.gz)
foreach(size ${sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

set(failures "")
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    string(APPEND failures "\n  missing ${path}")
  endif()
endforeach()

# Nothing else is installed (no helper tools, no static libraries).
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(path ${installed})
  if(NOT path IN_LIST expected)
    string(APPEND failures "\n  unexpected ${path}")
  endif()
endforeach()

find_program(LDD ldd REQUIRED)
if(EXISTS ${PREFIX}/bin/${PROGRAM})
  execute_process(COMMAND ${LDD} ${PREFIX}/bin/${PROGRAM} OUTPUT_VARIABLE libraries)
  if(libraries MATCHES "not found")
    string(APPEND failures "\n  the installed program needs missing libraries:\n${libraries}")
  endif()
  if(NOT libraries MATCHES "libQt6Widgets")
    string(APPEND failures "\n  the installed program does not link Qt 6 Widgets")
  endif()
endif()

# A PNG keeps its width and height as big-endian 32-bit numbers at bytes 16-23.
foreach(size ${sizes})
  set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(EXISTS ${png})
    file(READ ${png} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
      string(APPEND failures "\n  ${size}x${size} icon is ${width}x${height} (or not a PNG)")
    endif()
  endif()
endforeach()

set(svg ${PREFIX}/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
if(EXISTS ${svg})
  file(READ ${svg} text)
  if(NOT text MATCHES "<svg[^>]*viewBox=\"0 0 256 256\"")
    string(APPEND failures "\n  the scalable icon is not a square SVG")
  endif()
endif()

execute_process(COMMAND appstreamcli validate-tree --no-net ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  string(APPEND failures "\n  appstreamcli validate-tree failed:\n${output}")
endif()
execute_process(COMMAND desktop-file-validate ${PREFIX}/share/applications/${APP_ID}.desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output)
  string(APPEND failures "\n  installed desktop entry does not validate:\n${output}")
endif()

if(failures)
  message(FATAL_ERROR "install into ${PREFIX} is incomplete:${failures}")
endif()

# The program runs until its window is closed; one that is still running after
# a few seconds has found its libraries and its platform plugin and started.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${PREFIX}/bin/${PROGRAM} TIMEOUT 3
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result MATCHES "timeout")
  message(FATAL_ERROR "the installed program ended by itself (${result}) instead of running:\n${output}")
endif()
list(LENGTH expected count)
message(STATUS "installed ${count} files into ${PREFIX}; the program starts")
