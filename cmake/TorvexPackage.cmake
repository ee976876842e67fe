# Installing torvex (cmake --install) and its Debian packages (cpack -G DEB):
# bin/torvex, the man page torvex.1, the bash completion, and in the
# package's documentation folder the README (with its pictures), the
# copyright and the changelog.
#
# Two packages, which replace each other: torvex, with the menu's window,
# and torvex-nox, the commands alone for render hosts and servers (no SDL,
# no X11).  A build with the window makes both (its nox/torvex is the
# torvex of a build without it); a TORVEX_WINDOW=OFF build makes
# torvex-nox alone.  A plain cmake --install installs the build's own
# torvex: the windowed one where the build has it.
include(GNUInstallDirs)

set(TORVEX_MAINTAINER "TORVEX maintainers <maintainers@torvex.example>" CACHE STRING
  "The maintainer the Debian packages name")

set(torvex_docs ${PROJECT_BINARY_DIR}/docs)

# The files of one package: its torvex and what goes beside it.
function(torvex_install_package component package program)
  set(only_on_request "")
  if(TORVEX_WINDOW AND component STREQUAL "nox")
    set(only_on_request EXCLUDE_FROM_ALL)  # bin/torvex is the windowed one's
  endif()
  set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT ${component} ${only_on_request})
  # A stripped torvex also loses the compilers' notes of who built it, as
  # Debian's own packages do (dh_strip).
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/torvex\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component} ${only_on_request})
  install(FILES ${torvex_docs}/torvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT ${component} ${only_on_request})
  install(FILES ${torvex_docs}/torvex.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME torvex
    COMPONENT ${component} ${only_on_request})
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
    ${torvex_docs}/changelog.gz
    DESTINATION ${docdir} COMPONENT ${component} ${only_on_request})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${docdir}/docs
    COMPONENT ${component} ${only_on_request} FILES_MATCHING PATTERN "*.png")
endfunction()

if(TORVEX_WINDOW)
  torvex_install_package(window torvex torvex)
  torvex_install_package(nox torvex-nox torvex_nox)
  set(CPACK_COMPONENTS_ALL window nox)
else()
  torvex_install_package(nox torvex-nox torvex)
  set(CPACK_COMPONENTS_ALL nox)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TORVEX_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # torvex_1.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SOURCE torvex)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# torvex render runs povray and ffmpeg; --hosts runs parallel, which logs
# in with ssh and sends the files with rsync.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "povray, ffmpeg")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "parallel, openssh-client, rsync")

set(about_torvex [=[
TORVEX designs one kind of animated object, a spiral of nested regular
polygons, and writes it as animation scene files for two ray tracers:
POV-Ray (its version 2 scene language) and Vivid, a setup file and one
scene file per frame.

The same program writes the scene files without a window (torvex make),
renders them with POV-Ray on every core, or on other machines through GNU
parallel, into a looping GIF or an MP4 made by ffmpeg (torvex render), and
lists its 126 color names (torvex colors).]=])

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME torvex)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
  "spirals of nested polygons as POV-Ray and Vivid scenes\n${about_torvex}

Its full-screen, mouse-and-keyboard menu sets the spiral's sides, levels,
layers, frames, radii, colors and rotation, previews it and writes it.")
set(CPACK_DEBIAN_WINDOW_PACKAGE_CONFLICTS torvex-nox)
set(CPACK_DEBIAN_WINDOW_PACKAGE_REPLACES torvex-nox)

set(CPACK_DEBIAN_NOX_PACKAGE_NAME torvex-nox)
set(CPACK_DEBIAN_NOX_DESCRIPTION
  "spirals of nested polygons as POV-Ray and Vivid scenes, without a window\n${about_torvex}

This is torvex without the menu's window, for render hosts and servers: it
needs neither SDL nor X11.")
set(CPACK_DEBIAN_NOX_PACKAGE_CONFLICTS torvex)
set(CPACK_DEBIAN_NOX_PACKAGE_REPLACES torvex)

include(CPack)
