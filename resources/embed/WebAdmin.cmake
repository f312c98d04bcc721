# Builds the admin console (web/admin) with Node.js the way WebPlayer.cmake
# builds the player client (which must be included first: it finds Node.js
# and installs the build tools). The outputs land in <build>/web/admin and
# are embedded by resources/CMakeLists.txt.
#
# Defines Q7_WEB_ADMIN_DIR and the target q7_web_admin.

set(Q7_WEB_ADMIN_DIR ${PROJECT_BINARY_DIR}/web/admin CACHE INTERNAL "Built admin console files")

file(GLOB_RECURSE web_admin_sources CONFIGURE_DEPENDS
     ${Q7_WEB_DIR}/admin/src/*.ts ${Q7_WEB_DIR}/admin/styles/*.css
     ${Q7_WEB_DIR}/player/src/util/*.ts)
list(APPEND web_admin_sources
     ${Q7_WEB_DIR}/admin/build.mjs ${Q7_WEB_DIR}/admin/tsconfig.json
     ${Q7_WEB_DIR}/admin/admin.htm ${Q7_WEB_DIR}/admin/manifest.json
     ${Q7_WEB_DIR}/buildkit.mjs ${Q7_WEB_DIR}/package-lock.json)

set(Q7_WEB_ADMIN_OUTPUTS
    ${Q7_WEB_ADMIN_DIR}/admin.htm ${Q7_WEB_ADMIN_DIR}/admin.min.js
    ${Q7_WEB_ADMIN_DIR}/admin.min.css ${Q7_WEB_ADMIN_DIR}/manifest.json)
add_custom_command(
  OUTPUT ${Q7_WEB_ADMIN_OUTPUTS}
  COMMAND ${Q7_NODE} ${Q7_WEB_DIR}/admin/build.mjs --out ${Q7_WEB_ADMIN_DIR}
  DEPENDS ${web_admin_sources}
  WORKING_DIRECTORY ${Q7_WEB_DIR}
  COMMENT "Building the admin console (esbuild, tsc)"
  VERBATIM)
add_custom_target(q7_web_admin DEPENDS ${Q7_WEB_ADMIN_OUTPUTS})
