# The floor guard: a folder of stand-in headers, one for each header of the
# backend's libraries that the compiler's own search path would find
# (<sqlite3.h>, <SDL2/SDL.h>, <bullet/btBulletDynamicsCommon.h>, ...). Every
# target above platform/backend/ searches it first, so such an include stops
# with a line naming the rule. Headers found only through the libraries' own
# folders (<SDL.h>, <btBulletDynamicsCommon.h>) fail there already: those
# folders are the backend's private ones.
set(WALLBOW_FLOOR_GUARD_DIR ${CMAKE_BINARY_DIR}/floor-guard)

# `anchor`: one header (relative to an include root) whose folder is guarded
# whole; a header at the root itself guards only itself.
function(wallbow_guard anchor)
  string(MAKE_C_IDENTIFIER "WALLBOW_GUARD_${anchor}" var)
  find_path(${var} ${anchor})
  if(NOT ${var})
    return()  # not installed here, so not reachable either
  endif()
  get_filename_component(folder ${anchor} DIRECTORY)
  if(folder)
    file(GLOB_RECURSE headers RELATIVE ${${var}} ${${var}}/${folder}/*)
  else()
    set(headers ${anchor})
  endif()
  foreach(h ${headers})
    set(out ${WALLBOW_FLOOR_GUARD_DIR}/${h})
    if(NOT EXISTS ${out})
      file(WRITE ${out} "#error \"<${h}> is for platform/backend/ only: reach it through its facade in platform/\"\n")
    endif()
  endforeach()
endfunction()

foreach(anchor
    sqlite3.h sqlite3ext.h
    bullet/btBulletDynamicsCommon.h
    recastnavigation/Recast.h
    SDL2/SDL.h
    epoxy/gl.h GL/gl.h EGL/egl.h
    AL/al.h
    curl/curl.h
    tiny_gltf.h)
  wallbow_guard(${anchor})
endforeach()
