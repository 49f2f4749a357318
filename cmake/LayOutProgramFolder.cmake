# Copies the files of SOURCE into the program folder TARGET. Files under data/ and print/ are the
# user's once copied and are never overwritten; the program's own files are refreshed.
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(relative IN LISTS files)
    set(destination ${TARGET}/${relative})
    if(relative MATCHES "^(data|print)/" AND EXISTS ${destination})
        continue()
    endif()
    get_filename_component(folder ${destination} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${SOURCE}/${relative} ${destination} ONLY_IF_DIFFERENT)
endforeach()
