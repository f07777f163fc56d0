# The Debian package (`make package`: CPack's DEB generator). It holds what `make install` puts
# under /usr; its dependencies come from the shared libraries the program links (dpkg-shlibdeps),
# plus what the program opens by name at run time: OpenGL (SDL loads it), the fonts its texts use
# and, recommended, the opener of links and mail forms.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tinselhop")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Snowdrop Studio")
set(CPACK_PACKAGE_CONTACT "Snowdrop Studio <hello@snowdropstudio.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sing-along Christmas play app for toddlers")
set(CPACK_PACKAGE_DESCRIPTION
    "Four Christmas songs play with their words while the child plays along:\n\
dressing a snowman, playing in a band, decorating a tree and building a gift\n\
that Santa's sleigh drops down a chimney. Big shapes, bright colours and no\n\
reading needed; a Parents button that has to be held guards the parents area.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "education": Debian keeps "games" for programs in /usr/games, and this one lives in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://snowdropstudio.com/tinselhop")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri, fonts-comic-neue, fonts-dejavu-core, fonts-sil-andika")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# Files and folders owned by root, as Debian's policy wants, however the build was made.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
