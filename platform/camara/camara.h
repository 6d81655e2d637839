#pragma once
// One connected camera: its live picture and the still frames it is asked for. It is connected
// while the object lives; destroying it lets the camera go.

#include <QImage>
#include <QObject>
#include <QString>

// A camera the station can use: `id` stays the same between runs (it is what the station's
// setting keeps), `nombre` is what the user reads.
struct DispositivoCamara {
    QString id;
    QString nombre;
};

class TCamara : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Asks for a still frame: Foto or Error follows, now or later.
    virtual void HacerFoto() = 0;

  signals:
    // Each frame of the live view.
    void Fotograma(const QImage& imagen);
    void Foto(const QImage& imagen);
    // The camera failed; `motivo` is for the user (Spanish).
    void Error(const QString& motivo);
};
