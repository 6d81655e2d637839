#include "tests/backoffice/casos_editor_sql.h"

INSTANTIATE_TEST_SUITE_P(, EditorSqlTest, ::testing::Values(Motor::SQLite), NombreMotorDatos);

TEST(ClasificarSentenciaTest, ElPrimerCaracterTrasLosBlancosDecide) {
    const struct {
        const char* texto;
        std::optional<ClaseSentencia> clase;
    } casos[] = {
        {"select * from Colores", ClaseSentencia::Consulta},
        {"SELECT 1", ClaseSentencia::Consulta},
        {"  select 1", ClaseSentencia::Consulta},
        {"\n\tSelect 1", ClaseSentencia::Consulta},
        {"update Colores set Nombre = 'X'", ClaseSentencia::Orden},
        {" delete from Colores", ClaseSentencia::Orden},
        {"with a as (select 1) select * from a", ClaseSentencia::Orden},
        {"", std::nullopt},
        {" \n ", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(ClasificarSentencia(c.texto), c.clase) << c.texto;
}
