# The outside libraries, in two groups by the floor that may see them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)
find_package(CURL REQUIRED)
find_package(TinyGLTF CONFIG REQUIRED)  # the model files' reader (platform/backend/gltf)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${RECAST_${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

# Seen by every floor: platform/Math.h, Json.h and Log.h include them.
add_library(wallbow_public_deps INTERFACE)
target_link_libraries(wallbow_public_deps INTERFACE nlohmann_json::nlohmann_json spdlog::spdlog glm::glm)

# Seen by platform/backend/ alone (linked privately there): the device, the
# simulation, the store (its writer runs on a thread of its own) and HTTP.
# libcurl is loaded by name when a client opens (its header only at build time).
add_library(wallbow_backend_deps INTERFACE)
target_include_directories(wallbow_backend_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} ${CURL_INCLUDE_DIRS})
target_link_libraries(wallbow_backend_deps INTERFACE
  SQLite::SQLite3 Threads::Threads ${BULLET_LIBRARIES}
  PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL
  recast::DetourCrowd recast::Detour recast::Recast
  ${CMAKE_DL_LIBS}
  TinyGLTF::TinyGLTF)
