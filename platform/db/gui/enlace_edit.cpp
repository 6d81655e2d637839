#include "platform/db/gui/enlace_edit.h"

#include <QRegularExpressionValidator>

#include "platform/db/dataset.h"

TEnlaceEdit::TEnlaceEdit(QLineEdit* edit, TDataSet* ds, const QString& campo)
    : TEnlaceCampo(edit, ds, campo), edit_(edit) {
    connect(edit_, &QLineEdit::editingFinished, this, &TEnlaceEdit::Terminado);
    Mostrar();
}

void TEnlaceEdit::MostrarValor(TCampo* campo, bool editando) {
    if (!campo) {
        edit_->clear();
        return;
    }
    edit_->setReadOnly(campo->ReadOnly() || campo->EsCalculado() || !DataSet()->CanModify());
    const int digitos = campo->DigitosMascara();
    if (digitos > 0 && !edit_->validator()) {
        edit_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), edit_));
    }
    if (campo->Tipo() == TipoCampo::Alfa && campo->Size() > 0) edit_->setMaxLength(campo->Size());
    edit_->setText(editando ? campo->Text() : campo->DisplayText());
}

void TEnlaceEdit::Terminado() {
    TCampo* c = Campo();
    if (Mostrando() || !c || edit_->isReadOnly() || !edit_->isModified()) return;
    const QString texto = edit_->text();
    if (Escribir([&](TCampo& f) { f.SetText(texto); })) {
        edit_->setModified(false);
    } else {
        // What the user typed stays, to be corrected.
        edit_->setText(texto);
        edit_->setFocus();
    }
}
