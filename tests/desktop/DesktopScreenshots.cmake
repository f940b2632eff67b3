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

# Runs SCRIPT in a window of SIZE under the virtual X server, in DIR; a run
# that fails stops the test with what it printed.
function(window_tour dir size script timeout what)
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 2560x1200x24" ${KICKSTAND} --quiet --data-dir ${dir}/data
            --window ${size} --script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script}
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE rc OUTPUT_FILE ${dir}/run.txt ERROR_VARIABLE err TIMEOUT ${timeout})
  if(NOT rc EQUAL 0)
    file(READ ${dir}/run.txt out)
    message(FATAL_ERROR "${what} failed (exit ${rc}):\n${out}\n${err}")
  endif()
endfunction()

# The tour's pictures in DIR, each of which must exist; in OUT their paths.
function(tour_shots dir what out)
  set(shots)
  foreach(shot ${ARGN})
    if(NOT EXISTS ${dir}/${shot}.png)
      message(FATAL_ERROR "${what} wrote no ${shot}.png")
    endif()
    list(APPEND shots ${dir}/${shot}.png)
  endforeach()
  set(${out} ${shots} PARENT_SCOPE)
endfunction()

# Empty in OUT when the pictures show something and differ, else why not.
function(shots_differ out)
  execute_process(COMMAND ${SHOTDIFF} ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0)
    set(err "")
  endif()
  set(${out} "${err}" PARENT_SCOPE)
endfunction()

# Empty in OUT when the rectangles DIR's run dumped fit a SIZE window, else why not.
function(rects_fit dir size out)
  string(REPLACE "x" ";" wh ${size})
  list(GET wh 0 w)
  list(GET wh 1 h)
  execute_process(COMMAND ${RECTCHECK} ${w} ${h} ${dir}/run.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0)
    set(err "")
  endif()
  set(${out} "${err}" PARENT_SCOPE)
endfunction()

set(failures)
foreach(size ${run_sizes})
  set(dir ${WORK}/${size})
  window_tour(${dir} ${size} WindowTour.ks 540 "the ${size} run")
  tour_shots(${dir} "the ${size} run" shots consent splash menu interstitial testground riding leaning air)
  shots_differ(err ${shots})
  if(err)
    list(APPEND failures "${size}: the screenshots are blank or alike: ${err}")
  endif()
  rects_fit(${dir} ${size} err)
  if(err)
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
  window_tour(${dir} 1280x720 MenuTour.ks 540 "the menu tour")
  tour_shots(${dir} "the menu tour" shots menu_main menu_garage menu_modes menu_spin)
  shots_differ(err ${shots})
  if(err)
    message(FATAL_ERROR "the menu screenshots are blank or alike: ${err}")
  endif()
  rects_fit(${dir} 1280x720 err)
  if(err)
    message(FATAL_ERROR "the menu's rectangles: ${err}")
  endif()
endif()

# What the UI draws at 1280x720: the country list scrolled half a row (cut
# at the list's edges), the spin wheel's reward popup mid-grow (its text
# grown with it) and the garage's tire buttons (sliced sprite frames).
if("uidraw" IN_LIST parts)
  set(dir ${WORK}/uidraw)
  window_tour(${dir} 1280x720 UiDrawTour.ks 540 "the UI drawing tour")
  tour_shots(${dir} "the UI drawing tour" shots ui_countries ui_popup_grow ui_garage_tires)
  shots_differ(err ${shots})
  if(err)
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
    window_tour(${dir} ${size} OptionsTour.ks 240 "the options tour at ${size}")
    tour_shots(${dir} "the options tour at ${size}" shots
               options_sound options_picture options_keys options_help leaderboards spin_wheel spin_turning)
    shots_differ(err ${shots})
    if(err)
      message(FATAL_ERROR "the options screenshots at ${size} are blank or alike: ${err}")
    endif()
    rects_fit(${dir} ${size} err)
    if(err)
      message(FATAL_ERROR "the options screen's rectangles at ${size}: ${err}")
    endif()
  endforeach()
endif()
