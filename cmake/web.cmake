# The browser build (emcmake): the program becomes build-web/site/index.html with its script,
# its WebAssembly and its pictures packed beside it.
# Every target of ours links rc_warnings, so it carries what our sources need here: the
# compatibility headers, sources named relative to the tree (never this machine's folders),
# and silence for this compiler's notice that std::experimental coroutines are going away.
target_include_directories(rc_warnings SYSTEM BEFORE INTERFACE ${CMAKE_SOURCE_DIR}/web/compat)
target_compile_options(rc_warnings INTERFACE -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -Wno-deprecated-experimental-coroutine)

# The engine's files parse the same standard, glm and engine headers each; on two cores that
# is most of the browser build's compile time. Every layer is compiled with the same flags
# here, so one header made for the engine serves them all instead of one made per layer.
target_precompile_headers(rc_engine PRIVATE ${rc_layer_pch})
foreach(layer rc_core rc_game rc_scenes rc_autoplay rc_app)
  if(NOT TARGET ${layer})
    continue()
  endif()
  get_target_property(type ${layer} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    set_property(TARGET ${layer} PROPERTY PRECOMPILE_HEADERS)
    set_property(TARGET ${layer} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM rc_engine)
  endif()
endforeach()

# The page players get is linked at the compile's level (-O2: Binaryen's passes over the whole
# module, most of a minute). A quick link keeps the compiled code as the compiler made it and
# skips those passes, for a page that is only played by a test.
option(RC_WEB_QUICK_LINK "Link the page without Binaryen's optimisation passes" OFF)

set(rc_site ${CMAKE_BINARY_DIR}/site)
set(rc_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set_target_properties(rescue-crew PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${rc_site})
target_link_options(rescue-crew PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_rc_web_back -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/sprites@/data/sprites"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/sounds@/data/sounds"
  "--preload-file=${rc_font}@${rc_font}")
if(RC_WEB_QUICK_LINK)
  # The last level given wins; -O1 still leaves out the runtime's debug checks.
  target_link_options(rescue-crew PRIVATE -O1)
endif()
# SDL's audio calls the runtime's dynCall and autoResumeAudioContext (sound starts with the
# first touch, as browsers require), which this Emscripten links only when asked.
# As a link option the dollar comes out quoted twice; in the flags string only the build tool's
# escaping is added, and the single quotes keep it from the shell.
set_property(TARGET rescue-crew APPEND_STRING PROPERTY LINK_FLAGS " -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE='$dynCall,$autoResumeAudioContext'")
set_property(TARGET rescue-crew APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js ${rc_sprite_files} ${rc_sound_files})

# em++ is a Python wrapper: for each file it starts, checks its setup and then runs clang with
# flags of its own, about a second a file on top of the compile. Files are compiled by that
# clang directly with those flags (`em++ --cflags`), which makes the very same objects; em++
# still links. Without the flags or the compiler the build keeps em++.
execute_process(COMMAND em++ --cflags OUTPUT_VARIABLE rc_em_cflags OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE rc_em_cflags_failed ERROR_QUIET)
execute_process(COMMAND em-config LLVM_ROOT OUTPUT_VARIABLE rc_llvm_root OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND em-config CLANG_ADD_VERSION OUTPUT_VARIABLE rc_clang_version
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(rc_clangxx ${rc_llvm_root}/clang++)
if(rc_clang_version MATCHES "^[0-9]+$")
  string(APPEND rc_clangxx -${rc_clang_version})
endif()
if(NOT rc_em_cflags_failed AND rc_em_cflags MATCHES "-target wasm32" AND EXISTS ${rc_clangxx})
  set(CMAKE_CXX_COMPILE_OBJECT "${rc_clangxx} ${rc_em_cflags} <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
else()
  message(STATUS "Compiling through em++ (no clang to call directly)")
endif()
