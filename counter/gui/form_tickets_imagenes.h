#pragma once
// "Imágenes Tickets": the pictures of the ticket on which the data module's tickets table
// stands (the one shown by the ticket window, stored or being created), one at a time, over a
// cursor of its own on Imagenes.db. "Nueva Imágen" takes one through the capture window and
// stores it (file and row together); "Eliminar Imagen" deletes the one shown (row and file
// together). In an archive company the pictures are only shown.

#include <QDialog>

class QPushButton;
class TAreaImagen;
class TDatos;
class TTabla;

class TFormTicketsImagenes : public QDialog {
    Q_OBJECT
  public:
    explicit TFormTicketsImagenes(TDatos& datos, QWidget* parent = nullptr);
    ~TFormTicketsImagenes() override;

    qint64 Ticket() const { return ticket_; }
    TTabla* Imagenes() const { return imagenes_; }

  public slots:
    void bNuevaClick();
    void bEliminarClick();
    void NavegadorClick(int boton);

  private:
    // Shows the picture of the current row; the area is empty when its file is missing.
    void MostrarImagen();
    bool EnConsulta();

    TDatos& datos_;
    qint64 ticket_ = 0;
    TTabla* imagenes_;
    TAreaImagen* imagen_;
    QList<QPushButton*> navegador_;
};
