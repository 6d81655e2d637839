#pragma once
// In the window tests every model of the program that a view shows runs under Qt's model
// tester (ProbarModeloSinLeer: the grids read as the user scrolls), from the moment the view is
// first shown.

void ProbarModelosDeLasVistas();
