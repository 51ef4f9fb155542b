# Keeps the folders' includes to their declared links, and the links free of
# cycles. Every target of ours is checked: the game's libraries, the engine's,
# the executables (app/, web/), the tests, the benchmarks and the fuzz
# targets. A file may include the engine, its own folder and the folders of
# the libraries its target links (directly, or through a library's public
# links); nothing else. The includes are checked as part of every build, over
# each target's sources and each library's headers; the cycles when CMake
# configures.
include_guard(GLOBAL)

# The top folders an include may name ("game/move.h"). engine/ is always allowed.
set(QUARTET_MODULE_FOLDERS services game menu platform scenes bot automation app web tests bench fuzz)

# The top folder of the project a directory is in, or "" outside it (a
# library's sources elsewhere, the build folder).
function(_quartet_folder_of dir out)
    set(folder "")
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${dir} NORMALIZE in_build)
    if(NOT rel MATCHES "^\\.\\." AND NOT in_build AND NOT rel STREQUAL "")
        string(REGEX REPLACE "/.*$" "" folder "${rel}")
    endif()
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Every build-system target defined under `dir`.
function(_quartet_targets_under dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        _quartet_targets_under(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# A link item as a target of ours: aliases resolved, generator expressions
# and imported or foreign targets dropped. "" when it is none.
function(_quartet_link_target item out)
    set(result "")
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT item MATCHES "\\$<" AND TARGET ${item})
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
            set(item ${aliased})
        endif()
        get_target_property(imported ${item} IMPORTED)
        if(NOT imported)
            set(result ${item})
        endif()
    endif()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The folders a target may include from: those of the libraries it links,
# and of what they link publicly, all the way down.
function(_quartet_linked_folders target out)
    set(seen)
    set(folders)
    get_target_property(queue ${target} LINK_LIBRARIES)
    if(NOT queue)
        set(queue)
    endif()
    while(queue)
        list(POP_FRONT queue item)
        _quartet_link_target("${item}" link)
        if(NOT link OR link IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${link})
        get_target_property(link_dir ${link} SOURCE_DIR)
        _quartet_folder_of(${link_dir} link_folder)
        if(link_folder)
            list(APPEND folders ${link_folder})
        endif()
        get_target_property(more ${link} INTERFACE_LINK_LIBRARIES)
        if(more)
            list(APPEND queue ${more})
        endif()
    endwhile()
    list(REMOVE_DUPLICATES folders)
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Refuses a cycle in the links between folders: follows each folder's
# direct links depth first and reports the first loop it closes.
function(_quartet_refuse_cycle folder path)
    list(FIND path ${folder} at)
    if(at GREATER -1)
        list(SUBLIST path ${at} -1 loop)
        list(APPEND loop ${folder})
        string(REPLACE ";" " -> " text "${loop}")
        get_property(why GLOBAL PROPERTY _quartet_edge_why)
        message(FATAL_ERROR "The links between folders form a cycle: ${text}\n${why}"
                            "A lower folder must not link a higher one: turn the call upward into a "
                            "callback or an interface that the scenes wire.")
    endif()
    get_property(done GLOBAL PROPERTY _quartet_edges_done_${folder})
    if(done)
        return()
    endif()
    list(APPEND path ${folder})
    get_property(next GLOBAL PROPERTY _quartet_edges_${folder})
    foreach(n ${next})
        _quartet_refuse_cycle(${n} "${path}")
    endforeach()
    set_property(GLOBAL PROPERTY _quartet_edges_done_${folder} TRUE)
endfunction()

function(quartet_check_module_edges)
    _quartet_targets_under(${PROJECT_SOURCE_DIR} all_targets)
    set(checked)
    set(stamps)
    set(folders_seen)
    set_property(GLOBAL PROPERTY _quartet_edge_why "")
    foreach(target ${all_targets})
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(dir ${target} SOURCE_DIR)
        _quartet_folder_of(${dir} folder)
        if(NOT folder)
            continue()
        endif()

        # The folder graph, from direct links only.
        get_target_property(direct ${target} LINK_LIBRARIES)
        if(direct)
            foreach(item ${direct})
                _quartet_link_target("${item}" link)
                if(NOT link)
                    continue()
                endif()
                get_target_property(link_dir ${link} SOURCE_DIR)
                _quartet_folder_of(${link_dir} link_folder)
                if(link_folder AND NOT link_folder STREQUAL folder)
                    set_property(GLOBAL APPEND PROPERTY _quartet_edges_${folder} ${link_folder})
                    set_property(GLOBAL APPEND PROPERTY _quartet_edge_why
                                 "  ${folder}/ -> ${link_folder}/: ${target} links ${link}\n")
                endif()
            endforeach()
        endif()
        list(APPEND folders_seen ${folder})

        # The includes, at build time.
        _quartet_linked_folders(${target} linked)
        set(allowed engine ${folder} ${linked})
        list(REMOVE_DUPLICATES allowed)
        # A target answers for its sources and the headers named like them;
        # each library of a folder, for the headers there with no source.
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            set(sources)
        endif()
        set(stems)
        foreach(f ${sources})
            get_filename_component(stem ${f} NAME_WE)
            list(APPEND stems ${stem})
        endforeach()
        file(GLOB dir_headers ${dir}/*.h)
        set(headers)
        foreach(h ${dir_headers})
            get_filename_component(stem ${h} NAME_WE)
            set(own_source FALSE)
            foreach(ext cpp cc c)
                if(EXISTS ${dir}/${stem}.${ext})
                    set(own_source TRUE)
                endif()
            endforeach()
            if(stem IN_LIST stems OR (NOT own_source AND type MATCHES "LIBRARY"))
                list(APPEND headers ${h})
            endif()
        endforeach()
        set(files)
        foreach(f ${sources} ${headers})
            if(f MATCHES "\\$<")
                continue()
            endif()
            if(NOT IS_ABSOLUTE ${f})
                set(f ${dir}/${f})
            endif()
            cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${f} NORMALIZE generated)
            if(generated OR NOT f MATCHES "\\.(c|cc|cpp|h|hpp)$" OR NOT EXISTS ${f})
                continue()
            endif()
            list(APPEND files ${f})
        endforeach()
        if(NOT files)
            continue()
        endif()
        list(REMOVE_DUPLICATES files)
        set(stamp ${CMAKE_BINARY_DIR}/module_edges/${target}.stamp)
        string(REPLACE ";" "," allowed_text "${allowed}")
        string(REPLACE ";" "," known_text "${QUARTET_MODULE_FOLDERS}")
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DTARGET=${target} -DALLOWED=${allowed_text} -DKNOWN=${known_text}
                    -DROOT=${PROJECT_SOURCE_DIR} "-DFILES=${files}" -DSTAMP=${stamp}
                    -P ${PROJECT_SOURCE_DIR}/cmake/check_module_edges.cmake
            DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_module_edges.cmake
            COMMENT "Checking the includes of ${target} against its links"
            VERBATIM)
        list(APPEND stamps ${stamp})
        list(APPEND checked ${target})
    endforeach()

    list(REMOVE_DUPLICATES folders_seen)
    foreach(folder ${folders_seen})
        _quartet_refuse_cycle(${folder} "")
    endforeach()

    add_custom_target(quartet_module_edges ALL DEPENDS ${stamps})
    # Nothing is built before its includes have been checked.
    foreach(target ${checked})
        add_dependencies(${target} quartet_module_edges)
    endforeach()
endfunction()
