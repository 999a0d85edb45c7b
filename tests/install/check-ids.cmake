# The desktop entry, the metainfo and the program must name each other
# consistently: the metainfo id, its launchable and the entry's file name
# (which main() also passes to QGuiApplication::setDesktopFileName), the icon
# name, and the program the entry starts.
# Usage: cmake -DAPP_ID=... -DDATA_DIR=... -DPROGRAM=... -P check-ids.cmake
cmake_minimum_required(VERSION 3.25)
set(desktop ${DATA_DIR}/${APP_ID}.desktop)
set(metainfo ${DATA_DIR}/${APP_ID}.metainfo.xml)
foreach(file ${desktop} ${metainfo})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "missing: ${file}")
  endif()
endforeach()
file(READ ${desktop} entry)
file(READ ${metainfo} meta)

set(failures "")
macro(expect text regex what)
  if(NOT "${text}" MATCHES "${regex}")
    string(APPEND failures "\n  ${what}")
  endif()
endmacro()

string(REPLACE "." "\\." id_re "${APP_ID}")
expect("${meta}" "<id>${id_re}</id>" "metainfo <id> is not ${APP_ID}")
expect("${meta}" "<launchable type=\"desktop-id\">${id_re}\\.desktop</launchable>"
       "metainfo launchable is not ${APP_ID}.desktop")
expect("${meta}" "<binary>${PROGRAM}</binary>" "metainfo does not provide the binary ${PROGRAM}")
expect("${entry}" "\nIcon=${id_re}\n" "desktop entry Icon is not ${APP_ID}")
expect("${entry}" "\nExec=${PROGRAM}\n" "desktop entry does not start ${PROGRAM}")
expect("${entry}" "\nStartupWMClass=${PROGRAM}\n" "desktop entry StartupWMClass is not ${PROGRAM}")

if(failures)
  message(FATAL_ERROR "desktop entry and metainfo disagree:${failures}")
endif()
message(STATUS "desktop entry, metainfo and program agree on ${APP_ID} and ${PROGRAM}")
