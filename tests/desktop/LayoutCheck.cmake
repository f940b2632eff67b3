# Every scene laid out headless for five screen sizes, from 800x600 to
# 2560x1440, with the menu's banners showing: a tour dumps the rectangles of
# each screen and the check holds them to the window (inside it, controls
# apart, no banner over a control or a text, every canvas spanning it, the
# HUD's corners apart).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures)
foreach(size 800x600 1280x720 1920x1080 2560x1080 2560x1440)
  set(dir ${WORK}/${size})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${KICKSTAND} --headless --quiet --seed 7 --data-dir ${dir}/data --window ${size}
            --script ${CMAKE_CURRENT_LIST_DIR}/LayoutTour.ks
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE rc OUTPUT_FILE ${dir}/run.txt ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    file(READ ${dir}/run.txt out)
    message(FATAL_ERROR "the ${size} layout tour failed (exit ${rc}):\n${err}")
  endif()
  string(REPLACE "x" ";" wh ${size})
  list(GET wh 0 w)
  list(GET wh 1 h)
  execute_process(COMMAND ${RECTCHECK} ${w} ${h} ${dir}/run.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(APPEND failures "${size}:\n${err}")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
