# Free ride on the real window under a virtual X server: eight scripted
# moments (riding straight, leaning into a turn, in the air, the rider thrown
# after a crash, skid marks after a hand-brake slide, the tuck and the
# reverse steps seen from the side, the wall at the map's edge), each run writing a
# screenshot at its end; every picture must show something and differ from
# the straight ride. Mesa's software renderer draws them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{SDL_AUDIODRIVER} dummy)

set(shots straight lean air ragdoll skids tuck reverse boundary)
foreach(name ${shots})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${KICKSTAND} --quiet --data-dir ${WORK}/data-${name}
            --window 1280x720 --scene "Mobile Demo Scene" --script ${SCRIPTS}/${name}.ks
            --screenshot ${WORK}/freeride-${name}.png
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/freeride-${name}.png)
    message(FATAL_ERROR "the ${name} run failed (exit ${rc}):\n${out}\n${err}")
  endif()
endforeach()

foreach(name lean air ragdoll skids tuck reverse boundary)
  execute_process(COMMAND ${SHOTDIFF} ${WORK}/freeride-straight.png ${WORK}/freeride-${name}.png RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} screenshot is blank or the same as the straight ride")
  endif()
endforeach()
