#pragma once
// Messages of the main window that the parts show too, in the dictionary context "TMain"
// whichever file shows them.

#include <QCoreApplication>
#include <QString>

class TextosComunes {
    Q_DECLARE_TR_FUNCTIONS(TMain)
};

// Shown after opening any list in an archive company, and when such a company opens.
QString TextoEmpresaConsulta();  // " Está Ud. en una empresa con datos solo para consulta "

// A ticket is made only while a cash-register session is open.
QString TextoSinArqueoTickets();

// A menu caption as a window title: no accelerator marks and no "7.- " numbering in front.
QString TituloOrden(const QString& caption);
// What a command whose part of the program is not built yet tells the user.
QString TextoNoDisponible(const QString& caption);

// Companies from 1000 up hold archived data, for consultation only.
inline bool EsEmpresaConsulta(int empresa) { return empresa >= 1000; }
