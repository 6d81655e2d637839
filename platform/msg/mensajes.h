#pragma once
// The one way the program talks to the user in a box. Windows and rules call these functions;
// the program installs a presenter that shows real message boxes, the tests one that answers
// from a script and records what the user was told. Texts are always plain text.

#include <QString>
#include <QStringList>

enum class TipoMensaje { Informacion, Aviso, Error, Pregunta };

// Buttons, combinable as flags.
enum Boton : int {
    BotonNinguno = 0,
    BotonSi = 1,
    BotonNo = 2,
    BotonAceptar = 4,
    BotonCancelar = 8,
    BotonReintentar = 16,
    BotonAbortar = 32,
    BotonIgnorar = 64,
};

struct Mensaje {
    TipoMensaje tipo = TipoMensaje::Informacion;
    QString titulo;
    QString texto;
    int botones = BotonAceptar;
    Boton defecto = BotonAceptar;
};

class Mensajero {
public:
    virtual ~Mensajero() = default;
    // Shows the box and returns the button pressed (the default one when the box is closed).
    virtual Boton Mostrar(const Mensaje& m) = 0;
};

// Installs the presenter (not owned); nullptr restores the fallback, which writes the text to
// standard error and answers with the default button.
void EstablecerMensajero(Mensajero* m);
Mensajero* MensajeroActual();

Boton MostrarMensaje(TipoMensaje tipo, const QString& texto, const QString& titulo, int botones,
                     Boton defecto);

// Yes/No box captioned "Confirmación", "No" the default; true only for Yes.
bool Confirmar(const QString& texto);
// Information box with an OK button.
void Informar(const QString& texto);
// Warning and error boxes with an OK button.
void Avisar(const QString& texto);
void MostrarError(const QString& texto);
