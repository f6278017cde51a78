# Includes are written from src/ ("db/Schema.h") or, outside it, from the top
# ("sim/core/Wire.h"). A target sees the headers of its own folders only through
# an include root of its own in the build tree, holding a link to each header of
# each folder its files are in; what links the target sees them too, and nothing
# else. So an include of a folder the target does not link fails to compile.
# Subfolders are not linked in: a folder below another may belong to a library
# above it (db/ui over db).
set(ZARVO_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")
function(zarvo_include_root target scope)
    set(root "${CMAKE_BINARY_DIR}/include-roots/${target}")
    file(REMOVE_RECURSE "${root}")
    get_target_property(files ${target} SOURCES)
    set(folders "")
    foreach(file IN LISTS files)
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
        cmake_path(GET file PARENT_PATH folder)
        list(APPEND folders "${folder}")
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${folder}" NORMALIZE inside)
        if(NOT inside)
            continue()
        endif()
        cmake_path(IS_PREFIX ZARVO_SOURCE_ROOT "${folder}" NORMALIZE in_src)
        if(in_src)
            cmake_path(RELATIVE_PATH folder BASE_DIRECTORY "${ZARVO_SOURCE_ROOT}" OUTPUT_VARIABLE name)
        else()
            cmake_path(RELATIVE_PATH folder BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE name)
        endif()
        # A header added later reconfigures the build and so gets its link.
        file(GLOB headers CONFIGURE_DEPENDS "${folder}/*.h")
        file(MAKE_DIRECTORY "${root}/${name}")
        foreach(header IN LISTS headers)
            cmake_path(GET header FILENAME base)
            file(CREATE_LINK "${header}" "${root}/${name}/${base}" SYMBOLIC)
        endforeach()
    endforeach()
    target_include_directories(${target} ${scope} "${root}")
endfunction()
