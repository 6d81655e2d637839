#pragma once
// A date box as the program's dialogs show it: today's date, "dd/mm/yyyy", with a calendar to
// pick from.

class QDateEdit;
class QWidget;

QDateEdit* CrearEditFecha(QWidget* padre, const char* nombre);
