// The SQL editor as the back office meets it: the statement typed, "&Ejecutar" clicked, the rows
// read from the grid, the file exported through the save dialog and handed to the desktop, and
// what the user was told read from the scripted boxes.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include "app/claves_ventanas.h"
#include "app/estado.h"
#include "app/gui/catalogo_ventanas.h"
#include "app/informes_datos.h"
#include "backoffice/gui/form_sql.h"
#include "backoffice/gui/registro_editor_sql.h"
#include "platform/paths/rutas.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/gui/dialogo_modal.h"
#include "tests/support/mensajero_guion.h"
#include "tests/support/salida_grabada.h"

// Records the files the desktop was asked to open.
class Escritorio : public QObject {
    Q_OBJECT
  public:
    // Openings are kept in call order with repeats, so comparing the whole list also proves how
    // many times a file was opened.
    QList<QUrl> abiertas;
  public slots:
    // This must stay a slot taking one QUrl: the handler is found by the name "Abrir" at run time,
    // so renaming it would still compile.
    void Abrir(const QUrl& u) { abiertas << u; }
};

// Each test gets two colours, a recorded report output and an exposed editor window. Tests act
// through the window's named widgets and check the result in the grid, the boxes or the database.
class FormSqlTest : public EntornoDatos {
  protected:
    void SetUp() override {
        EntornoDatos::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // window would be built on a half-prepared environment.
        if (HasFatalFailure()) return;
        InstalarSalidaInformes(&salida_, {});
        // The handler is process-wide: from here file URLs opened through QDesktopServices reach
        // escritorio_ instead of the real desktop.
        QDesktopServices::setUrlHandler("file", &escritorio_, "Abrir");
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (1, 'ROJO')");
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (2, 'AZUL')");
        ventana_ = std::make_unique<TFormSql>();
        ventana_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana_.get()));
    }
    void TearDown() override {
        // The window goes first, while the output and the data it was opened over are still in
        // place.
        ventana_.reset();
        QDesktopServices::unsetUrlHandler("file");
        InstalarSalidaInformes(nullptr, {});
        EntornoDatos::TearDown();
    }

    // A missing widget records a failure with its name, but null is still returned to the caller.
    template <typename T>
    T* Hijo(const char* nombre) {
        T* h = ventana_->findChild<T*>(nombre);
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }
    void Ejecutar(const QString& sql) {
        // Old boxes are dropped so that counts and texts belong to this run alone. Tests script
        // their yes or no before calling, so that answer has to survive this line.
        msg_->Limpiar();
        Hijo<QPlainTextEdit>("Memo")->setPlainText(sql);
        QTest::mouseClick(Hijo<QPushButton>("bEjecutar"), Qt::LeftButton);
    }
    // Reads the display text of the table's model, one string per row with cells joined by '|'. No
    // rows gives an empty list, whatever the columns, and the table must have a model even when
    // there is no result.
    QStringList Rejilla() {
        const QAbstractItemModel* m = Hijo<QTableView>("Rejilla")->model();
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList v;
            for (int c = 0; c < m->columnCount(); ++c) v << m->index(r, c).data().toString();
            l << v.join('|');
        }
        return l;
    }
    // Not the opposite of Inactivos: with just one of the two buttons enabled both return false,
    // so tests assert the state they want instead of negating the other.
    bool Activos() {
        return Hijo<QPushButton>("bExportar")->isEnabled() &&
               Hijo<QPushButton>("bImprimir")->isEnabled();
    }
    bool Inactivos() {
        return !Hijo<QPushButton>("bExportar")->isEnabled() &&
               !Hijo<QPushButton>("bImprimir")->isEnabled();
    }

    Escritorio escritorio_;
    SalidaGrabada salida_;
    std::unique_ptr<TFormSql> ventana_;
};

TEST_F(FormSqlTest, SeAbreEnElTextoConExportarEImprimirApagados) {
    EXPECT_EQ(ventana_->windowTitle(), "Editor de Sql");
    EXPECT_EQ(Hijo<QTabWidget>("Paginas")->currentIndex(), 0);
    EXPECT_TRUE(Hijo<QPlainTextEdit>("Memo")->hasFocus());
    EXPECT_TRUE(Inactivos());
    EXPECT_EQ(Hijo<QLineEdit>("eFichero")->text(), Rutas::FicheroSql());
    // Enter starts a new line in the statement.
    QTest::keyClicks(Hijo<QPlainTextEdit>("Memo"), "select 1");
    QTest::keyClick(Hijo<QPlainTextEdit>("Memo"), Qt::Key_Return);
    QTest::keyClicks(Hijo<QPlainTextEdit>("Memo"), "from Colores");
    EXPECT_EQ(Hijo<QPlainTextEdit>("Memo")->toPlainText(), "select 1\nfrom Colores");
}

TEST_F(FormSqlTest, UnaConsultaConBlancosDelanteMuestraSusFilas) {
    Ejecutar("  select Tipo, Nombre from Colores order by Tipo");
    EXPECT_EQ(msg_->Textos(), QStringList({" Sentencia sql terminada "}));
    EXPECT_EQ(Rejilla(), QStringList({"1|ROJO", "2|AZUL"}));
    EXPECT_TRUE(Activos());

    Ejecutar("select * from Colores where Tipo = 99");
    EXPECT_EQ(msg_->Textos(), QStringList({" Sentencia sql terminada "}));
    EXPECT_TRUE(Rejilla().isEmpty());
    // A query without rows still ends normally, yet leaves nothing to export or print.
    EXPECT_TRUE(Inactivos());

    // Numbers and dates show as the program shows them.
    Sql("INSERT INTO Caja (Fecha, Concepto, Cobros) VALUES ('2024-12-28', 'a', 1234.5)");
    Ejecutar("select Fecha, Concepto, Cobros from Caja");
    // The day comes first, and 1234.5 becomes 1234,5 with a decimal comma and no thousands
    // separator.
    EXPECT_EQ(Rejilla(), QStringList({"28/12/2024|a|1234,5"}));

    // Nothing typed: nothing runs, nothing is said.
    Ejecutar("   ");
    EXPECT_EQ(msg_->Cuantos(), 0);
}

TEST_F(FormSqlTest, UnCambioPreguntaLoHaceYBorraElResultadoAnterior) {
    // The table is opened before the change so that the last check reads one that was already
    // open.
    Datos->tbColor->Open();
    Ejecutar("select * from Colores");
    // A result must be showing first, or the empty grid checked below would prove nothing.
    ASSERT_TRUE(Activos());

    msg_->ResponderNo();
    Ejecutar("update Colores set Nombre = 'VERDE' where Tipo = 1");
    // The one box is the question; after a No there is no closing message.
    EXPECT_EQ(msg_->Cuantos(), 1);
    EXPECT_EQ(Valor("SELECT Nombre FROM Colores WHERE Tipo = 1").toString(), "ROJO");
    // Even a refused change clears the previous result.
    EXPECT_TRUE(Rejilla().isEmpty());
    EXPECT_TRUE(Inactivos());

    msg_->ResponderSi();
    Ejecutar("update Colores set Nombre = 'VERDE' where Tipo = 1");
    EXPECT_EQ(msg_->UltimoTexto(), " Sentencia sql terminada ");
    EXPECT_EQ(Valor("SELECT Nombre FROM Colores WHERE Tipo = 1").toString(), "VERDE");
    // The program's open table shows the change.
    Datos->tbColor->First();
    EXPECT_EQ(Datos->tbColor->FieldByName("Nombre").AsString(), "VERDE");
}

TEST_F(FormSqlTest, UnErrorSeDiceConSuCausaYNoDejaResultado) {
    Ejecutar("select * from Colores");
    Ejecutar("select * from NoExiste");
    ASSERT_EQ(msg_->Cuantos(), 1);
    // Just the prefix is compared, since the cause after it varies with the error.
    EXPECT_TRUE(msg_->UltimoTexto().startsWith("ERROR. \r Causa del Error : "))
        << msg_->UltimoTexto().toStdString();
    EXPECT_TRUE(Rejilla().isEmpty());
    EXPECT_TRUE(Inactivos());

    msg_->ResponderSi();
    Ejecutar("attach database 'otra.sqlite' as otra");
    // The refusal is told in Spanish, not in the engine's words.
    EXPECT_EQ(msg_->UltimoTexto(),
              "ERROR. \r Causa del Error : El editor SQL no permite ejecutar esta sentencia");
}

TEST_F(FormSqlTest, EnUnaEmpresaDeConsultaUnCambioSeRechaza) {
    // Estado is shared by the whole program, so the company is put back right after the run,
    // before any check.
    const int empresa = Estado.EmpresaActual;
    Estado.EmpresaActual = 1000;
    // With Yes scripted, an unconfirmed question cannot be what keeps the rows.
    msg_->ResponderSi();
    Ejecutar("delete from Colores");
    Estado.EmpresaActual = empresa;
    EXPECT_EQ(msg_->UltimoTexto(),
              "ERROR. \r Causa del Error : El editor SQL no permite ejecutar esta sentencia");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Colores").toInt(), 2);
}

TEST_F(FormSqlTest, ExportarEscribeElFicheroElegidoYLoAbreEnElEscritorio) {
    Ejecutar("select Tipo, Nombre from Colores order by Tipo");
    const QString ruta = Rutas::RaizDatos() + "/colores.txt";
    // Registered before the click because the dialog is modal: the click returns only after this
    // function has accepted it.
    AlAbrirseDialogo(
        [ruta](QWidget* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            f->selectFile(ruta);
            // QFileDialog declares accept as protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(f, "accept");
        },
        "dlgExportar");
    QTest::mouseClick(Hijo<QPushButton>("bExportar"), Qt::LeftButton);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One header line, then one line per row, with tabs between cells and a newline after each
    // line, the last included.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "Tipo\tNombre\n1\tROJO\n2\tAZUL\n");
    EXPECT_EQ(escritorio_.abiertas, QList<QUrl>({QUrl::fromLocalFile(ruta)}));
    EXPECT_EQ(Hijo<QLineEdit>("eFichero")->text(), ruta);
}

TEST_F(FormSqlTest, ImprimirMuestraLaTablaEnLaVistaPrevia) {
    Ejecutar("select Tipo, Nombre from Colores order by Tipo");
    QTest::mouseClick(Hijo<QPushButton>("bImprimir"), Qt::LeftButton);
    EXPECT_EQ(salida_.llamadas, QStringList({"previsualizar Listados-HP"}));
}

#include "form_sql_test.moc"
