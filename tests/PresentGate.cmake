# Runs one scenario twice, once presenting only the frames before something
# looks (the runner's own way) and once presenting every frame as the window
# does, and fails unless both print the same lines and exit alike: work put
# behind the presentation gate that is not a pure function of the state shows
# up here as a difference.
#   cmake -DTAPBLADE=… -DSCENARIO=… [-DEXTRA=…] -P PresentGate.cmake
separate_arguments(extra UNIX_COMMAND "${EXTRA}")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{TAPBLADE_PRESENT_EVERY_FRAME} 0)
execute_process(COMMAND ${TAPBLADE} script ${SCENARIO} --seed 1 ${extra}
                OUTPUT_VARIABLE lazyOut ERROR_VARIABLE lazyErr RESULT_VARIABLE lazyCode)
set(ENV{TAPBLADE_PRESENT_EVERY_FRAME} 1)
execute_process(COMMAND ${TAPBLADE} script ${SCENARIO} --seed 1 ${extra}
                OUTPUT_VARIABLE everyOut ERROR_VARIABLE everyErr RESULT_VARIABLE everyCode)
if(NOT lazyCode STREQUAL everyCode)
  message(FATAL_ERROR "exit ${lazyCode} presenting lazily, ${everyCode} presenting every frame\n${lazyErr}\n---\n${everyErr}")
endif()
if(NOT lazyOut STREQUAL everyOut)
  string(REPLACE "\n" ";" lazyLines "${lazyOut}")
  string(REPLACE "\n" ";" everyLines "${everyOut}")
  list(LENGTH lazyLines n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    list(GET lazyLines ${i} a)
    list(LENGTH everyLines m)
    set(b "(none)")
    if(i LESS m)
      list(GET everyLines ${i} b)
    endif()
    if(NOT a STREQUAL b)
      math(EXPR line "${i} + 1")
      message(FATAL_ERROR "output line ${line} differs:\n  presenting lazily:      ${a}\n  presenting every frame: ${b}")
    endif()
  endforeach()
  message(FATAL_ERROR "the outputs differ (presenting every frame printed more lines)")
endif()
