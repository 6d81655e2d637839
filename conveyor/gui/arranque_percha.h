#pragma once
// The conveyor in the program's life: started when the main window has been made, ended when
// it has closed.

class QWidget;

// When the user's "Percha Motorizada" is "S": the conveyor window over this station's card,
// owned by `propietario`; the waiting time between garments of a delivery; the data module's
// timer started with its handler; the card opened; the window installed as the station's
// conveyor service (ServicioPercha). When any of it fails the user is told why,
// the conveyor is not used and its window is gone. True when the conveyor is in use.
bool ArrancarPercha(QWidget* propietario);
// Takes the conveyor service away and frees the conveyor window, which stops the motor and
// closes the card.
void LiberarPercha();
