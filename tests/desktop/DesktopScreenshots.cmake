# Runs the real window under a virtual X server at five window sizes (a
# script tours the consent panel, the splash, the menu with its banners, an
# interstitial and the test ground at rest, riding, leaning and in the air,
# photographing each), then checks that the
# pictures show something and differ, and that every dumped rectangle lies
# inside its window with no two controls overlapping and no banner over the
# frame-rate readout or the currency labels. Mesa's software renderer draws.
# PART picks one piece (a window size, "menu", "uidraw" or "options") so that CTest can
# run the pieces side by side; without it every piece runs, one after another.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{SDL_AUDIODRIVER} dummy)

set(sizes 800x600 1024x1024 1280x720 1920x1080 2560x600)
if(DEFINED PART AND NOT PART STREQUAL "")
  set(parts ${PART})
else()
  set(parts ${sizes} menu uidraw options)
endif()
set(run_sizes)
foreach(size ${sizes})
  if(size IN_LIST parts)
    list(APPEND run_sizes ${size})
  endif()
endforeach()

set(failures)
foreach(size ${run_sizes})
  set(dir ${WORK}/${size})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 2560x1200x24" ${KICKSTAND} --quiet --data-dir ${dir}/data
            --window ${size} --script ${CMAKE_CURRENT_LIST_DIR}/WindowTour.ks
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE rc OUTPUT_FILE ${dir}/run.txt ERROR_VARIABLE err TIMEOUT 540)
  if(NOT rc EQUAL 0)
    file(READ ${dir}/run.txt out)
    message(FATAL_ERROR "the ${size} run failed (exit ${rc}):\n${out}\n${err}")
  endif()
  set(shots)
  foreach(shot consent splash menu interstitial testground riding leaning air)
    if(NOT EXISTS ${dir}/${shot}.png)
      message(FATAL_ERROR "the ${size} run wrote no ${shot}.png")
    endif()
    list(APPEND shots ${dir}/${shot}.png)
  endforeach()
  execute_process(COMMAND ${SHOTDIFF} ${shots} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(APPEND failures "${size}: the screenshots are blank or alike: ${err}")
  endif()
  string(REPLACE "x" ";" wh ${size})
  list(GET wh 0 w)
  list(GET wh 1 h)
  execute_process(COMMAND ${RECTCHECK} ${w} ${h} ${dir}/run.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(APPEND failures "${size}: ${err}")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()

# The main menu's own tour at 1280x720: the menu, the garage, the mode panel
# and the spin wheel must show something, differ, and keep their rectangles
# in the window without overlapping controls.
if("menu" IN_LIST parts)
set(dir ${WORK}/menu)
file(MAKE_DIRECTORY ${dir})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 2560x1200x24" ${KICKSTAND} --quiet --data-dir ${dir}/data
          --window 1280x720 --script ${CMAKE_CURRENT_LIST_DIR}/MenuTour.ks
  WORKING_DIRECTORY ${dir}
  RESULT_VARIABLE rc OUTPUT_FILE ${dir}/run.txt ERROR_VARIABLE err TIMEOUT 540)
if(NOT rc EQUAL 0)
  file(READ ${dir}/run.txt out)
  message(FATAL_ERROR "the menu tour failed (exit ${rc}):\n${out}\n${err}")
endif()
set(shots)
foreach(shot menu_main menu_garage menu_modes menu_spin)
  if(NOT EXISTS ${dir}/${shot}.png)
    message(FATAL_ERROR "the menu tour wrote no ${shot}.png")
  endif()
  list(APPEND shots ${dir}/${shot}.png)
endforeach()
execute_process(COMMAND ${SHOTDIFF} ${shots} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the menu screenshots are blank or alike: ${err}")
endif()
execute_process(COMMAND ${RECTCHECK} 1280 720 ${dir}/run.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the menu's rectangles: ${err}")
endif()

endif()

# What the UI draws at 1280x720: the country list scrolled half a row (cut
# at the list's edges), the spin wheel's reward popup mid-grow (its text
# grown with it) and the garage's tire buttons (sliced sprite frames).
if("uidraw" IN_LIST parts)
set(dir ${WORK}/uidraw)
file(MAKE_DIRECTORY ${dir})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 2560x1200x24" ${KICKSTAND} --quiet --data-dir ${dir}/data
          --window 1280x720 --script ${CMAKE_CURRENT_LIST_DIR}/UiDrawTour.ks
  WORKING_DIRECTORY ${dir}
  RESULT_VARIABLE rc OUTPUT_FILE ${dir}/run.txt ERROR_VARIABLE err TIMEOUT 540)
if(NOT rc EQUAL 0)
  file(READ ${dir}/run.txt out)
  message(FATAL_ERROR "the UI drawing tour failed (exit ${rc}):\n${out}\n${err}")
endif()
set(shots)
foreach(shot ui_countries ui_popup_grow ui_garage_tires)
  if(NOT EXISTS ${dir}/${shot}.png)
    message(FATAL_ERROR "the UI drawing tour wrote no ${shot}.png")
  endif()
  list(APPEND shots ${dir}/${shot}.png)
endforeach()
execute_process(COMMAND ${SHOTDIFF} ${shots} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the UI drawing screenshots are blank or alike: ${err}")
endif()
# No sprite the menus name may be missing from content/sprites.
file(READ ${dir}/run.txt out)
if(out MATCHES "Sprite \"[^\"]*\" (not found|is not)")
  message(FATAL_ERROR "a menu sprite is missing or broken:\n${out}")
endif()
endif()

# The options screen's four pages and the spin wheel at the smallest window
# and at 1280x720: they must show something, differ, and keep their
# rectangles in the window without overlapping controls.
if("options" IN_LIST parts)
foreach(size 800x600 1280x720)
  set(dir ${WORK}/options-${size})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 2560x1200x24" ${KICKSTAND} --quiet --data-dir ${dir}/data
            --window ${size} --script ${CMAKE_CURRENT_LIST_DIR}/OptionsTour.ks
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE rc OUTPUT_FILE ${dir}/run.txt ERROR_VARIABLE err TIMEOUT 240)
  if(NOT rc EQUAL 0)
    file(READ ${dir}/run.txt out)
    message(FATAL_ERROR "the options tour at ${size} failed (exit ${rc}):\n${out}\n${err}")
  endif()
  set(shots)
  foreach(shot options_sound options_picture options_keys options_help leaderboards spin_wheel spin_turning)
    if(NOT EXISTS ${dir}/${shot}.png)
      message(FATAL_ERROR "the options tour at ${size} wrote no ${shot}.png")
    endif()
    list(APPEND shots ${dir}/${shot}.png)
  endforeach()
  execute_process(COMMAND ${SHOTDIFF} ${shots} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the options screenshots at ${size} are blank or alike: ${err}")
  endif()
  string(REPLACE "x" ";" wh ${size})
  list(GET wh 0 w)
  list(GET wh 1 h)
  execute_process(COMMAND ${RECTCHECK} ${w} ${h} ${dir}/run.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the options screen's rectangles at ${size}: ${err}")
  endif()
endforeach()
endif()
