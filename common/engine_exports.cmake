# The engine's exported functions, each as NAME=SYMBOL: the name the program
# calls it by, and the symbol that libOrolib.so exports for it (the C++ name
# of its declaration in engine/orolib.h). The engine's linker version script
# and the table that the program's binding, the tests and the benchmarks read
# are both generated from this one list.
set(OROLUNE_ENGINE_EXPORTS
  OpenDataFile=_Z12OpenDataFilePc
  CloseDataFile=_Z13CloseDataFilev
  PointGetAltitude=_Z16PointGetAltitudedd
  StartPlay=_Z9StartPlayv
  StopPlay=_Z8StopPlayv
  SetNotes=_Z8SetNotesiiiiiiiiiiiiiiii
  ProgramChange=_Z13ProgramChangei
  MidiOpen=_Z8MidiOpenv
  MidiClose=_Z9MidiClosev
  MidiNoteOn=_Z10MidiNoteOnhhh
  MidiNoteOff=_Z11MidiNoteOffhh
  MidiProgramChange=_Z17MidiProgramChangehh
)

# OROLUNE_ENGINE_EXPORT_SYMBOLS: the version script's lines, one per symbol.
# OROLUNE_ENGINE_EXPORT_ENTRIES: the C++ table's entries.
set(OROLUNE_ENGINE_EXPORT_SYMBOLS "")
set(OROLUNE_ENGINE_EXPORT_ENTRIES "")
foreach(export IN LISTS OROLUNE_ENGINE_EXPORTS)
  string(REPLACE "=" ";" parts "${export}")
  list(GET parts 0 name)
  list(GET parts 1 symbol)
  string(APPEND OROLUNE_ENGINE_EXPORT_SYMBOLS "    ${symbol};\n")
  string(APPEND OROLUNE_ENGINE_EXPORT_ENTRIES "    {\"${name}\", \"${symbol}\"},\n")
endforeach()
list(LENGTH OROLUNE_ENGINE_EXPORTS OROLUNE_ENGINE_EXPORT_COUNT)
