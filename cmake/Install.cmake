# What `cmake --install` puts where: the game, its data files, a desktop entry, the icon in the hicolor
# theme at its standard sizes (drawn by the art library at build time) and the AppStream metadata.
include(GNUInstallDirs)

set(QUILLMOOR_APP_ID "app.quillmoor.Quillmoor" CACHE STRING "Desktop and AppStream identifier")
set(QUILLMOOR_DEVELOPER_ID "app.quillmoor" CACHE STRING "AppStream developer identifier")
set(QUILLMOOR_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the project's licence")

install(TARGETS quillmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/WinningDeals1Suit.txt ${PROJECT_SOURCE_DIR}/assets/WinningDeals2Suit.txt
              ${PROJECT_SOURCE_DIR}/assets/WinningDeals4Suit.txt ${PROJECT_SOURCE_DIR}/assets/OneCardData.txt
              ${PROJECT_SOURCE_DIR}/assets/ThreeCardsData.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmoor)

set(icon_dir ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${icon_dir}/512x512/apps/${QUILLMOOR_APP_ID}.png
                   COMMAND appicon ${icon_dir} ${QUILLMOOR_APP_ID}
                   DEPENDS appicon
                   COMMENT "Drawing the desktop icon")
add_custom_target(quillmoor_icons ALL DEPENDS ${icon_dir}/512x512/apps/${QUILLMOOR_APP_ID}.png)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

configure_file(${PROJECT_SOURCE_DIR}/packaging/quillmoor.desktop.in ${CMAKE_BINARY_DIR}/${QUILLMOOR_APP_ID}.desktop
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUILLMOOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quillmoor.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QUILLMOOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUILLMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
