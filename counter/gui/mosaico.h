#pragma once
// A panel of tiles for the fingers: each tile a picture (the file its row names, when there is
// one) over a text. The tiles are laid out in a given number of columns and rows, or in as many
// as the panel's size gives room for at a given tile size; those that do not fit go on further
// pages, reached with the first / previous / next / last buttons, shown only while there is more
// than one page. Tiles and buttons never take the focus, so tapping them leaves the edit being
// typed where it is.

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

struct Tesela {
    QString texto;
    QString imagen;  // the picture file; empty for none
};

class TMosaico : public QWidget {
    Q_OBJECT
  public:
    // `navegadorAlLado`: the page buttons stand on the right (a single row of tiles) instead of
    // below them.
    explicit TMosaico(bool navegadorAlLado, QWidget* parent = nullptr);

    // The header above the tiles; empty hides it.
    void SetTitulo(const QString& titulo);
    QString Titulo() const;
    // Back to the first page; the marked tile is cleared.
    void SetTeselas(const QList<Tesela>& teselas);
    int Cuantas() const { return teselas_.size(); }
    // A fixed count (0: as many as tiles of the minimum size fit).
    void SetColumnas(int columnas);
    void SetFilas(int filas);
    // The room one tile needs when the counts follow the panel's size.
    void SetMedidaTesela(const QSize& medida);
    int Columnas() const { return columnas_; }
    int Filas() const { return filas_; }
    int Pagina() const { return pagina_; }
    int Paginas() const;

    // The tile of that index is shown pressed (the current seller or payment type); -1: none.
    void SetMarcada(int indice);
    int Marcada() const { return marcada_; }
    // The tile buttons of the page shown, in order; each one's tip holds its whole text.
    QList<QToolButton*> Botones() const { return botones_; }

  signals:
    void Pulsada(int indice);

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void IrA(int pagina);
    void Repartir();
    void Mostrar();
    QPushButton* BotonPagina(const char* nombre, const QString& texto,
                             int (TMosaico::*destino)() const);
    int PorPagina() const { return columnas_ * filas_; }
    int Primera() const { return 0; }
    int Anterior() const { return pagina_ - 1; }
    int Siguiente() const { return pagina_ + 1; }
    int Ultima() const { return Paginas() - 1; }

    QList<Tesela> teselas_;
    int columnasFijas_ = 0;
    int filasFijas_ = 0;
    QSize medida_{100, 100};
    QSize hueco_;  // the room of the tiles, without the header and page buttons
    int columnas_ = 1;
    int filas_ = 1;
    int pagina_ = 0;
    int marcada_ = -1;
    QLabel* titulo_;
    QWidget* zona_;
    QGridLayout* rejilla_;
    QWidget* navegador_;
    QList<QPushButton*> paginas_;
    QList<QToolButton*> botones_;
};
