# cmake -DSOURCE=file -DTARGET=file -P CopyIfAbsent.cmake: copies SOURCE to
# TARGET only when nothing is at TARGET yet.
if(NOT EXISTS "${TARGET}")
    file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
