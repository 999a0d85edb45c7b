# The sources of the toolkit-free core, relative to src/: one list for the
# program's calccore library and for the fuzzers' own build of the core.
set(VESK_CORE_SOURCES
  core/floating/checkedfloat.cpp
  core/decimal/bigint.cpp
  core/decimal/decimalarith.cpp
  core/display/numbertext.cpp
  core/dialogs/dialogs.cpp
  core/display/pastetext.cpp
  core/scientific/scientificcore.cpp
  core/scientific/engine.cpp
  core/scientific/brackets.cpp
  core/scientific/functions.cpp
  core/scientific/trig.cpp
  core/scientific/quadratic.cpp
  core/scientific/quadraticroots.cpp
  core/scientific/scientificview.cpp
  core/standard/standardcore.cpp
  core/standard/standardview.cpp
  core/tape/calctape.cpp
  core/tape/tapefile.cpp
  core/tape/tapeline.cpp
)
