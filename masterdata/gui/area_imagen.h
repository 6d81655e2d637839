#pragma once
// A picture area: shows a picture as large as its frame lets it (keeping its proportions),
// nothing when it holds none, and tells when the user clicks the picture it holds.

#include <QImage>
#include <QLabel>

class TAreaImagen : public QLabel {
    Q_OBJECT
  public:
    explicit TAreaImagen(QWidget* parent = nullptr);

    // A null picture empties the area.
    void SetImagen(const QImage& imagen);
    const QImage& Imagen() const { return imagen_; }
    bool Vacia() const { return imagen_.isNull(); }

  signals:
    // A click on the picture held (none while the area is empty).
    void Pulsada();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void Pintar();

    QImage imagen_;
};
