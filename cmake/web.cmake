# The browser build (emcmake): the program becomes build-web/site/index.html with its script,
# its WebAssembly and its pictures packed beside it.
# Every target of ours links rc_warnings, so it carries what our sources need here: the
# compatibility headers, sources named relative to the tree (never this machine's folders),
# and silence for this compiler's notice that std::experimental coroutines are going away.
target_include_directories(rc_warnings SYSTEM BEFORE INTERFACE ${CMAKE_SOURCE_DIR}/web/compat)
target_compile_options(rc_warnings INTERFACE -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -Wno-deprecated-experimental-coroutine)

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
# SDL's audio calls the runtime's dynCall and autoResumeAudioContext (sound starts with the
# first touch, as browsers require), which this Emscripten links only when asked.
# As a link option the dollar comes out quoted twice; in the flags string only the build tool's
# escaping is added, and the single quotes keep it from the shell.
set_property(TARGET rescue-crew APPEND_STRING PROPERTY LINK_FLAGS " -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE='$dynCall,$autoResumeAudioContext'")
set_property(TARGET rescue-crew APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js ${rc_sprite_files} ${rc_sound_files})
