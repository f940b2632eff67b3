# Fuzz targets: fuzz/targets/NAME.cpp feeds one input to one reader of the
# game. Built with libFuzzer (KICKSTAND_LIBFUZZER, clang; scripts/fuzz) they
# search for inputs that break a reader; otherwise they are linked with a
# small main that replays the kept inputs of fuzz/corpus/NAME, one CTest test
# per target, so the sanitizer build of scripts/test tries every one again.
option(KICKSTAND_LIBFUZZER "Link the fuzz targets with libFuzzer (clang) instead of the corpus replayer" OFF)

add_library(kickstand_fuzz_support STATIC ${PROJECT_SOURCE_DIR}/fuzz/FuzzSupport.cpp)
target_link_libraries(kickstand_fuzz_support PUBLIC kickstand_runner)
if(NOT KICKSTAND_LIBFUZZER)
  add_library(kickstand_fuzz_replay OBJECT ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
endif()

# Shipped content the replay tests also run (scripts/fuzz seeds from it too).
set(FUZZ_SEEDS_bike_model ${PROJECT_SOURCE_DIR}/content/models)
set(FUZZ_SEEDS_track ${PROJECT_SOURCE_DIR}/content/tracks)
set(FUZZ_SEEDS_services_json ${PROJECT_SOURCE_DIR}/content/services.json)
set(FUZZ_SEEDS_remote_config ${PROJECT_SOURCE_DIR}/content/remote_config.json)
set(FUZZ_SEEDS_sprite_pixels ${PROJECT_SOURCE_DIR}/content/sprites)
if(EXISTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set(FUZZ_SEEDS_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
endif()

function(kickstand_fuzz_target source)
  get_filename_component(name ${source} NAME_WE)
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE kickstand_fuzz_support ${ARGN})
  if(KICKSTAND_LIBFUZZER)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(fuzz_${name} PRIVATE $<TARGET_OBJECTS:kickstand_fuzz_replay>)
    set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    if(IS_DIRECTORY ${corpus})
      add_test(NAME fuzz_replay_${name} COMMAND fuzz_${name} ${corpus} ${FUZZ_SEEDS_${name}})
      set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT 120 LABELS fuzz)
    endif()
  endif()
endfunction()

file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/targets/*.cpp)
foreach(source ${FUZZ_TARGET_SOURCES})
  kickstand_fuzz_target(${source})
endforeach()
# The desktop's readers, without a window (fuzz/targets/desktop).
if(TARGET kickstand_desktop_readers)
  file(GLOB FUZZ_DESKTOP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/targets/desktop/*.cpp)
  foreach(source ${FUZZ_DESKTOP_SOURCES})
    kickstand_fuzz_target(${source} kickstand_desktop_readers)
  endforeach()
endif()
