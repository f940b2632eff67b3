# Targets are gathered by folder so that adding a behaviour needs no build edit:
# a new .cpp in a subsystem folder joins its library at the next configure.

# The engine. It knows nothing of the game.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp)
add_library(kickstand_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(kickstand_platform PUBLIC ${PROJECT_SOURCE_DIR})
# Development builds and tests find the content in the source tree from any folder.
set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/ContentFolder.cpp PROPERTIES
  COMPILE_DEFINITIONS "KICKSTAND_SOURCE_CONTENT=\"${PROJECT_SOURCE_DIR}/content\"")
target_link_libraries(kickstand_platform PUBLIC SQLite::SQLite3 OpenSSL::Crypto Threads::Threads ZLIB::ZLIB)
# The JSON library is Json.cpp's alone: nothing else may include it.
target_link_libraries(kickstand_platform PRIVATE nlohmann_json::nlohmann_json)
if(BULLET_FOUND)
  target_link_libraries(kickstand_platform PUBLIC PkgConfig::BULLET)
  target_compile_definitions(kickstand_platform PUBLIC KICKSTAND_HAS_BULLET=1)
endif()

# Nearly every file pulls in the same standard headers, and every behaviour the
# engine's behaviour header: compiled once per library, they take about a
# quarter off a clean build.
set(KICKSTAND_STD_PCH <string> <vector> <algorithm> <cmath> <memory> <functional> <cstdint> <optional>
    <string_view> <map> <unordered_map> <utility>)
function(kickstand_pch target)
  if(KICKSTAND_PCH)
    target_precompile_headers(${target} PRIVATE ${KICKSTAND_STD_PCH} ${ARGN})
  endif()
endfunction()
kickstand_pch(kickstand_platform)

# The game: every subsystem folder plus the scene content.
set(GAME_DIRS shell bike racing openworld stunts highway menu services content)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
add_library(kickstand_game STATIC ${GAME_SOURCES})
target_link_libraries(kickstand_game PUBLIC kickstand_platform)
kickstand_pch(kickstand_game "${PROJECT_SOURCE_DIR}/platform/Behaviour.h")

# The runner: headless always, the desktop front end when SDL2 and OpenGL are there.
file(GLOB RUNNER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/runner/*.cpp)
add_library(kickstand_runner STATIC ${RUNNER_SOURCES})
target_link_libraries(kickstand_runner PUBLIC kickstand_game)

add_executable(kickstand ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(kickstand PRIVATE kickstand_runner CLI11::CLI11)

# stb: PNG reading and writing for sprites and screenshots, TrueType
# rasterising for texts. The desktop's file readers (sprite pictures, fonts)
# need no window: they are built wherever stb is, so the fuzz targets and the
# sanitizer build reach them too.
pkg_check_modules(STB IMPORTED_TARGET stb)
set(DESKTOP_READER_SOURCES ${PROJECT_SOURCE_DIR}/app/desktop/Font.cpp ${PROJECT_SOURCE_DIR}/app/desktop/FontFileCheck.cpp
    ${PROJECT_SOURCE_DIR}/app/desktop/SpritePixels.cpp)
if(STB_FOUND)
  add_library(kickstand_desktop_readers STATIC ${DESKTOP_READER_SOURCES})
  target_include_directories(kickstand_desktop_readers PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(kickstand_desktop_readers PUBLIC PkgConfig::STB)
endif()

set(KICKSTAND_HAS_DESKTOP OFF)
if(KICKSTAND_DESKTOP)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  pkg_check_modules(IMGUI IMPORTED_TARGET imgui)
  find_package(OpenGL)
  file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/desktop/*.cpp)
  list(REMOVE_ITEM DESKTOP_SOURCES ${DESKTOP_READER_SOURCES})
  if(SDL2_FOUND AND OPENGL_FOUND AND STB_FOUND AND DESKTOP_SOURCES)
    set(KICKSTAND_HAS_DESKTOP ON)
    add_library(kickstand_desktop STATIC ${DESKTOP_SOURCES})
    target_link_libraries(kickstand_desktop PUBLIC kickstand_runner kickstand_desktop_readers PkgConfig::SDL2 OpenGL::GL
                          ${CMAKE_DL_LIBS})
    if(IMGUI_FOUND)
      target_link_libraries(kickstand_desktop PUBLIC PkgConfig::IMGUI)
      target_compile_definitions(kickstand_desktop PUBLIC KICKSTAND_HAS_IMGUI=1)
    endif()
    target_link_libraries(kickstand_desktop PUBLIC PkgConfig::STB)
    target_link_libraries(kickstand PRIVATE kickstand_desktop)
    target_compile_definitions(kickstand PRIVATE KICKSTAND_HAS_DESKTOP=1)

    # Draws the menu's sprites into content/sprites (run by hand when they change).
    add_executable(kickstand_makesprites ${PROJECT_SOURCE_DIR}/app/desktop/tools/MakeSprites.cpp
                   ${PROJECT_SOURCE_DIR}/app/desktop/tools/SkinSprites.cpp ${PROJECT_SOURCE_DIR}/app/desktop/tools/IconSprites.cpp)
    target_include_directories(kickstand_makesprites PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(kickstand_makesprites PRIVATE PkgConfig::STB)

    # Frame time of the real window, simulation against rendering.
    file(GLOB FRAMEBENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/desktop/*.cpp)
    add_executable(FrameBench ${FRAMEBENCH_SOURCES})
    target_link_libraries(FrameBench PRIVATE kickstand_desktop)

    # No display: a clear word and exit 1; a short offscreen window exits cleanly.
    add_test(NAME desktop_no_display
             COMMAND ${CMAKE_COMMAND} -DKICKSTAND=$<TARGET_FILE:kickstand> -DWORK=${CMAKE_BINARY_DIR}/desktop-no-display
                     -P ${PROJECT_SOURCE_DIR}/tests/desktop/NoDisplay.cmake
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(desktop_no_display PROPERTIES TIMEOUT 240)

    # Screenshot tests run on a software rasteriser beside the other tests: two
    # rasteriser threads each keep a parallel ctest from burying the machine in
    # threads (the pictures do not depend on the thread count).
    # The real window under a virtual X server: screenshots of the splash and
    # of the test ground must show something, and not the same thing.
    find_program(XVFB_RUN xvfb-run)
    if(XVFB_RUN)
      add_executable(kickstand_shotdiff ${PROJECT_SOURCE_DIR}/app/desktop/tools/ShotDiff.cpp)
      target_link_libraries(kickstand_shotdiff PRIVATE PkgConfig::STB)
      # One test per window size and tour, so that they run side by side.
      foreach(part 800x600 1024x1024 1280x720 1920x1080 2560x600 menu uidraw options)
        add_test(NAME desktop_screenshots_${part}
                 COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${XVFB_RUN} -DKICKSTAND=$<TARGET_FILE:kickstand>
                         -DSHOTDIFF=$<TARGET_FILE:kickstand_shotdiff> -DRECTCHECK=$<TARGET_FILE:kickstand_rectcheck>
                         -DWORK=${CMAKE_BINARY_DIR}/desktop-shots/${part} -DPART=${part}
                         -P ${PROJECT_SOURCE_DIR}/tests/desktop/DesktopScreenshots.cmake
                 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(desktop_screenshots_${part} PROPERTIES TIMEOUT 600 ENVIRONMENT LP_NUM_THREADS=2)
      endforeach()
      # Free ride: riding straight, leaning, in the air, thrown, skid marks.
      add_test(NAME desktop_freeride_screenshots
               COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${XVFB_RUN} -DKICKSTAND=$<TARGET_FILE:kickstand>
                       -DSHOTDIFF=$<TARGET_FILE:kickstand_shotdiff> -DWORK=${CMAKE_BINARY_DIR}/desktop-shots-freeride
                       -DSCRIPTS=${PROJECT_SOURCE_DIR}/tests/desktop/freeride
                       -P ${PROJECT_SOURCE_DIR}/tests/desktop/FreeRideScreenshots.cmake
               WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
      set_tests_properties(desktop_freeride_screenshots PROPERTIES TIMEOUT 900 ENVIRONMENT LP_NUM_THREADS=2)
      # The test ground's look: at rest, riding, leaning, in the air.
      add_test(NAME desktop_look_screenshots
               COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${XVFB_RUN} -DKICKSTAND=$<TARGET_FILE:kickstand>
                       -DSHOTDIFF=$<TARGET_FILE:kickstand_shotdiff> -DWORK=${CMAKE_BINARY_DIR}/desktop-look-shots
                       -P ${PROJECT_SOURCE_DIR}/tests/desktop/LookScreenshots.cmake
               WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
      set_tests_properties(desktop_look_screenshots PROPERTIES TIMEOUT 900 ENVIRONMENT LP_NUM_THREADS=2)
      # A race: grid, HUD with minimap and mirror, first person, results, replay.
      add_test(NAME desktop_race_screenshots
               COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${XVFB_RUN} -DKICKSTAND=$<TARGET_FILE:kickstand>
                       -DSHOTDIFF=$<TARGET_FILE:kickstand_shotdiff> -DWORK=${CMAKE_BINARY_DIR}/desktop-race-shots
                       -P ${PROJECT_SOURCE_DIR}/tests/desktop/RaceScreenshots.cmake
               WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
      set_tests_properties(desktop_race_screenshots PROPERTIES TIMEOUT 900 ENVIRONMENT LP_NUM_THREADS=2)
    endif()
  endif()
endif()

# Tests: one binary per folder under tests/, each test its own CTest entry.
enable_testing()
include(GoogleTest)
set(THREAD_TEST_DIRS platform services)
file(GLOB TEST_DIRS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
foreach(dir ${TEST_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(name ${dir} NAME)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    # The desktop front end's own logic is tested only where it is built.
    if(name STREQUAL "desktop" AND NOT KICKSTAND_HAS_DESKTOP)
      set(test_sources)
    endif()
    if(test_sources)
      add_executable(test_${name} ${test_sources})
      target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
      target_link_libraries(test_${name} PRIVATE kickstand_runner GTest::gtest GTest::gtest_main)
      if(name STREQUAL "desktop")
        target_link_libraries(test_${name} PRIVATE kickstand_desktop)
      endif()
      kickstand_pch(test_${name} <gtest/gtest.h> "${PROJECT_SOURCE_DIR}/platform/Behaviour.h")
      # Folders whose tests cross threads also run under ThreadSanitizer (label "thread").
      if(name IN_LIST THREAD_TEST_DIRS)
        gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS thread)
      else()
        gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
      endif()
    endif()
  endif()
endforeach()

# End-to-end runner scripts: each tests/scripts/NAME.ks runs headless and must exit 0.
file(GLOB SCRIPT_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scripts/*.ks)
foreach(script ${SCRIPT_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script_${name}
           COMMAND ${CMAKE_COMMAND} -DKICKSTAND=$<TARGET_FILE:kickstand> -DSCRIPT=${script}
                   -DWORK=${CMAKE_BINARY_DIR}/script-data/${name}
                   -P ${PROJECT_SOURCE_DIR}/cmake/RunScript.cmake)
  set_tests_properties(script_${name} PROPERTIES TIMEOUT 300)
endforeach()
# Scripts under tests/scripts/fail/ must make the runner exit 1 (bad line, failed expect).
file(GLOB FAILING_SCRIPT_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scripts/fail/*.ks)
foreach(script ${FAILING_SCRIPT_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script_fails_${name}
           COMMAND ${CMAKE_COMMAND} -DKICKSTAND=$<TARGET_FILE:kickstand> -DSCRIPT=${script}
                   -DWORK=${CMAKE_BINARY_DIR}/script-data/fail-${name} -DEXPECT_RC=1
                   -P ${PROJECT_SOURCE_DIR}/cmake/RunScript.cmake)
  set_tests_properties(script_fails_${name} PROPERTIES TIMEOUT 120)
endforeach()
# The layout check: every scene, headless, laid out for five screen sizes with
# the banners showing; the rectangles dumped must keep every control and text
# clear of the banners, inside the window, apart, and the canvases spanning it.
add_executable(kickstand_rectcheck ${PROJECT_SOURCE_DIR}/app/desktop/tools/RectCheck.cpp)
add_test(NAME layout_check
         COMMAND ${CMAKE_COMMAND} -DKICKSTAND=$<TARGET_FILE:kickstand> -DRECTCHECK=$<TARGET_FILE:kickstand_rectcheck>
                 -DWORK=${CMAKE_BINARY_DIR}/layout-check -P ${PROJECT_SOURCE_DIR}/tests/desktop/LayoutCheck.cmake
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(layout_check PROPERTIES TIMEOUT 600)

# A fresh clone has no test timings yet, so CTest would start the longest
# tests wherever they fall and a small machine would end on one of them alone.
# Start the long ones first: the windowed tours, then the headless tours.
set(KICKSTAND_LONG_TESTS desktop_race_screenshots desktop_look_screenshots desktop_screenshots_1920x1080
    desktop_screenshots_2560x600 desktop_freeride_screenshots desktop_screenshots_uidraw
    desktop_screenshots_1024x1024 desktop_screenshots_1280x720 desktop_screenshots_800x600
    desktop_screenshots_options desktop_screenshots_menu layout_check script_pad_tour script_keys_tour
    script_race_from_menu)
set(cost 1000)
foreach(test ${KICKSTAND_LONG_TESTS})
  if(TEST ${test})
    set_tests_properties(${test} PROPERTIES COST ${cost})
  endif()
  math(EXPR cost "${cost} - 10")
endforeach()

# A second game on a data folder that another one holds says so and stops
# (flock holds the folder's lock, as a running game does, while kickstand starts).
find_program(FLOCK_PROGRAM flock)
if(FLOCK_PROGRAM)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/script-data/lock-held)
  add_test(NAME data_folder_held_by_another_game
           COMMAND ${FLOCK_PROGRAM} -o ${CMAKE_BINARY_DIR}/script-data/lock-held
                   $<TARGET_FILE:kickstand> --headless --quiet --data-dir ${CMAKE_BINARY_DIR}/script-data/lock-held --seconds 1)
  set_tests_properties(data_folder_held_by_another_game PROPERTIES TIMEOUT 60
                       PASS_REGULAR_EXPRESSION "another Kickstand is already running on the data folder")
endif()

if(KICKSTAND_BENCH)
  find_package(benchmark QUIET)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  if(benchmark_FOUND AND BENCH_SOURCES)
    add_executable(kickstand_bench ${BENCH_SOURCES})
    target_link_libraries(kickstand_bench PRIVATE kickstand_runner benchmark::benchmark)
  endif()
endif()

include(${PROJECT_SOURCE_DIR}/cmake/Fuzz.cmake)
