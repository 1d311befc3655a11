# Fills <build>/assets: sprites are rendered from their SVG, sound banks by tools/, the rest copied.
set(ASSET_FOLDER ${CMAKE_BINARY_DIR}/assets)

if(TOLVANE_ASSETS)
    file(CREATE_LINK ${TOLVANE_ASSETS} ${ASSET_FOLDER} SYMBOLIC)
    add_custom_target(assets)
else()
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets assets/*)
    set(made)
    foreach(name ${sources})
        set(from ${CMAKE_SOURCE_DIR}/assets/${name})
        string(REGEX REPLACE "\\.svg$" ".png" to ${ASSET_FOLDER}/${name})
        if(name MATCHES "\\.svg$")
            # Two pixels to a canvas unit keep a sprite crisp up to a 3840 x 2160 screen.
            set(command ${RSVG_CONVERT} --zoom 2 --output ${to} ${from})
        else()
            set(command ${CMAKE_COMMAND} -E copy ${from} ${to})
        endif()
        add_custom_command(OUTPUT ${to} DEPENDS ${from} COMMAND ${command} VERBATIM)
        list(APPEND made ${to})
    endforeach()
    add_custom_target(assets ALL DEPENDS ${made})
    add_subdirectory(tools)

    # The list that the game checks its assets against as it starts.
    string(JOIN "\n" contents ${made} ${SOUND_ASSETS})
    string(REPLACE ${ASSET_FOLDER}/ "" contents "${contents}\n")
    set(list ${CMAKE_BINARY_DIR}/contents.txt)
    file(GENERATE OUTPUT ${list} CONTENT "${contents}")
    add_custom_command(OUTPUT ${ASSET_FOLDER}/contents.txt DEPENDS ${list}
                       COMMAND ${CMAKE_COMMAND} -E copy ${list} ${ASSET_FOLDER}/ VERBATIM)
    add_custom_target(asset_contents DEPENDS ${ASSET_FOLDER}/contents.txt)
    add_dependencies(assets asset_contents)
endif()

add_dependencies(tolvane assets)
