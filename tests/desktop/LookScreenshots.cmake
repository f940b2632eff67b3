# The look of the test ground in the real window under a virtual X server, at
# five window sizes: a script photographs the bike at rest, riding, leaning
# in a turn and in the air off the ramp. Every picture must show something
# and differ from the others. Mesa's software renderer draws them, at the
# quality the game picks for it (shadows and textures, no multisampling).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{SDL_AUDIODRIVER} dummy)
foreach(size 800x600 1024x1024 1280x720 1920x1080 2560x600)
  set(dir ${WORK}/${size})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 2560x1200x24" ${KICKSTAND} --quiet --data-dir ${dir}/data
            --window ${size} --script ${CMAKE_CURRENT_LIST_DIR}/LookTour.ks
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${size} run failed (exit ${rc}):\n${out}\n${err}")
  endif()
  set(shots)
  foreach(shot rest riding leaning air)
    if(NOT EXISTS ${dir}/look-${shot}.png)
      message(FATAL_ERROR "the ${size} run wrote no look-${shot}.png")
    endif()
    list(APPEND shots ${dir}/look-${shot}.png)
  endforeach()
  execute_process(COMMAND ${SHOTDIFF} ${shots} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${size}: the test ground's screenshots are blank or alike: ${err}")
  endif()
endforeach()

# Once at high quality, so the multisampled path draws too (the game would
# not pick it for a software renderer by itself).
set(dir ${WORK}/high)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/rest.ks "pref set int Consent 1\nload TestGround\nwait 1.5\nscreenshot look-rest-high.png\n")
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${KICKSTAND} --quiet --data-dir ${dir}/data --quality high
          --window 1280x720 --script ${dir}/rest.ks
  WORKING_DIRECTORY ${dir}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/look-rest-high.png)
  message(FATAL_ERROR "the high-quality run failed (exit ${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${SHOTDIFF} ${dir}/look-rest-high.png ${WORK}/1280x720/look-riding.png RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the high-quality screenshot is blank: ${err}")
endif()
