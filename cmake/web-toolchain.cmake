# The browser build: Emscripten's own toolchain, plus the prefix our libraries were built into
# (RC_WEB_PREFIX, from scripts/web-deps), which its find rules would otherwise never look at.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE rc_em_root OUTPUT_STRIP_TRAILING_WHITESPACE)
include(${rc_em_root}/cmake/Modules/Platform/Emscripten.cmake)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RC_WEB_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH "${RC_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${RC_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${RC_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
