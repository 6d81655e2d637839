#pragma once
// The report designer: the layout's bands and their elements in a tree, the selected one's
// texts, format, data reference and place in editors, and a live preview of the first page.
// Saving checks the layout (and, when it is bound, every field it names) and writes the file
// whole or not at all, so a broken layout never replaces a good one.

#include <QDialog>

#include "platform/report/contexto_informe.h"
#include "platform/report/diseno_informe.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TDisenadorInforme : public QDialog {
    Q_OBJECT
  public:
    // `contexto` (may be null) feeds the preview and the check of the fields; not owned.
    TDisenadorInforme(const DisenoInforme& diseno, const QString& ruta,
                      const ContextoInforme* contexto, QWidget* parent = nullptr);

    const DisenoInforme& Diseno() const { return diseno_; }
    bool Guardar();

  private:
    void Construir();
    void LlenarArbol();
    QString TextoBanda(const BandaDiseno& b) const;
    QString TextoElemento(const ElementoDiseno& e) const;
    void Seleccionar();
    void EditorACambio();
    void Anadir();
    void Quitar();
    void InsertarCampo();
    void Previsualizar();
    ElementoDiseno* ElementoActual();

    DisenoInforme diseno_;
    QString ruta_;
    const ContextoInforme* contexto_;
    int banda_ = -1;
    int elemento_ = -1;
    bool cargando_ = false;

    QTreeWidget* arbol_ = nullptr;
    QComboBox* tipoNuevo_ = nullptr;
    QLineEdit* texto_ = nullptr;
    QComboBox* formato_ = nullptr;
    QComboBox* alineacion_ = nullptr;
    QComboBox* campos_ = nullptr;
    QDoubleSpinBox* x_ = nullptr;
    QDoubleSpinBox* y_ = nullptr;
    QDoubleSpinBox* ancho_ = nullptr;
    QDoubleSpinBox* alto_ = nullptr;
    QDoubleSpinBox* tamano_ = nullptr;
    QCheckBox* negrita_ = nullptr;
    QLabel* vista_ = nullptr;
    QLabel* estado_ = nullptr;
};
