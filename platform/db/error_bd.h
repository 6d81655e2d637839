#pragma once
// The error of the data layer: what went wrong (a category the rules can test), the code the
// messages show (9729 for a key violation, as the shop's messages always did) and the engine's
// own text.

#include <QSqlError>
#include <QString>

#include <stdexcept>

enum class CategoriaErrorBD {
    ViolacionClave,      // a duplicate key
    Requerido,           // a required field without value
    Validacion,          // a check of the table refused the value
    Bloqueado,           // another station holds the row or the database
    CambiadoPorOtro,     // the row was changed or deleted by another station since it was read
    NoAbre,              // the database or the table cannot be opened
    DefinicionDistinta,  // the stored table does not match its description
    Otro,
};

class EErrorBD : public std::runtime_error {
  public:
    EErrorBD(CategoriaErrorBD categoria, const QString& mensaje, const QString& mensajeMotor = {});

    CategoriaErrorBD Categoria() const { return categoria_; }
    // The old engine's number of the category (9729 key violation, 9732 required field ...).
    int Codigo() const { return codigo_; }
    QString Mensaje() const { return mensaje_; }     // in Spanish, for the user
    QString MensajeMotor() const { return motor_; }  // the engine's own text, may be empty

    static int CodigoDe(CategoriaErrorBD c);
    // The error of a failed statement, with the engine's codes mapped to a category (SQLite
    // extended result codes, PostgreSQL SQLSTATE). `contexto` names the table or the action.
    static EErrorBD DesdeSql(const QSqlError& e, const QString& contexto);

  private:
    CategoriaErrorBD categoria_;
    int codigo_;
    QString mensaje_;
    QString motor_;
};

inline constexpr int kCodigoViolacionClave = 9729;
