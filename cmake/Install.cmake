# What `cmake --install` puts where, and the Debian package made from it (scripts/package.sh).
#   bin/tavrino
#   share/tavrino/       help/, licence.txt, lang/ (language files), samples/ (what a new
#                        data folder starts from: the pick lists and the print stylesheet)
#   share/applications/, share/icons/hicolor/{scalable,16x16...256x256}/apps/,
#   share/metainfo/, share/man/man1/, share/doc/tavrino/ (copyright, changelog.gz)
set(TAVRINO_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/tavrino)
set(TAVRINO_RELEASE_DATE 2026-12-13)
set(TAVRINO_WEB_ADDRESS https://www.example.org/tavrino)
set(TAVRINO_PICK_LISTS medium format genre language quality)

install(DIRECTORY dist/help DESTINATION ${TAVRINO_ASSETS_DIR})
install(DIRECTORY dist/lang DESTINATION ${TAVRINO_ASSETS_DIR})
install(FILES dist/licence.txt DESTINATION ${TAVRINO_ASSETS_DIR})
list(TRANSFORM TAVRINO_PICK_LISTS PREPEND dist/data/ OUTPUT_VARIABLE pick_list_files)
list(TRANSFORM pick_list_files APPEND .txt)
install(FILES ${pick_list_files} DESTINATION ${TAVRINO_ASSETS_DIR}/samples/data)
install(FILES dist/print/styles_tab.css DESTINATION ${TAVRINO_ASSETS_DIR}/samples/print)

install(FILES packaging/${TAVRINO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES src/resources/images/tavrino.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TAVRINO_APP_ID}.svg)
# Menus and docks that take no SVG want pictures of fixed sizes, rendered from the same icon.
find_program(RSVG_CONVERT_EXE rsvg-convert)
if(RSVG_CONVERT_EXE)
    set(icon_pngs)
    foreach(size 16 22 24 32 48 64 128 256)
        set(png ${PROJECT_BINARY_DIR}/icons/${size}/${TAVRINO_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}
            COMMAND ${RSVG_CONVERT_EXE} -w ${size} -h ${size} -o ${png}
                    ${PROJECT_SOURCE_DIR}/src/resources/images/tavrino.svg
            DEPENDS ${PROJECT_SOURCE_DIR}/src/resources/images/tavrino.svg
            VERBATIM)
        list(APPEND icon_pngs ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(tavrino_icons ALL DEPENDS ${icon_pngs})
else()
    message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

configure_file(packaging/${TAVRINO_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${TAVRINO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TAVRINO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page, compressed as Debian keeps them.
set(TAVRINO_ASSETS_DIR_FULL ${CMAKE_INSTALL_FULL_DATADIR}/tavrino)
configure_file(packaging/tavrino.1.in ${PROJECT_BINARY_DIR}/packaging/tavrino.1 @ONLY)
find_program(GZIP_EXE gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/tavrino.1.gz
    COMMAND ${GZIP_EXE} -9 -n -f -k ${PROJECT_BINARY_DIR}/packaging/tavrino.1
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/tavrino.1
    VERBATIM)
add_custom_target(tavrino_man_page ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/tavrino.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/tavrino.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian wants the licence under this name in the package's documentation folder.
install(FILES dist/licence.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrino RENAME copyright)
# Debian wants a changelog beside it, compressed; a native package names it changelog.gz.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${GZIP_EXE} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog
            > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(tavrino_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrino)

# The Debian package: tavrino_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavrino developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of media titles for a home collection or a lending shop")
# Lines of at most 80 characters, as the package description's format asks.
set(CPACK_PACKAGE_DESCRIPTION [=[
Tavrino keeps one record per title (a film, a music album and the like, held
on one or more discs), lends titles to clients, takes them back and reserves
them, keeps a client book, searches and sorts the catalogue, and prints or
exports HTML reports. All data lives in plain Windows-1250 text files in each
user's own data folder. The built-in texts are Czech; an English language file
comes with the program.]=])
set(CPACK_PACKAGE_CONTACT "Tavrino developers <tavrino@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavrino developers <tavrino@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAVRINO_WEB_ADDRESS})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from dpkg-shlibdeps. No library link shows that Qt's translations are
# needed (without them the standard buttons of the Czech windows would be English), nor the
# print system's library, which is loaded at the first print job.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libcups2")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
