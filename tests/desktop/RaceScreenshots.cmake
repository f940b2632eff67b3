# A race in the real window under a virtual X server at 1280x720: the grid at
# the countdown, the HUD with the minimap and mirror, the mirror again, the
# first-person camera, the results and the replay. Every picture must show
# something and differ from the others. The results are also shot with the
# keys' focus frame on them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x800x24" ${KICKSTAND} --quiet --data-dir ${WORK}/data --seed 11
          --window 1280x720 --script ${CMAKE_CURRENT_LIST_DIR}/RaceTour.ks
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the race tour failed (exit ${rc}):\n${out}\n${err}")
endif()
set(shots)
foreach(shot grid hud mirror firstperson results replay)
  if(NOT EXISTS ${WORK}/race-${shot}.png)
    message(FATAL_ERROR "the race tour wrote no race-${shot}.png")
  endif()
  list(APPEND shots ${WORK}/race-${shot}.png)
endforeach()
# The focus frame is a small change on the results: it only has to be there.
if(NOT EXISTS ${WORK}/race-results-focus.png)
  message(FATAL_ERROR "the race tour wrote no race-results-focus.png")
endif()
execute_process(COMMAND ${SHOTDIFF} ${shots} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the race screenshots are blank or alike: ${err}")
endif()
