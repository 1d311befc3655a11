# What `cmake --install` lays out under the prefix: the game in games/, its assets in
# share/tolvane/assets, where the game looks for them from ../ when none are beside it, and what a
# desktop needs to show it in its menu and its software centre.
set(TOLVANE_BINDIR games CACHE STRING "Where under the prefix the game goes: games or bin")
set(TOLVANE_HOMEPAGE https://tolvane.example CACHE STRING
    "The game's web page, from which the software centre shows docs/screenshot.png")
set(APP_ID com.velmora.Tolvane)

install(TARGETS tolvane RUNTIME DESTINATION ${TOLVANE_BINDIR})
install(DIRECTORY ${ASSET_FOLDER}/ DESTINATION share/tolvane/assets)

# The icon at the sizes that menus, docks and software centres ask for, and as its SVG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon ${CMAKE_SOURCE_DIR}/assets/sprites/icon.svg)
set(icons)
foreach(size 16 22 24 32 48 64 128 256 512)
    set(to ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${APP_ID}.png)
    add_custom_command(OUTPUT ${to} DEPENDS ${icon}
                       COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${to} ${icon}
                       VERBATIM)
    list(APPEND icons ${to})
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${icon} DESTINATION share/icons/hicolor/scalable/apps RENAME ${APP_ID}.svg)

# The release's date is the one signed on its entry in debian/changelog.
file(STRINGS debian/changelog signed REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" signed "${signed}")
execute_process(COMMAND date --utc --date "${signed}" +%F OUTPUT_VARIABLE RELEASE_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

configure_file(dist/${APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES dist/${APP_ID}.desktop DESTINATION share/applications)
configure_file(dist/tolvane.6.in ${CMAKE_BINARY_DIR}/tolvane.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tolvane.6 DESTINATION share/man/man6)
