# The web build: the same folders compiled to WebAssembly by Debian's emscripten, configured with
#   emcmake cmake -S . -B build-web      (make web does it)
# Ports that emscripten would download (its SDL2 and the like) are not used; what the desktop
# takes from Debian's libraries comes here from Debian's sources or headers instead:
#   - Bullet, built for wasm by scripts/web/build-bullet.sh into SKYFLING_BULLET_DIR;
#   - GoogleTest, built from the source that libgtest-dev ships;
#   - the header-only nlohmann/json and stb, from their Debian packages' headers alone (the
#     system include folder itself would bring the desktop's C library along).
# Tests run under node, one CTest entry per program.

set(SKYFLING_BULLET_DIR ${CMAKE_BINARY_DIR}/bullet CACHE PATH "Bullet built for WebAssembly")
set(SKYFLING_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source (libgtest-dev)")
find_program(SKYFLING_NODE node REQUIRED)

# Exceptions are on: the script reader catches parse errors. The experimental coroutine header
# (compat.h) is the only one this library has, so its deprecation is expected.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)

set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Only the folders of the header-only libraries, through links of their own.
set(_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${_headers})
foreach(lib nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${_headers}/${lib} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${_headers})
# find_package(nlohmann_json) in the folders finds this stand-in configuration, which names the
# headers above instead of the system's include folder.
set(nlohmann_json_DIR ${CMAKE_BINARY_DIR}/cmake-packages/nlohmann_json)
file(WRITE ${nlohmann_json_DIR}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\nendif()\n")
file(WRITE ${nlohmann_json_DIR}/nlohmann_jsonConfigVersion.cmake
  "set(PACKAGE_VERSION 3)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")

if(NOT EXISTS ${SKYFLING_BULLET_DIR}/lib/libBulletDynamics.a)
  message(FATAL_ERROR "No Bullet for WebAssembly in ${SKYFLING_BULLET_DIR}: run scripts/web/build-bullet.sh ${SKYFLING_BULLET_DIR}")
endif()
add_library(bullet_wasm INTERFACE)
target_include_directories(bullet_wasm SYSTEM INTERFACE ${SKYFLING_BULLET_DIR}/include/bullet)
target_link_libraries(bullet_wasm INTERFACE ${SKYFLING_BULLET_DIR}/lib/libBulletDynamics.a
  ${SKYFLING_BULLET_DIR}/lib/libBulletCollision.a ${SKYFLING_BULLET_DIR}/lib/libLinearMath.a)

if(BUILD_TESTING)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${SKYFLING_GTEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Programs run under node see the real file system (temporary folders, scripts) and end with
# their exit status. Node's own fetch cannot read a file path, so it is hidden from them.
set(SKYFLING_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/node-pre.js")

# One CTest entry per test program: starting node and compiling the module once per case would
# cost more than the cases. Test programs link at -O1, their objects compiled as the page's are:
# the optimiser that -O2 and above run over each linked module took 790 of the web build's 1,500
# CPU seconds (60 at -O1), and the tests run 10 s longer without it on 2 cores. The page and the
# headless host held to the desktop's output link as the page ships.
function(skyfling_web_test name)
  target_link_options(${name} PRIVATE ${SKYFLING_NODE_LINK_OPTIONS} -O1)
  add_test(NAME ${name} COMMAND ${SKYFLING_NODE} $<TARGET_FILE:${name}>)
endfunction()
