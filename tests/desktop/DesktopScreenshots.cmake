# Runs the real window under a virtual X server twice (the splash, then the
# test ground), each run writing a screenshot at its end, and checks that both
# pictures show something and differ. Mesa's software renderer draws them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{SDL_AUDIODRIVER} dummy)

function(shoot name)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${KICKSTAND} --quiet --data-dir ${WORK}/data-${name}
            --window 640x360 --screenshot ${WORK}/${name}.png ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/${name}.png)
    message(FATAL_ERROR "the ${name} run failed (exit ${rc}):\n${out}\n${err}")
  endif()
endfunction()

shoot(splash --seconds 2)
shoot(testground --scene "TestGround" --seconds 3)

execute_process(COMMAND ${SHOTDIFF} ${WORK}/splash.png ${WORK}/testground.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshots are blank or the same")
endif()

# The main menu: the menu itself, the garage, the mode panel and the spin
# wheel; each picture must show something and differ from the one before.
get_filename_component(MENU_SHOTS ${CMAKE_CURRENT_LIST_DIR}/menu ABSOLUTE)
set(previous "")
foreach(shot main garage modes spin)
  shoot(menu_${shot} --script ${MENU_SHOTS}/${shot}.ks)
  if(previous)
    execute_process(COMMAND ${SHOTDIFF} ${WORK}/${previous}.png ${WORK}/menu_${shot}.png RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the menu screenshots ${previous} and menu_${shot} are blank or the same")
    endif()
  endif()
  set(previous menu_${shot})
endforeach()
