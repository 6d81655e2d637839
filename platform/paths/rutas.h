#pragma once
// Every folder and file the program uses derives from two roots: the data root (shared by the
// stations of a shop: "Datos", "EmpNNNN", "Imagenes", "Informes", "Copias") and the per-user
// folder (settings file, raw ticket file, grid layouts). Nothing else builds a path.

#include <QString>

class Rutas {
public:
    // Sets both roots. An empty data root means $XDG_DATA_HOME/veltlav (or ~/.local/share),
    // an empty config root means $XDG_CONFIG_HOME (or ~/.config). Creates nothing.
    static void Iniciar(const QString& raizDatos = {}, const QString& raizConfig = {});

    static QString RaizDatos();   // the data root, without a trailing slash
    static QString RaizConfig();  // where "Velt/Nadrel/<user>" lives

    static QString CarpetaDatos();                 // shared tables: <root>/Datos
    static QString NombreCarpetaEmpresa(int n);    // "Emp" + four digits ("Emp0007", "Emp12345")
    static QString CarpetaEmpresa(int n);          // <root>/EmpNNNN
    static QString CarpetaImagenes();              // <root>/Imagenes
    static QString CarpetaInformes();              // <root>/Informes (the shop's own layouts)
    static QString CarpetaCopias();                // <root>/Copias
    static QString CarpetaUsuario();               // <config>/Velt/Nadrel/<user>
    static QString FicheroIni();                   // <user folder>/VeltLav.ini
    static QString FicheroBloqueo();               // single-instance lock, per user folder
    static QString FicheroTicketRaw();             // <user folder>/Velt.Txt
    static QString FicheroAutomat();               // <root>/AUTOMAT.VELT
    static QString FicheroClientesTxt();           // <root>/Clientes.txt
    static QString FicheroSql();                   // <root>/Fichero.txt
    // The mobiles a news or a mass alert of company n has reached while it is being sent.
    static QString FicheroEnvioNoticias(int n);    // <root>/EmpNNNN/EnvioNoticias.txt
    static QString FicheroEnvioAlertas(int n);     // <root>/EmpNNNN/EnvioAlertas.txt

    // Shipped, read-only files: layouts, definition files, translations.
    static QString CarpetaRecursos();
    static QString InformesIncluidos();  // <resources>/Informes
    // The table-definition files of the company tables and of the shared tables.
    static QString FicheroDefinicionesEmpresa();    // <resources>/Ficheros.Dat
    static QString FicheroDefinicionesGenerales();  // <resources>/Datos.Dat

    // Joins a folder and a name with exactly one separator.
    static QString Unir(const QString& carpeta, const QString& nombre);

    // Makes a folder and its parents; true when it exists afterwards. The folders it makes are
    // their user's alone (0700): the data root holds the password hashes and the customers.
    static bool CrearCarpeta(const QString& carpeta);
    // Makes the per-user folder with mode 0700; true when it exists afterwards.
    static bool CrearCarpetaUsuario();
    // Makes the per-user folder and tries that the settings can be saved there: the empty text
    // when a file can be written in it and the settings file, if there is one, can be
    // replaced; otherwise why not, in Spanish.
    static QString ProblemaCarpetaUsuario();
    // From here on every file and folder the program makes (databases, pictures, layouts,
    // exports) gives no access to other users of the machine: for the program block.
    static void ProtegerFicherosNuevos();

private:
    static QString raizDatos_;
    static QString raizConfig_;
};
