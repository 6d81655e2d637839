#pragma once
// Cameras for the tests, installed while the object lives: the devices the test lists, a
// connection that fails when the test says so, and a camera whose frames and still pictures
// the test gives.

#include <QImage>
#include <QList>
#include <QString>

#include "platform/camara/camaras.h"

class CamarasPrueba;

class CamaraPrueba : public TCamara {
  public:
    explicit CamaraPrueba(CamarasPrueba& camaras) : camaras_(camaras) {}
    ~CamaraPrueba() override;
    void HacerFoto() override;

  private:
    CamarasPrueba& camaras_;
};

class CamarasPrueba : public TCamaras {
  public:
    CamarasPrueba() { InstalarCamaras(this); }
    ~CamarasPrueba() override { InstalarCamaras(nullptr); }

    QList<DispositivoCamara> Dispositivos() override { return dispositivos; }
    std::unique_ptr<TCamara> Conectar(const QString& id, QString* error) override {
        if (!errorConexion.isEmpty()) {
            *error = errorConexion;
            return nullptr;
        }
        idConectado = id;
        auto camara = std::make_unique<CamaraPrueba>(*this);
        conectada = camara.get();
        return camara;
    }

    QList<DispositivoCamara> dispositivos;
    QString errorConexion;  // set: connecting fails with it
    QImage foto;            // what a still frame gives
    QString errorFoto;      // set: a still frame fails with it
    QString idConectado;
    CamaraPrueba* conectada = nullptr;  // the camera connected now, if any
    int fotosPedidas = 0;
};

inline CamaraPrueba::~CamaraPrueba() { camaras_.conectada = nullptr; }

inline void CamaraPrueba::HacerFoto() {
    ++camaras_.fotosPedidas;
    if (camaras_.errorFoto.isEmpty()) {
        emit Foto(camaras_.foto);
    } else {
        emit Error(camaras_.errorFoto);
    }
}
