# The Debian package, `cmake --build <build> --target package`: where `cmake --install`
# puts each file, and the control fields for CPack's DEB generator.

set(VOXTAL_PACKAGE_MAINTAINER "Voxtally maintainers <maintainers@voxtally.org>" CACHE STRING
    "The package's Maintainer field, and the contact in its copyright file")
set(VOXTAL_HOMEPAGE_URL "https://voxtally.org" CACHE STRING
    "The project's web site, where its screenshots are published under screenshots/")
set(VOXTAL_PACKAGE_RELEASE 1 CACHE STRING "The Debian revision of the package")

set(VOX_PACKAGING_SOURCE ${PROJECT_SOURCE_DIR}/packaging)
set(VOX_PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)
set(VOX_DEB_VERSION ${PROJECT_VERSION}-${VOXTAL_PACKAGE_RELEASE})

# The AppStream releases and the Debian changelog are kept by hand; both must begin with
# this version, or the package would contradict itself.
file(READ ${VOX_PACKAGING_SOURCE}/changelog VOX_CHANGELOG)
if(NOT VOX_CHANGELOG MATCHES "^voxtally \\(([^)]+)\\)")
    message(FATAL_ERROR "packaging/changelog: the first line names no version")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VOX_DEB_VERSION)
    message(FATAL_ERROR "packaging/changelog begins with ${CMAKE_MATCH_1}, the package is "
                        "${VOX_DEB_VERSION}: add an entry for it")
endif()
set(VOX_METAINFO_IN ${VOX_PACKAGING_SOURCE}/${VOXTAL_APP_ID}.metainfo.xml.in)
file(READ ${VOX_METAINFO_IN} VOX_METAINFO)
if(NOT VOX_METAINFO MATCHES "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")
    message(FATAL_ERROR "${VOX_METAINFO_IN}: no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${VOX_METAINFO_IN}: the first release is ${CMAKE_MATCH_1}, the "
                        "project ${PROJECT_VERSION}: add a release for it")
endif()
set(VOX_RELEASE_DATE ${CMAKE_MATCH_2})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${VOX_PACKAGING_SOURCE}/changelog ${VOX_METAINFO_IN})

configure_file(${VOX_METAINFO_IN} ${VOX_PACKAGING_BUILD}/${VOXTAL_APP_ID}.metainfo.xml @ONLY)
configure_file(${VOX_PACKAGING_SOURCE}/copyright ${VOX_PACKAGING_BUILD}/copyright @ONLY)
configure_file(${VOX_PACKAGING_SOURCE}/changelog ${VOX_PACKAGING_BUILD}/changelog.Debian @ONLY)
configure_file(${VOX_PACKAGING_SOURCE}/voxtally.1.in ${VOX_PACKAGING_BUILD}/voxtally.1 @ONLY)

# Compressed as Debian's tools would: the most, and without a name or time in the header,
# so that the same sources give the same package.
find_program(VOX_GZIP gzip REQUIRED)
set(VOX_COMPRESSED)
foreach(file changelog.Debian voxtally.1)
    add_custom_command(
        OUTPUT ${VOX_PACKAGING_BUILD}/${file}.gz
        COMMAND ${VOX_GZIP} -9nkf ${VOX_PACKAGING_BUILD}/${file}
        DEPENDS ${VOX_PACKAGING_BUILD}/${file}
        COMMENT "Packaging: ${file}.gz"
        VERBATIM)
    list(APPEND VOX_COMPRESSED ${VOX_PACKAGING_BUILD}/${file}.gz)
endforeach()

# The icon theme's sizes, drawn from the program icon; the 32-pixel one is the icon itself.
set(VOX_ICON_SIZES 16 24 32 48 64 128 256)
set(VOX_ICON_XPM ${PROJECT_SOURCE_DIR}/resources/voxtal.xpm)
set(VOX_ICONS)
foreach(size ${VOX_ICON_SIZES})
    set(icon ${VOX_PACKAGING_BUILD}/icons/${size}x${size}/${VOXTAL_APP_ID}.png)
    add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VOX_PACKAGING_BUILD}/icons/${size}x${size}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:voxmakeicon> ${VOX_ICON_XPM} ${icon} ${size}
        DEPENDS voxmakeicon ${VOX_ICON_XPM}
        COMMENT "Packaging: ${size}x${size} icon"
        VERBATIM)
    list(APPEND VOX_ICONS ${icon})
endforeach()
set(VOX_ICON_SVG ${VOX_PACKAGING_BUILD}/icons/scalable/${VOXTAL_APP_ID}.svg)
add_custom_command(
    OUTPUT ${VOX_ICON_SVG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VOX_PACKAGING_BUILD}/icons/scalable
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:voxmakeicon> ${VOX_ICON_XPM} ${VOX_ICON_SVG}
    DEPENDS voxmakeicon ${VOX_ICON_XPM}
    COMMENT "Packaging: scalable icon"
    VERBATIM)
add_custom_target(voxpackaging ALL DEPENDS ${VOX_COMPRESSED} ${VOX_ICONS} ${VOX_ICON_SVG})

# Where everything goes. The installer keeps its distribution folder as in the build, in
# the package's private directory, so that it still installs a private copy; its read-me,
# help and icon there are links to the ones installed for everybody.
# Programs of the package's own, not libraries: not the multiarch library directory.
set(VOX_PRIVATE_DIR lib/voxtally)
set(VOX_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/voxtally)
set(VOX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/voxtally)
set(VOX_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS voxtally RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# From the distribution folder, under their names there: the installer, and the private
# copy's program file, which the installer copies and marks executable.
install(PROGRAMS ${CMAKE_BINARY_DIR}/dist/install DESTINATION ${VOX_PRIVATE_DIR})
install(FILES ${CMAKE_BINARY_DIR}/dist/VOXTAL.ex_ DESTINATION ${VOX_PRIVATE_DIR})
# Stripped as Debian's own tools strip (dh_strip), the compiler's notes included.
foreach(program ${CMAKE_INSTALL_BINDIR}/voxtally ${VOX_PRIVATE_DIR}/install
        ${VOX_PRIVATE_DIR}/VOXTAL.ex_)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                --remove-section=.note --strip-unneeded
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/VOXTAL.txt ${PROJECT_SOURCE_DIR}/resources/VOXTAL.hlp
        DESTINATION ${VOX_SHARE_DIR})
set(VOX_LINKS ${VOX_PACKAGING_BUILD}/links)
file(MAKE_DIRECTORY ${VOX_LINKS})
file(RELATIVE_PATH VOX_SHARE_FROM_PRIVATE /${VOX_PRIVATE_DIR} /${VOX_SHARE_DIR})
file(RELATIVE_PATH VOX_ICON_FROM_PRIVATE /${VOX_PRIVATE_DIR}
     /${VOX_ICON_DIR}/32x32/apps/${VOXTAL_APP_ID}.png)
file(CREATE_LINK ${VOX_SHARE_FROM_PRIVATE}/VOXTAL.txt ${VOX_LINKS}/VOXTAL.txt SYMBOLIC)
file(CREATE_LINK ${VOX_SHARE_FROM_PRIVATE}/VOXTAL.hlp ${VOX_LINKS}/VOXTAL.hlp SYMBOLIC)
file(CREATE_LINK ${VOX_ICON_FROM_PRIVATE} ${VOX_LINKS}/VOXTAL.png SYMBOLIC)
install(FILES ${VOX_LINKS}/VOXTAL.txt ${VOX_LINKS}/VOXTAL.hlp ${VOX_LINKS}/VOXTAL.png
        DESTINATION ${VOX_PRIVATE_DIR})

install(FILES ${VOX_PACKAGING_SOURCE}/${VOXTAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VOX_PACKAGING_BUILD}/${VOXTAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VOX_ICON_SIZES})
    install(FILES ${VOX_PACKAGING_BUILD}/icons/${size}x${size}/${VOXTAL_APP_ID}.png
            DESTINATION ${VOX_ICON_DIR}/${size}x${size}/apps)
endforeach()
install(FILES ${VOX_ICON_SVG} DESTINATION ${VOX_ICON_DIR}/scalable/apps)
install(FILES ${VOX_PACKAGING_BUILD}/voxtally.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VOX_PACKAGING_BUILD}/copyright ${VOX_PACKAGING_BUILD}/changelog.Debian.gz
        DESTINATION ${VOX_DOC_DIR})
install(FILES ${VOX_PACKAGING_SOURCE}/lintian/voxtally
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# The package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voxtally)
set(CPACK_PACKAGE_VENDOR "Voxtally developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VOXTAL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "telephone dialer with a phone list and a call log")
set(CPACK_PACKAGE_DESCRIPTION [=[
Voxtally keeps a phone list, dials the entry you pick on a Hayes-compatible
modem on a serial or USB port, and times the call once you have lifted the
handset. Every call goes into a call log, which shows the count and total time
of the calls, can be edited and printed, and exported as CSV for a spreadsheet,
with totals by person and by month.

The phone list is typed in, imported from vCard files or rebuilt from a
Windows Cardfile; numbers are read as people write them in every country's
numbering plan, and tel: links opened in other programs are dialed. The
phone list, call log and settings files are those of the 16-bit Windows
program of the same behaviour, byte for byte.]=])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VOXTAL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VOXTAL_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VOXTAL_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
