# The Debian package: `cmake --build build/dev --target package` makes kerbsentinel_VERSION_ARCH.deb
# in the build folder from what `cmake --install` puts in place (the program, its launcher entry,
# icons and software-centre description, and the files below). The translations, symbols and logo
# are built into the program, so the installed app needs no data folder of its own.
#
# Its dependencies are named from the libraries the program links (dpkg-shlibdeps, from dpkg-dev);
# what it loads only at run time is recommended below. The `package` test builds the package,
# unpacks it into a scratch root, runs the program from there and lets lintian judge it.

set(KS_PACKAGE_CONTACT "Kerbsentinel developers <developers@kerbsentinel.org>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

# What Debian asks of every package besides the program: its copyright, its changelog and a
# manual page, the last two compressed the way dpkg wants them (no name or time stamp inside).
set(package_docs ${CMAKE_CURRENT_BINARY_DIR}/package)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${package_docs}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kerbsentinel.1 ${package_docs}/kerbsentinel.1 @ONLY)
foreach(doc changelog kerbsentinel.1)
    add_custom_command(
        OUTPUT ${package_docs}/${doc}.gz
        COMMAND gzip -9n --force --keep ${package_docs}/${doc}
        DEPENDS ${package_docs}/${doc}
        COMMENT "Compressing the package's ${doc}")
endforeach()
add_custom_target(ks_package_docs ALL
                  DEPENDS ${package_docs}/changelog.gz ${package_docs}/kerbsentinel.1.gz)
include(GNUInstallDirs)
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kerbsentinel)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${package_docs}/changelog.gz
        DESTINATION ${package_doc_dir})
install(FILES ${package_docs}/kerbsentinel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kerbsentinel)
set(CPACK_PACKAGE_VENDOR "Kerbsentinel developers")
set(CPACK_PACKAGE_CONTACT "${KS_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "look after the Bluetooth gateways in e-bikes and e-scooters")
# The long description as the control file shows it: lines of at most 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Kerbsentinel finds the small Bluetooth Low Energy gateways built into e-bikes"
    "and e-scooters, logs in with each gateway's numeric key, switches the host"
    "vehicle's charging port, keeps the gateway's weekly charging schedule and clock"
    "in step, and shares a gateway with another phone by a QR code. It is shaped"
    "for a phone's screen and touch, and runs on desktops too."
    ""
    "It comes with simulated gateways, so it can be tried without any hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: Qt's Wayland plugin for Linux phones, the interface's font, the
# Bluetooth daemon and a keyring that keeps the gateways' keys.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, fonts-inter, bluez, gnome-keyring | libkf5wallet-bin")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The build keeps its debug information; the package does not.
set(CPACK_STRIP_FILES ON)
# Folders as Debian wants them whatever the umask of whoever makes the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
