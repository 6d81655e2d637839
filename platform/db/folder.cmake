pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
set(extra_libs Qt6::Sql PkgConfig::SQLITE3)
