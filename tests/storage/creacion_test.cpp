#include "tests/storage/casos_creacion.h"

INSTANTIATE_TEST_SUITE_P(SQLite, CreacionTablas, ::testing::Values(Motor::SQLite));
