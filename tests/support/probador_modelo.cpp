#include "tests/support/probador_modelo.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>

namespace {

QtMessageHandler anterior = nullptr;

void Mensaje(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (contexto.category && qstrcmp(contexto.category, "qt.modeltest") == 0 &&
        tipo != QtDebugMsg && tipo != QtInfoMsg) {
        ADD_FAILURE() << "model tester: " << texto.toStdString();
        return;
    }
    anterior(tipo, contexto, texto);
}

// The tester goes with the model. Its warnings are what the handler above turns into failures.
void Probar(QAbstractItemModel* modelo, QObject* dueno) {
    static const bool instalado = (anterior = qInstallMessageHandler(Mensaje), true);
    Q_UNUSED(instalado);
    new QAbstractItemModelTester(modelo, QAbstractItemModelTester::FailureReportingMode::Warning,
                                 dueno);
}

// The model as it is, every change it reports passed on, with nothing more to fetch.
class SinLeer : public QIdentityProxyModel {
  public:
    explicit SinLeer(QAbstractItemModel* modelo) : QIdentityProxyModel(modelo) {
        setSourceModel(modelo);
    }
    bool canFetchMore(const QModelIndex&) const override { return false; }
    void fetchMore(const QModelIndex&) override {}
};

}  // namespace

void ProbarModelo(QAbstractItemModel* modelo) { Probar(modelo, modelo); }

void ProbarModeloSinLeer(QAbstractItemModel* modelo) {
    auto* vista = new SinLeer(modelo);
    Probar(vista, vista);
}
