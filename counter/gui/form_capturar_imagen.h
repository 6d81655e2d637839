#pragma once
// "Capturar Imagen": takes a picture with the station's camera, shown live in the preview
// panel, or loads one from a file, and hands it to its caller. The camera is chosen in the
// window and kept in the station's settings once it connects. Without a camera the window says
// so and offers to load the picture from a file.
//
// The caller may load a picture before showing the window and declare it taken; after the
// window closes (whichever way) it reads the picture held (`Imagen`, null when none) and
// whether it was taken or loaded here (`ImagenTomada`). Frames stay in memory: nothing is
// written to disk by the window.

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TAreaImagen;
class TCamara;
class TCamaras;
class TDatos;
struct ImagenCapturada;

class TFormCapturarImagen : public QDialog {
    Q_OBJECT
  public:
    // Asks the user for a picture file with that filter; empty when he chose none.
    using Eleccion = std::function<QString(QWidget* dueno, const QString& filtro)>;

    explicit TFormCapturarImagen(QWidget* parent = nullptr);
    ~TFormCapturarImagen() override;

    void CargarImagen(const QImage& imagen, bool tomada);
    const QImage& Imagen() const;
    bool ImagenTomada() const { return tomada_; }
    bool Conectada() const { return camara_ != nullptr; }
    // The picture-file dialog; by default the platform's open-file dialog.
    void SetEleccion(Eleccion e) { eleccion_ = std::move(e); }

  public slots:
    void bConectarClick();
    void bFotoClick();
    void bImportarClick();
    void bBorrarClick();

  protected:
    void done(int resultado) override;

  private:
    void ListarCamaras();
    void Desconectar();
    void Fotograma(const QImage& imagen);
    void Foto(const QImage& imagen);
    void ErrorCamara(const QString& motivo);
    void Aviso(const QString& texto);

    TCamaras& camaras_;
    std::unique_ptr<TCamara> camara_;
    bool esperandoFoto_ = false;
    bool tomada_ = false;
    Eleccion eleccion_;

    QComboBox* cbCamara_;
    QPushButton* bConectar_;
    QPushButton* bFoto_;
    QPushButton* bImportar_;
    QLabel* vista_;
    TAreaImagen* imagen_;
};

// The customer editor's capture: the window over the customer's picture (declared taken), and
// what it held on closing.
ImagenCapturada CapturarImagenCliente(QWidget* dueno, const QImage& actual);

// "Foto" of the delivery window: the capture window over the ticket's delivery photo (when its
// file is there), and what it holds on closing stored as the ticket's photo, file and
// `ImagenEntrega` together (a picture written, or none: both removed). Returns the name the
// ticket's `ImagenEntrega` holds afterwards (empty for none); the user is told of a failure, and
// the ticket keeps its photo then.
QString TomarFotoEntrega(TDatos& datos, qint64 ticket, QWidget* dueno);
