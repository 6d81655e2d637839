# The interface dictionaries: resources/translations/*.ts compiled by lrelease at build time
# and embedded in the library as ":/traducciones/<name>.qm" (Traduccion loads them).
file(GLOB _ts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/translations/*.ts)
set(_dir ${CMAKE_BINARY_DIR}/traducciones)
file(MAKE_DIRECTORY ${_dir})
set(_qrc "<RCC>\n  <qresource prefix=\"/traducciones\">\n")
foreach(_t ${_ts})
    get_filename_component(_n ${_t} NAME_WE)
    add_custom_command(OUTPUT ${_dir}/${_n}.qm
        COMMAND Qt6::lrelease -silent ${_t} -qm ${_dir}/${_n}.qm
        DEPENDS ${_t} Qt6::lrelease
        VERBATIM)
    string(APPEND _qrc "    <file>${_n}.qm</file>\n")
endforeach()
string(APPEND _qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${_dir}/traducciones.qrc CONTENT "${_qrc}")
qt6_add_resources(_rcc ${_dir}/traducciones.qrc)
list(APPEND fuentes ${_rcc})

# Secret codes are kept as libsodium password hashes.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
list(APPEND extra_libs PkgConfig::SODIUM)
