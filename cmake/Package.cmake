# The two Debian packages, made by CPack from the install components of cmake/Install.cmake:
# quillmoor_VERSION_ARCH.deb (component game) and quillmoor-scores_VERSION_ARCH.deb (component scores).
# `cpack --config CPackConfig.cmake` in the build tree makes both; scripts/package builds first.
# The version is the project's (project() in CMakeLists.txt); the libraries they depend on are read
# from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VENDOR "The Quillmoor developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUILLMOOR_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${QUILLMOOR_DEB_PREFIX})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game scores)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLMOOR_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUILLMOOR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME quillmoor)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The one dependency no binary names: the font every text is drawn in (read through fontconfig).
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_GAME_DESCRIPTION "Spider Solitaire with one, two or four suits and a daily challenge
Quillmoor is a Spider Solitaire card game: build King-to-Ace runs of one suit
in ten columns and clear all eight to win, with one, two or four suits.
It has undo of every move, hints, a solver that knows whether a deal can be
won and shows how, a daily challenge calendar with ranking points and medals,
statistics, keyboard play, four-colour suits and large card faces.")

set(CPACK_DEBIAN_SCORES_PACKAGE_NAME quillmoor-scores)
set(CPACK_DEBIAN_SCORES_PACKAGE_SECTION games)
set(CPACK_DEBIAN_SCORES_PACKAGE_SUGGESTS "postgresql, haproxy")
set(CPACK_DEBIAN_SCORES_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/scores/conffiles ${PROJECT_SOURCE_DIR}/packaging/scores/postinst
    ${PROJECT_SOURCE_DIR}/packaging/scores/prerm ${PROJECT_SOURCE_DIR}/packaging/scores/postrm)
set(CPACK_DEBIAN_SCORES_DESCRIPTION "score server of the Quillmoor daily challenge
quillmoor-scores keeps the top-players boards of Quillmoor's daily challenge,
one per day and suit count, and serves them over HTTP. A score is stored only
when the submitted steps replay to a win of the day's deal with that score.
The store is an SQLite file or, for several instances behind a balancer, a
PostgreSQL database. It comes with a sandboxed systemd service and a template
for instances on several ports; neither runs until configured and started.")

include(CPack)
