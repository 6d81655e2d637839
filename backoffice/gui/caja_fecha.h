#pragma once
// The date box of the back office's range windows: "dd/mm/yyyy", a calendar to pick from, and
// today's date to begin with.

class QDateEdit;
class QWidget;

QDateEdit* NuevaCajaFecha(QWidget* padre, const char* nombre);
