# The sources of the toolkit-free core, relative to src/: one list for the
# program's calccore library and for the fuzzers' own build of the core.
set(VESK_CORE_SOURCES
  display/checkedfloat.cpp
  display/numbertext.cpp
  display/dialogs.cpp
  display/pastetext.cpp
  scientific/keytable.cpp
  scientific/scientificcore.cpp
  scientific/engine.cpp
  scientific/brackets.cpp
  scientific/functions.cpp
  scientific/trig.cpp
  scientific/memory.cpp
  quadratic/quadraticcore.cpp
  quadratic/quadraticroots.cpp
  standard/standardcore.cpp
)
