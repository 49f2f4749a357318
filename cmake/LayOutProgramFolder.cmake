# Copies the files of SOURCE into the program folder TARGET, and the samples a new data folder
# starts from into TARGET/samples. Files under data/ and print/ are the user's once copied and
# are never overwritten; the program's own files are refreshed.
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

# What a new data folder (--data) starts from, as an installation has it in share/tavrino.
file(MAKE_DIRECTORY ${TARGET}/samples/data ${TARGET}/samples/print)
foreach(name IN ITEMS medium format genre language quality)
    file(COPY_FILE ${SOURCE}/data/${name}.txt ${TARGET}/samples/data/${name}.txt
         ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${SOURCE}/print/styles_tab.css ${TARGET}/samples/print/styles_tab.css
     ONLY_IF_DIFFERENT)
