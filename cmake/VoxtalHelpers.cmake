# vox_library(<target> SOURCES ... [PUBLIC_LIBS ...] [HEADERS ...]): one static library a
# source folder. Headers are included by their path under src/ ("data/phonelist.h"), but
# src/ itself is on no include path: each library has an include root of its own in the
# build tree that holds its folder alone, as a link, and passes it on only to what links
# it. So a header of a layer that a library does not link is a file its compiler cannot
# find, and an include against the layers fails to build.
# A folder that holds several libraries names each one's headers in HEADERS; their roots
# then link those headers one by one, and vox_check_folder_headers() sees that every header
# of the folder has a library.
function(vox_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;HEADERS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS})

    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(ARG_HEADERS)
        if(IS_SYMLINK ${link})
            file(REMOVE ${link})
        endif()
        file(MAKE_DIRECTORY ${link})
        # A header handed to another library since the last configure must leave this one.
        file(GLOB stale ${link}/*)
        if(stale)
            file(REMOVE ${stale})
        endif()
        foreach(header ${ARG_HEADERS})
            if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
                message(FATAL_ERROR "${target}: no header ${folder}/${header}")
            endif()
            file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link}/${header} SYMBOLIC)
        endforeach()
        set_property(DIRECTORY APPEND PROPERTY VOX_OWNED_HEADERS ${ARG_HEADERS})
    else()
        if(IS_DIRECTORY ${link} AND NOT IS_SYMLINK ${link})
            file(REMOVE_RECURSE ${link})
        endif()
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# Fails the configuration when a header of the current folder belongs to no library of it
# (HEADERS of vox_library), or to more than one.
function(vox_check_folder_headers)
    get_property(owned DIRECTORY PROPERTY VOX_OWNED_HEADERS)
    file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(header ${headers})
        list(FIND owned ${header} first)
        if(first EQUAL -1)
            message(FATAL_ERROR "${folder}/${header} belongs to no library: add it to the "
                                "HEADERS of the one that builds its code")
        endif()
        list(REMOVE_AT owned ${first})
        list(FIND owned ${header} second)
        if(NOT second EQUAL -1)
            message(FATAL_ERROR "${folder}/${header} is in the HEADERS of two libraries")
        endif()
    endforeach()
endfunction()

# vox_test(<name> SOURCES ... LIBS ...): a Qt Test executable registered with CTest.
# Widget tests run headless; every test gets a private runtime and data directory.
function(vox_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE voxtestsupport Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VOXTAL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        TIMEOUT 300)
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()
