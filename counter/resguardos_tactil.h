#pragma once
// The tag numbers of a touch sale, drawn as each garment is added to it (the sale is still only
// in memory, so no stored line tells where it stands).
//
// With parameter 37 "S" the garments tapped one after another in one product family share one
// whole number of the common counter (parameter 27); the first garment of the sale, the first
// after another family is tapped and the first after "Producto" draw the next one. Otherwise the
// garments are numbered N,0 to N,4 on a counter value N drawn from the common counter (parameter
// 25 "S") or from the seller's own, and the sixth draws again; each sale, each "Producto" and
// each change of seller open a new counter value.
//
// A counter value is drawn in one statement and kept here: the next garments use the value this
// sale drew, never what the counter holds by then, so two touch stations never share a number.
// Numbers drawn stay drawn when a garment is deleted or the sale is given up.

#include <QString>

#include <optional>

class TDatos;

class TResguardosTactil {
  public:
    explicit TResguardosTactil(TDatos& datos) : datos_(datos) {}

    // "Producto": the next garment draws a new number.
    void NuevoGrupo();
    // A family became the current one (the first family when the window opens, then each
    // family tile tapped): another family than the last one draws a new whole number.
    void FamiliaElegida(const QString& referencia);
    // The sale's seller changed: his garments never continue another seller's counter value.
    void VendedorCambiado();

    // The tag of the garment being added for the seller `vendedor` (the sale's current one,
    // whose own counter is drawn outside the common series). A failed draw is an EErrorBD and
    // changes nothing here.
    double Asignar(std::optional<qint64> vendedor);

    // The sub-index of the last tag given; 5 makes the next garment draw.
    int IndiceResguardo() const { return indice_; }
    bool NuevoResguardo() const { return nuevo_; }
    const QString& UltimaFamilia() const { return familia_; }

  private:
    TDatos& datos_;
    int indice_ = 5;
    bool nuevo_ = true;
    QString familia_;
    qint64 numero_ = 0;  // the counter value drawn last; 0 while none was
};
