#pragma once
// Qt's model tester over a model for as long as the model lives. Every fault the tester finds
// fails the test that is running, with the tester's own words.

class QAbstractItemModel;

void ProbarModelo(QAbstractItemModel* modelo);
// The same, the tester reading no rows beyond those the model holds: fetching more is left to
// the views, as the user scrolls. For the window tests, where a grid over a long table must
// read only what the user reaches.
void ProbarModeloSinLeer(QAbstractItemModel* modelo);
