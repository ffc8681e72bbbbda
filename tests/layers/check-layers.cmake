# Keeps the layers going one way: every source file includes only from its own layer or below,
# and the plain C++ core includes no Qt. Run as `cmake -DROOT=<source dir> -P check-layers.cmake`.
#
# The layers from the bottom up, as RANK:FOLDER, one top-level folder each. 0-7 the core, 8 the
# adapters and the seams' test doubles beside them, 9-12 the interface and the app, 13 the tour
# program on top of the app.
set(folders
    0:platform 1:texts 2:schedule 3:protocol 4:fleet 5:backup 5:qr 6:link 7:sim
    8:fakes 8:adapters 9:ui 10:kit 11:screens 12:app 13:tour)
set(core_top 7) # ranks up to here are the plain C++ core

function(rank_of path out)
    foreach(entry IN LISTS folders)
        string(REPLACE ":" ";" pair "${entry}")
        list(GET pair 0 rank)
        list(GET pair 1 folder)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0)
            set(${out} ${rank} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

set(problems "")
set(globs "")
foreach(entry IN LISTS folders)
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 1 folder)
    list(APPEND globs ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
endforeach()
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${globs})
foreach(source IN LISTS sources)
    rank_of("${source}" own)
    if(own EQUAL -1)
        string(APPEND problems "  ${source}: in no layer (add its folder to tests/layers)\n")
        continue()
    endif()
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(included ${CMAKE_MATCH_1})
            rank_of("${included}" theirs)
            if(theirs GREATER own)
                string(APPEND problems "  ${source} includes ${included}, a layer above it\n")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)[/>]" AND own LESS_EQUAL core_top)
            string(APPEND problems "  ${source} includes <${CMAKE_MATCH_1}>: the core is plain C++\n")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes that run up the layers:\n${problems}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every include runs down or sideways")
