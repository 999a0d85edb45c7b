# The Debian package, built by `cpack` in a configured build folder (see
# scripts/package, which also installs, starts and removes it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk-calculator)
set(CPACK_PACKAGE_VERSION 2.0.0)
set(CPACK_PACKAGE_VENDOR "VESK Calculator developers")
set(CPACK_PACKAGE_CONTACT "VESK Calculator developers <noreply@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scientific and standard desktop calculator")
set(CPACK_PACKAGE_DESCRIPTION
  "VESK Calculator 2 has a scientific window with operator precedence, nested
brackets, roots, powers, logarithms, factorial and trigonometry in degrees,
radians or grads, a quadratic-equation view, and a standard window that
calculates strictly from left to right. Every key can also be typed.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (package dpkg-dev) derives the library packages, Qt 6 Widgets
# among them, from the executable; the fonts are loaded at run time, so they
# are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)

# `make package_source` is not used; keep it from packing build folders.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/")

include(CPack)
