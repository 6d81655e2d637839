#pragma once
// The grid model over a table, the same on both engines; included by one test file per engine.

#include <QSignalSpy>

#include "platform/db/modelo_dataset.h"
#include "platform/db/tabla.h"
#include "tests/platform/db/base_prueba.h"
#include "tests/support/probador_modelo.h"

namespace prueba_bd {

class ModeloTest : public BasePrueba {
  protected:
    void SetUp() override {
        BasePrueba::SetUp();
        if (IsSkipped()) return;
        Sql("BEGIN");
        for (int i = 1; i <= 250; ++i) {
            Sql(QString("INSERT INTO %1 (%2, %3) VALUES (%4, 'Color %5')")
                    .arg(Q("Colores"), Q("Tipo"), Q("Nombre"))
                    .arg(i)
                    .arg(i, 3, 10, QChar('0')));
        }
        Sql("COMMIT");
        t_ = std::make_unique<TTabla>(base_);
        t_->SetTableName("Colores.DB");
        t_->FieldByName("Nombre").SetDisplayLabel("Descripción");
        t_->FieldByName("Imagen").SetVisible(false);
        t_->Open();
    }

    // The colour numbers the model shows, top to bottom.
    static QList<int> Tipos(const TModeloDataSet& m) {
        QList<int> r;
        for (int f = 0; f < m.rowCount(); ++f) r << m.data(m.index(f, 0), Qt::EditRole).toInt();
        return r;
    }

    static QList<int> Serie(int desde, int hasta) {
        QList<int> r;
        for (int i = desde; i <= hasta; ++i) r << i;
        return r;
    }

    std::unique_ptr<TTabla> t_;
};

TEST_P(ModeloTest, MuestraLasFilasLeidasYTraeMasAlBajarSinContarLaTabla) {
    TModeloDataSet m(t_.get());
    ASSERT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Descripción");
    // The rows the cursor read; more come as the user scrolls down.
    EXPECT_LT(m.rowCount(), 250);
    EXPECT_EQ(m.FilaActual(), 0);
    EXPECT_FALSE(m.PuedeLeerAntes());
    // The model tester reads every row it can fetch, and checks each change the model reports.
    ProbarModelo(&m);
    while (m.canFetchMore({})) m.fetchMore({});
    EXPECT_EQ(Tipos(m), Serie(1, 250));
    EXPECT_EQ(m.data(m.index(120, 1)).toString(), "Color 121");

    QSignalSpy fila(&m, &TModeloDataSet::FilaActualCambiada);
    ASSERT_TRUE(m.SeleccionarFila(199));
    EXPECT_EQ(t_->FieldByName("Tipo").AsInteger(), 200);
    EXPECT_EQ(fila.count(), 1);
    t_->Next();
    EXPECT_EQ(m.FilaActual(), 200);
    EXPECT_EQ(m.rowCount(), 250) << "a move inside the rows shown reads nothing again";
}

TEST_P(ModeloTest, SigueAlDataSetLejosYLeeLasFilasDeEncimaAlSubir) {
    TModeloDataSet m(t_.get());
    t_->Last();
    // The rows around the last one, not every row from the first.
    EXPECT_EQ(m.FilaActual(), m.rowCount() - 1);
    EXPECT_EQ(Tipos(m).last(), 250);
    EXPECT_LT(m.rowCount(), 250);
    EXPECT_FALSE(m.canFetchMore({}));
    ProbarModelo(&m);
    ASSERT_TRUE(m.PuedeLeerAntes());
    const int antes = m.rowCount();
    const int leidas = m.LeerAntes();
    EXPECT_GT(leidas, 0);
    EXPECT_EQ(m.FilaActual(), antes - 1 + leidas) << "the current row stays the same record";
    while (m.PuedeLeerAntes()) m.LeerAntes();
    EXPECT_EQ(Tipos(m), Serie(1, 250));

    ASSERT_TRUE(t_->Locate("Tipo", {120}));
    EXPECT_EQ(m.data(m.index(m.FilaActual(), 0), Qt::EditRole).toInt(), 120);
    t_->First();
    EXPECT_EQ(m.FilaActual(), 0);
    EXPECT_EQ(Tipos(m).first(), 1);

    // A step past either end of the rows shown adds the rows the cursor read there.
    t_->Last();
    t_->Prior();
    const QList<int> abajo = Tipos(m);
    for (int i = 0; i < m.FilaActual(); ++i) t_->Prior();
    t_->Prior();
    EXPECT_EQ(Tipos(m).mid(Tipos(m).size() - abajo.size()), abajo);
    const QList<int> todas = Tipos(m);
    for (int i = 1; i < todas.size(); ++i) EXPECT_EQ(todas[i], todas[i - 1] + 1) << i;
}

TEST_P(ModeloTest, LaFilaQueSeInsertaYLaQueSeEditaSeVenEnSuSitio) {
    TModeloDataSet m(t_.get());
    ProbarModelo(&m);
    ASSERT_TRUE(m.setData(m.index(5, 1), "Magenta"));
    EXPECT_EQ(t_->State(), dsEdit);
    EXPECT_EQ(m.data(m.index(5, 1)).toString(), "Magenta");
    t_->Post();
    EXPECT_EQ(m.data(m.index(m.FilaActual(), 1)).toString(), "Magenta");
    EXPECT_EQ(m.data(m.index(m.FilaActual(), 0), Qt::EditRole).toInt(), 6);
    EXPECT_FALSE(m.setData(m.index(m.FilaActual() + 1, 0), "40000"));
    EXPECT_TRUE(msg_->Dijo("fuera del intervalo del campo Tipo"));
    t_->Cancel();

    const int filas = m.rowCount();
    ASSERT_TRUE(t_->Locate("Tipo", {10}));
    const int diez = m.FilaActual();
    t_->Insert();
    EXPECT_EQ(m.rowCount(), filas + 1);
    EXPECT_EQ(m.FilaActual(), diez) << "the new row shows where the cursor stood";
    EXPECT_EQ(m.data(m.index(diez + 1, 0), Qt::EditRole).toInt(), 10);
    t_->Cancel();
    EXPECT_EQ(m.rowCount(), filas);
    EXPECT_EQ(m.data(m.index(diez, 0), Qt::EditRole).toInt(), 10);

    // From the last row: while the views hear of the new row, the row above it still shows its
    // own values.
    t_->Last();
    t_->Append();
    EXPECT_EQ(m.FilaActual(), m.rowCount() - 1);
    t_->FieldByName("Tipo").SetAsInteger(300);
    t_->FieldByName("Nombre").SetAsString("Nuevo");
    EXPECT_EQ(m.data(m.index(m.rowCount() - 1, 1)).toString(), "Nuevo");
    t_->Post();
    EXPECT_EQ(m.data(m.index(m.FilaActual(), 1)).toString(), "Nuevo");
    EXPECT_EQ(m.data(m.index(m.FilaActual(), 0), Qt::EditRole).toInt(), 300);
    t_->Close();
    EXPECT_EQ(m.rowCount(), 0);
}

TEST_P(ModeloTest, UnErrorDeLecturaNoSaleDelModeloHaciaLaVista) {
    // The table goes behind the dataset's back, as when the server is lost.
    Sql("DROP TABLE " + Q("Colores"));
    TModeloDataSet m(t_.get());
    EXPECT_NO_THROW(m.rowCount());
    EXPECT_NO_THROW(m.data(m.index(0, 1)));
    EXPECT_NO_THROW(while (m.canFetchMore({})) m.fetchMore({}));
    // The next command on the dataset is the one that tells.
    EXPECT_THROW(t_->Last(), EErrorBD);
    EXPECT_NO_THROW(m.data(m.index(0, 1)));
}

TEST_P(ModeloTest, UnDataSetLiberadoAntesDejaElModeloVacioSinLeerlo) {
    TModeloDataSet m(t_.get());
    ProbarModelo(&m);
    ASSERT_GT(m.rowCount(), 4);
    ASSERT_TRUE(m.SeleccionarFila(3));
    QSignalSpy reinicio(&m, &QAbstractItemModel::modelReset);
    t_.reset();
    EXPECT_EQ(reinicio.count(), 1) << "the views are told at once";
    EXPECT_EQ(m.DataSet(), nullptr);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
    EXPECT_EQ(m.FilaActual(), -1);
    EXPECT_EQ(m.CampoDeColumna(0), nullptr);
    EXPECT_FALSE(m.data(m.index(3, 1)).isValid());
    EXPECT_FALSE(m.headerData(1, Qt::Horizontal).isValid());
    EXPECT_FALSE(m.SeleccionarFila(4));
    EXPECT_FALSE(m.canFetchMore({}));
    EXPECT_FALSE(m.PuedeLeerAntes());
}

}  // namespace prueba_bd
