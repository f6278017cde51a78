# Our own targets build clean: warnings are errors.
function(zarvo_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    if(ZARVO_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# A static library of one subsystem layer.
function(zarvo_library target)
    add_library(${target} STATIC ${ARGN})
    zarvo_target(${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
endfunction()
