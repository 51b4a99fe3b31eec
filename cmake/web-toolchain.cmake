# The browser build: Emscripten's own toolchain, plus the prefix our libraries were built into
# (RC_WEB_PREFIX), which its find rules would otherwise never look at.
include($ENV{EMSCRIPTEN_TOOLCHAIN})
list(APPEND CMAKE_FIND_ROOT_PATH "${RC_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${RC_WEB_PREFIX}")
