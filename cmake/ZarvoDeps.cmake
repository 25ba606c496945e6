# Outside libraries, all from Debian packages (scripts/setup installs them).
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Test)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)

# The Firebird client ships neither pkg-config nor CMake files.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES
  IMPORTED_LOCATION "${FIREBIRD_CLIENT_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${FIREBIRD_INCLUDE_DIR}")

if(ZARVO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZARVO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
