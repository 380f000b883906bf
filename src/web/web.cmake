# The browser build (emcmake cmake, driven by tools/web.sh): the game's code
# with the browser's web GET and WebSocket in place of libcurl and
# Boost.Beast, against the libraries tools/web.sh built into a prefix from
# Debian's source packages. Two programs come of it:
#   game/tapblade.js   the scenario runner under node on the real file system
#                      (-sNODERAWFS): the desktop's scenarios, the same output
#   index.html         the game in a page (+ index.js, .wasm, .data)
set(TAPBLADE_WEB_PREFIX "" CACHE PATH "The libraries built by tools/web.sh")
set(TAPBLADE_WEB_ASSETS "" CACHE PATH "The page's assets: compressed pictures, subset fonts (made by tools/web.sh)")
set(TAPBLADE_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "Where the page goes")
if(NOT TAPBLADE_WEB_PREFIX OR NOT EXISTS "${TAPBLADE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build needs TAPBLADE_WEB_PREFIX: build it with bash tools/web.sh")
endif()
set(P "${TAPBLADE_WEB_PREFIX}")

# libc++ 13 lacks <coroutine>, the floating-point <charconv> and std::bit_cast:
# our stand-ins come first on the include path.
include_directories(SYSTEM BEFORE "${CMAKE_SOURCE_DIR}/src/web/compat/std")
# Without it every throw ends the program: the game catches what it throws.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

find_package(nlohmann_json 3.11 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

file(GLOB_RECURSE TAPBLADE_CORE_SOURCES CONFIGURE_DEPENDS
  src/engine/*.cpp src/platform/*.cpp src/state/*.cpp src/battle/*.cpp
  src/progression/*.cpp src/items/*.cpp src/economy/*.cpp src/sync/*.cpp
  src/shell/*.cpp src/app/*.cpp)
list(FILTER TAPBLADE_CORE_SOURCES EXCLUDE REGEX ".*/src/(app/main|platform/WebRequest|platform/BeastWebSocket)\\.cpp$")
list(APPEND TAPBLADE_CORE_SOURCES src/web/FetchRequest.cpp src/web/BrowserWebSocket.cpp)

# An object library: every controller's object is in both programs (they
# enter their scenes from their own files, and nothing else refers to some).
add_library(tapblade_core OBJECT ${TAPBLADE_CORE_SOURCES})
target_include_directories(tapblade_core PUBLIC src "${P}/include")
target_compile_options(tapblade_core PRIVATE -Wall -Wextra)
target_compile_definitions(tapblade_core PUBLIC
  TAPBLADE_VERSION="${PROJECT_VERSION}"
  TAPBLADE_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
target_link_libraries(tapblade_core PUBLIC nlohmann_json::nlohmann_json CLI11::CLI11 "${P}/lib/libsqlite3.a")

# The scenario runner under node.
add_executable(tapblade src/app/main.cpp)
target_link_libraries(tapblade PRIVATE tapblade_core)
target_link_options(tapblade PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -lwebsocket.js -sFETCH=1)
set_target_properties(tapblade PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")

# The page: the window's drawing and input code, the browser's loop.
file(GLOB TAPBLADE_RENDER_SOURCES CONFIGURE_DEPENDS src/render/*.cpp)
add_executable(tapblade_page ${TAPBLADE_RENDER_SOURCES} src/web/WebMain.cpp)
target_include_directories(tapblade_page PRIVATE "${P}/include/SDL2")
target_compile_options(tapblade_page PRIVATE -Wall -Wextra)
target_compile_definitions(tapblade_page PRIVATE TAPBLADE_HAS_RENDER=1 TAPBLADE_SOURCE_ASSETS_DIR="/game/assets")
# The .a files by path: -lSDL2 would be taken for emscripten's own port.
target_link_libraries(tapblade_page PRIVATE tapblade_core
  "${P}/lib/libSDL2_mixer.a" "${P}/lib/libSDL2_ttf.a" "${P}/lib/libSDL2_image.a" "${P}/lib/libSDL2.a"
  "${P}/lib/libfreetype.a" "${P}/lib/libpng16.a" "${P}/lib/libz.a")
set(page "${CMAKE_SOURCE_DIR}/src/web/page")
set(A "${TAPBLADE_WEB_ASSETS}")
if(NOT A)
  message(FATAL_ERROR "the page needs TAPBLADE_WEB_ASSETS: build it with bash tools/web.sh")
endif()
target_link_options(tapblade_page PRIVATE
  -sENVIRONMENT=web -sFETCH=1 -lidbfs.js -lwebsocket.js
  -sMINIFY_HTML=0  # the minifier of this emscripten crashes on the page
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
  # CMake would take the '$' of these names for its own: they come from a file.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library-funcs.json"
  "--pre-js=${page}/pre.js" "--shell-file=${page}/shell.html"
  "--preload-file=${CMAKE_SOURCE_DIR}/data@/game/data"
  "--preload-file=${A}/sprites@/game/assets/sprites"
  "--preload-file=${A}/sounds@/game/assets/sounds"
  "--preload-file=${A}/music@/game/assets/music"
  # The renderer opens Debian's font files by their paths: the subset takes their place.
  "--preload-file=${A}/fonts@/usr/share/fonts/truetype/nanum")
set_property(TARGET tapblade_page APPEND PROPERTY LINK_DEPENDS
  "${page}/pre.js" "${page}/shell.html" "${A}/.complete")
set_target_properties(tapblade_page PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${TAPBLADE_WEB_OUT}")
