#pragma once
// Small steps of the window tests: pressing a dialog's button as a user does, pausing after
// typing, and the main window with the lists a menu command opens.

#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/gui/catalogo_ventanas.h"
#include "app/shell/gui/main.h"
#include "masterdata/gui/registro_maestros.h"
#include "masterdata/gui/registro_usuarios.h"
#include "tests/masterdata/gui/dialogo_modal.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/servicios_main_vacios.h"

inline void Pulsar(QDialog* d, const char* boton) {
    auto* b = d->findChild<QPushButton*>(boton);
    ASSERT_NE(b, nullptr) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The user stops typing: the searches that wait for his pause have run.
inline void EsperarPausa(QWidget* ventana) {
    for (QTimer* t : ventana->findChildren<QTimer*>("PausaTecleo"))
        EXPECT_TRUE(QTest::qWaitFor([t] { return !t->isActive(); }));
}

// The real main window over the data module, with the master-data lists, the users list and
// the settings registered as the program registers them.
class VentanaPrincipalPrueba : public EntornoDatos {
  protected:
    void SetUp() override {
        EntornoDatos::SetUp();
        RegistrarMaestrosDelModulo(catalogo_);
        RegistrarUsuariosYParametros(catalogo_);
        main_ = std::make_unique<TMain>(servicios_, catalogo_);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    }
    void TearDown() override {
        EXPECT_EQ(pendientes_, 0) << "a dialog the test waited for never opened";
        delete guias_;
        main_.reset();
        EntornoDatos::TearDown();
    }

    // `f` runs on the modal dialog the next command opens (see AlAbrirDialogo); the test fails
    // when that dialog never opens.
    void AlAbrir(std::function<void(QDialog*)> f) {
        ++pendientes_;
        AlAbrirDialogo(guias_, [this, f](QDialog* d) {
            --pendientes_;
            f(d);
        });
    }

    // Runs the menu command of that tag and gives the list window it opened, or nullptr.
    template <typename Lista>
    Lista* AbrirLista(int tag, const char* clase) {
        main_->Ver(tag);
        for (QMdiSubWindow* s : main_->findChild<QMdiArea*>()->subWindowList()) {
            if (s->objectName() == QLatin1String(clase)) return qobject_cast<Lista*>(s->widget());
        }
        return nullptr;
    }

    TCatalogoVentanas catalogo_;
    ServiciosMainVacios servicios_;
    std::unique_ptr<TMain> main_;
    QObject* guias_ = new QObject;
    int pendientes_ = 0;
};
