# Keeps the folders' includes to their declared links: a file of a folder may
# include the engine, its own folder and the folders of the libraries its
# library links, nothing else. The check runs as part of every build, over
# each library's sources and the headers of its folder.
include_guard(GLOBAL)

set(QUARTET_MODULE_FOLDERS services game menu platform scenes bot automation app)

function(quartet_check_module_edges)
    set(stamps)
    foreach(target ${ARGN})
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
        set(allowed engine ${folder})
        get_target_property(links ${target} LINK_LIBRARIES)
        foreach(link ${links})
            if(TARGET ${link} AND NOT link MATCHES "^quartet_engine")
                get_target_property(link_dir ${link} SOURCE_DIR)
                file(RELATIVE_PATH link_folder ${PROJECT_SOURCE_DIR} ${link_dir})
                list(APPEND allowed ${link_folder})
            endif()
        endforeach()
        file(GLOB headers ${dir}/*.h)
        get_target_property(sources ${target} SOURCES)
        set(files)
        foreach(f ${sources} ${headers})
            if(NOT IS_ABSOLUTE ${f})
                set(f ${dir}/${f})
            endif()
            list(APPEND files ${f})
        endforeach()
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
    endforeach()
    add_custom_target(quartet_module_edges ALL DEPENDS ${stamps})
    # A library is not built before its includes have been checked.
    foreach(target ${ARGN})
        add_dependencies(${target} quartet_module_edges)
    endforeach()
endfunction()
