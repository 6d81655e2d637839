#pragma once
// While it lives, the tickets table fails to store a row, inside the post's transaction: at the
// write itself (a refused row, through the table's post-error handling) or just after the row
// was written (as a failed commit would).

#include "platform/db/dataset.h"
#include "platform/db/error_bd.h"

class FalloAlGrabarTicket {
  public:
    enum Momento { AlEscribir, TrasEscribir };

    FalloAlGrabarTicket(TDataSet& tickets, Momento momento)
        : tickets_(tickets), despues_(tickets.AfterPost) {
        if (momento == AlEscribir) {
            tickets_.AntesDeEscribir = [](TDataSet&) { Fallar(); };
        } else {
            tickets_.AfterPost = [this](TDataSet& ds) {
                if (despues_) despues_(ds);
                Fallar();
            };
        }
    }
    ~FalloAlGrabarTicket() {
        tickets_.AntesDeEscribir = nullptr;
        tickets_.AfterPost = despues_;
    }
    FalloAlGrabarTicket(const FalloAlGrabarTicket&) = delete;
    FalloAlGrabarTicket& operator=(const FalloAlGrabarTicket&) = delete;

    static constexpr const char* kCausa = "disco lleno";

  private:
    [[noreturn]] static void Fallar() { throw EErrorBD(CategoriaErrorBD::Otro, kCausa); }

    TDataSet& tickets_;
    TDataSet::Evento despues_;
};
