# Our own targets build clean: warnings are errors.
function(zarvo_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    if(ZARVO_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(ZARVO_PCH AND NOT target MATCHES "^zarvo_pch_")
        # Deferred arguments are read when the call runs: the name goes in now.
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                                                CALL zarvo_reuse_pch [[${target}]])")
    endif()
endfunction()

# A static library of one subsystem layer; it and what links it see its folders.
function(zarvo_library target)
    add_library(${target} STATIC ${ARGN})
    zarvo_target(${target})
    if(ZARVO_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    zarvo_include_root(${target} PUBLIC)
endfunction()
