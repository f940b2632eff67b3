# The look of the test ground in the real window under a virtual X server:
# the bike at rest, riding down the road, leaning in a turn and in the air
# off the ramp, each run ending with a screenshot. Every picture must show
# something and differ from the others. Mesa's software renderer draws them
# (at the quality it picks for itself: shadows, textures, no multisampling).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{SDL_AUDIODRIVER} dummy)

set(start "pref set int Consent 1\nload TestGround\nwait 0.5\n")
set(rest "${start}wait 1\n")
set(riding "${start}key down W\nwait 3\n")
set(leaning "${start}key down W\nwait 3\nkey down D\nwait 0.5\n")
# Lined up with the ramp, then flat out over it: in the air 3.8 s later.
set(air "${start}place RivoTagScrambler -40 0.4 -1490\nwait 0.5\nkey down W\nwait 3.8\n")

set(shots)
foreach(name rest riding leaning air)
  file(WRITE ${WORK}/${name}.ks "${${name}}")
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${KICKSTAND} --quiet --data-dir ${WORK}/data-${name}
            --window 1280x720 --script ${WORK}/${name}.ks --screenshot ${WORK}/testground-${name}.png
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/testground-${name}.png)
    message(FATAL_ERROR "the ${name} run failed (exit ${rc}):\n${out}\n${err}")
  endif()
  list(APPEND shots ${WORK}/testground-${name}.png)
endforeach()

execute_process(COMMAND ${SHOTDIFF} ${shots} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the test ground's screenshots are blank or the same")
endif()
