#include <gtest/gtest.h>

#include "platform/rawprint/canal_serie.h"

// A real serial pair carries a whole ticket in the ticket printer's tests.

TEST(CanalSerie, UnPuertoQueNoExisteLoDice) {
    CanalSerie c("/dev/veltlav-no-existe");
    EXPECT_FALSE(c.Abrir("Ticket"));
    EXPECT_TRUE(c.Error().startsWith("No se puede abrir el puerto /dev/veltlav-no-existe: "))
        << c.Error().toStdString();
    EXPECT_FALSE(c.Escribir("x", 1));
    EXPECT_TRUE(c.Cerrar());
}
