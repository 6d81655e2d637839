# libcups has no pkg-config module on Debian: find the library and its header directly.
find_library(CUPS_LIBRARY cups REQUIRED)
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
set(extra_libs ${CUPS_LIBRARY} Qt6::SerialPort Qt6::Network)
set(extra_inc ${CUPS_INCLUDE_DIR})
