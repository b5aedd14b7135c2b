# What `cmake --install` puts where: the game, its data files, a desktop entry, the icon in the hicolor
# theme at its standard sizes (drawn by the art library at build time), the AppStream metadata and the
# man page. The Debian packages (cmake/Package.cmake) are made of two components:
#   game    the desktop entry, icons, metainfo and man page, and (only when asked for by name, as CPack
#           does: EXCLUDE_FROM_ALL) the game in games/ with its data in share/games/quillmoor, as Debian
#           keeps games, and the package's copyright and changelog;
#   scores  the score server with its data, settings and systemd units (asked for by name only).
# A plain install into a prefix takes the game's shared files and the component `prefix`: the game in
# bin/ and its data in share/quillmoor. The game finds its data from its own executable in either layout
# (src/app takes the same directories).
include(GNUInstallDirs)

set(QUILLMOOR_APP_ID "app.quillmoor.Quillmoor" CACHE STRING "Desktop and AppStream identifier")
set(QUILLMOOR_DEVELOPER_ID "app.quillmoor" CACHE STRING "AppStream developer identifier")
set(QUILLMOOR_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the project's licence")
set(QUILLMOOR_MAINTAINER "The Quillmoor developers <developers@quillmoor.app>"
    CACHE STRING "Who the packages name as their maintainer")
# The day of this version (PROJECT_VERSION): the AppStream release, the man pages and the changelog.
set(QUILLMOOR_RELEASE_DATE "2026-12-25")

set(quillmoor_deal_lists ${PROJECT_SOURCE_DIR}/assets/WinningDeals1Suit.txt ${PROJECT_SOURCE_DIR}/assets/WinningDeals2Suit.txt
                         ${PROJECT_SOURCE_DIR}/assets/WinningDeals4Suit.txt)
set(quillmoor_data_files ${quillmoor_deal_lists} ${PROJECT_SOURCE_DIR}/assets/OneCardData.txt
                         ${PROJECT_SOURCE_DIR}/assets/ThreeCardsData.txt)
install(TARGETS quillmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT prefix)
install(FILES ${quillmoor_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmoor COMPONENT prefix)
install(TARGETS quillmoor RUNTIME DESTINATION games COMPONENT game EXCLUDE_FROM_ALL)
install(FILES ${quillmoor_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/games/quillmoor
        COMPONENT game EXCLUDE_FROM_ALL)

set(icon_dir ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${icon_dir}/512x512/apps/${QUILLMOOR_APP_ID}.png
                   COMMAND appicon ${icon_dir} ${QUILLMOOR_APP_ID}
                   DEPENDS appicon
                   COMMENT "Drawing the desktop icon")
add_custom_target(quillmoor_icons ALL DEPENDS ${icon_dir}/512x512/apps/${QUILLMOOR_APP_ID}.png)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT game)

configure_file(${PROJECT_SOURCE_DIR}/packaging/quillmoor.desktop.in ${CMAKE_BINARY_DIR}/${QUILLMOOR_APP_ID}.desktop
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUILLMOOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quillmoor.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QUILLMOOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUILLMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)

# Man pages are written by help2man from each program's --help (so they never drift from it) with the
# sections of packaging/man/*.h2m around it, dated by the release and compressed as Debian wants them.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND date -u -d "${QUILLMOOR_RELEASE_DATE}" +%s OUTPUT_VARIABLE QUILLMOOR_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QUILLMOOR_MAN_DIR ${CMAKE_BINARY_DIR}/man)
function(quillmoor_man_page target section name)
  set(page ${QUILLMOOR_MAN_DIR}/${target}.${section})
  set(include ${PROJECT_SOURCE_DIR}/packaging/man/${target}.h2m)
  add_custom_command(OUTPUT ${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLMOOR_MAN_DIR}
                     COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUILLMOOR_RELEASE_EPOCH}
                             ${HELP2MAN} --no-info --section ${section} --name ${name}
                             --version-string ${PROJECT_VERSION} --include ${include} --output ${page}
                             $<TARGET_FILE:${target}>
                     # A lower-case "usage:" line is not taken for the synopsis, which the sections give.
                     COMMAND sed -i -e "/^usage: /d" ${page}
                     COMMAND ${GZIP} -9nf ${page}
                     DEPENDS ${target} ${include}
                     COMMENT "Writing the man page ${target}(${section}) from its --help"
                     VERBATIM)
  add_custom_target(${target}_man ALL DEPENDS ${page}.gz)
endfunction()
quillmoor_man_page(quillmoor 6 "Spider Solitaire with one, two or four suits and a daily challenge")
quillmoor_man_page(quillmoor-scores 8 "score server of the Quillmoor daily challenge")
install(FILES ${QUILLMOOR_MAN_DIR}/quillmoor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The server goes only into its package; its settings and units name the Debian system's paths, whatever
# prefix the build was configured with.
set(QUILLMOOR_DEB_PREFIX /usr)
pkg_get_variable(systemd_unit_dir systemd systemdsystemunitdir)
if(NOT systemd_unit_dir)
  set(systemd_unit_dir /lib/systemd/system)
endif()
set(QUILLMOOR_SYSTEMD_UNIT_DIR ${systemd_unit_dir})
set(QUILLMOOR_SCORES_SETTINGS /etc/default/quillmoor-scores)
set(QUILLMOOR_SCORES_ASSETS ${QUILLMOOR_DEB_PREFIX}/share/quillmoor-scores)
install(TARGETS quillmoor-scores RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT scores EXCLUDE_FROM_ALL)
install(FILES ${quillmoor_deal_lists} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmoor-scores
        COMPONENT scores EXCLUDE_FROM_ALL)
install(FILES ${QUILLMOOR_MAN_DIR}/quillmoor-scores.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8
        COMPONENT scores EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/scores/quillmoor-scores.default DESTINATION /etc/default
        RENAME quillmoor-scores COMPONENT scores EXCLUDE_FROM_ALL)
# One unit file for both: the plain service takes its port from the settings, a template instance from
# its name (quillmoor-scores@8081), so several instances serve one board behind a balancer.
foreach(unit IN ITEMS "quillmoor-scores" "quillmoor-scores@")
  if(unit MATCHES "@$")
    set(UNIT_DESCRIPTION "Quillmoor score server on port %i")
    set(UNIT_PORT "%i")
  else()
    set(UNIT_DESCRIPTION "Quillmoor score server")
    set(UNIT_PORT "\${PORT}")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/scores/quillmoor-scores.service.in
                 ${CMAKE_BINARY_DIR}/packaging/${unit}.service @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${unit}.service DESTINATION ${QUILLMOOR_SYSTEMD_UNIT_DIR}
          COMPONENT scores EXCLUDE_FROM_ALL)
endforeach()

# Each package's copyright and changelog in /usr/share/doc/PACKAGE (the changelog compressed, the
# version and the day filled in from above).
execute_process(COMMAND date -u -R -d "${QUILLMOOR_RELEASE_DATE} 12:00" OUTPUT_VARIABLE QUILLMOOR_RELEASE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(package_and_component IN ITEMS "quillmoor:game" "quillmoor-scores:scores")
  string(REPLACE ":" ";" pair ${package_and_component})
  list(GET pair 0 PACKAGE)
  list(GET pair 1 component)
  set(doc ${CMAKE_BINARY_DIR}/packaging/doc/${PACKAGE})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${doc}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${doc}/changelog @ONLY)
  add_custom_command(OUTPUT ${doc}/changelog.gz
                     COMMAND ${GZIP} -9nkf ${doc}/changelog
                     DEPENDS ${doc}/changelog
                     VERBATIM)
  add_custom_target(${PACKAGE}_changelog ALL DEPENDS ${doc}/changelog.gz)
  install(FILES ${doc}/copyright ${doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PACKAGE}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
