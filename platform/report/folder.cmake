# Code 128 barcodes through libzint (Debian's libzint-dev ships no pkg-config file) and the
# spreadsheet export through libxlsxwriter.
find_library(ZINT_LIB zint REQUIRED)
find_path(ZINT_INC zint.h REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
set(extra_libs ${ZINT_LIB} PkgConfig::XLSXWRITER)
set(extra_inc ${ZINT_INC})
