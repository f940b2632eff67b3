# Without a display the game says so and stops (exit 1) instead of running
# a window nobody can see. Then the same window on SDL's offscreen driver,
# asked for by name: a short run must end cleanly, every GL resource freed
# while its context still exists (a program freed after it used to crash
# the exit).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND ${KICKSTAND} --quiet --data-dir ${WORK}/none --seconds 1
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "without a display the game exits ${rc}, not 1:\n${out}\n${err}")
endif()
if(NOT err MATCHES "kickstand: no display to open a window on; run with --headless or set DISPLAY")
  message(FATAL_ERROR "without a display the game does not say so:\n${err}")
endif()

set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
execute_process(
  COMMAND ${KICKSTAND} --quiet --data-dir ${WORK}/offscreen --seconds 1
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(rc EQUAL 1 AND err MATCHES "kickstand: no (window|OpenGL)")
  message(STATUS "the offscreen driver gives no OpenGL context here; its exit is not checked: ${err}")
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "a short offscreen run exits ${rc}:\n${out}\n${err}")
endif()
