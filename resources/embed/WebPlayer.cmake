# Builds the browser client (web/player) with Node.js: esbuild bundles and
# minifies the TypeScript and CSS, tsc type-checks. The outputs land in
# <build>/web/player and are embedded by resources/CMakeLists.txt.
#
# The build tools come from web/package-lock.json through `npm ci`, run here
# at configure time when web/node_modules is missing or the lock file changed
# since the last install (a stamp in node_modules holds the lock's SHA-256;
# scripts/install-deps keeps the same stamp). A changed lock file re-runs the
# configuration by itself.
#
# Defines Q7_WEB_PLAYER_DIR, Q7_NODE and the target q7_web_player.

set(Q7_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
set(Q7_WEB_PLAYER_DIR ${PROJECT_BINARY_DIR}/web/player CACHE INTERNAL "Built browser client files")

find_program(Q7_NODE NAMES node nodejs)
find_program(Q7_NPM npm)
if(NOT Q7_NODE OR NOT Q7_NPM)
  message(FATAL_ERROR
    "Node.js and npm are needed to build the browser client but were not found.\n"
    "Run scripts/install-deps (Debian: apt-get install nodejs npm), then configure again.")
endif()
execute_process(COMMAND ${Q7_NODE} --version OUTPUT_VARIABLE node_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^v([0-9]+).*" "\\1" node_major "${node_version}")
if(node_major LESS 18)
  message(FATAL_ERROR "Node.js ${node_version} is too old for the browser client build (18 or later).")
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${Q7_WEB_DIR}/package.json ${Q7_WEB_DIR}/package-lock.json)
file(SHA256 ${Q7_WEB_DIR}/package-lock.json lock_hash)
set(lock_stamp ${Q7_WEB_DIR}/node_modules/.q7-lock-sha256)
set(installed_hash "")
if(EXISTS ${lock_stamp})
  file(READ ${lock_stamp} installed_hash)
  string(STRIP "${installed_hash}" installed_hash)
endif()
if(NOT installed_hash STREQUAL lock_hash)
  message(STATUS "Installing the web build tools (npm ci in web/)")
  execute_process(COMMAND ${Q7_NPM} ci --no-audit --no-fund --loglevel=error
                  WORKING_DIRECTORY ${Q7_WEB_DIR} RESULT_VARIABLE npm_result)
  if(NOT npm_result EQUAL 0)
    message(FATAL_ERROR "npm ci in ${Q7_WEB_DIR} failed (${npm_result}); see the output above.")
  endif()
  file(WRITE ${lock_stamp} "${lock_hash}\n")
endif()

file(GLOB_RECURSE web_player_sources CONFIGURE_DEPENDS
     ${Q7_WEB_DIR}/player/src/*.ts ${Q7_WEB_DIR}/player/styles/*.css)
list(APPEND web_player_sources
     ${Q7_WEB_DIR}/player/build.mjs ${Q7_WEB_DIR}/buildkit.mjs ${Q7_WEB_DIR}/player/tsconfig.json
     ${Q7_WEB_DIR}/player/client.htm ${Q7_WEB_DIR}/player/manifest.json
     ${Q7_WEB_DIR}/package-lock.json)

set(Q7_WEB_PLAYER_OUTPUTS
    ${Q7_WEB_PLAYER_DIR}/client.htm ${Q7_WEB_PLAYER_DIR}/poker.min.js
    ${Q7_WEB_PLAYER_DIR}/poker.min.css ${Q7_WEB_PLAYER_DIR}/manifest.json
    ${Q7_WEB_PLAYER_DIR}/jquery.min.js)
add_custom_command(
  OUTPUT ${Q7_WEB_PLAYER_OUTPUTS}
  COMMAND ${Q7_NODE} ${Q7_WEB_DIR}/player/build.mjs --out ${Q7_WEB_PLAYER_DIR}
  DEPENDS ${web_player_sources}
  WORKING_DIRECTORY ${Q7_WEB_DIR}
  COMMENT "Building the browser client (esbuild, tsc)"
  VERBATIM)
add_custom_target(q7_web_player DEPENDS ${Q7_WEB_PLAYER_OUTPUTS})
