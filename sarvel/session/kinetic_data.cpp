/*
 * Keeps the menu states of the kinetic-data items in step with the table and the stopwatch.
 * Starting, erasing, choosing a sampling mode and stopping each set the matching flags and forward
 * the call to the table or the stopwatch. Mostra is called on each simulation tick: it lets the
 * table sample when a sample is due, and then turns a finished stopwatch lap into a row.
 */
#include "sarvel/session/kinetic_data.h"

#include "common/text_catalogue.h"

namespace sarvel {

EstatAccio DadesCinetiques::Estat(Accio a) const {
  EstatAccio e;
  switch (a) {
    case Accio::ArxiuExcel: e.enabled = excel_; break;
    case Accio::CineDadesCrono: e.enabled = dadesCrono_; break;
    case Accio::CineDades05:
    case Accio::CineDades1:
    case Accio::CineDades2:
    case Accio::CineDades5:
    case Accio::CineDades10: e.enabled = intervals_; break;
    default: break;
  }
  return e;
}

void DadesCinetiques::Inicia(std::string_view capcalera, std::string_view notaK, const Comptes& comptes) {
  excel_ = true;
  taulaVisible_ = true;
  taula_.Inicia(Ara(), capcalera, notaK, comptes);
}

void DadesCinetiques::Esborra() {
  dadesCrono_ = true;
  taulaVisible_ = false;
  excel_ = false;
  // Erasing offers both sampling modes again, undoing TriaInterval and TriaCrono.
  intervals_ = true;
  taula_.Esborra();
}

void DadesCinetiques::TriaCrono() {
  intervals_ = false;
  cronoVisible_ = true;
  crono_.lblTempus = common::Tx("Prenent dades...");
  IniciCrono();
}

void DadesCinetiques::ZeroCrono() {
  taula_.ZeroCrono();
  crono_.TempsCrono = 0;
}

void DadesCinetiques::Atura() {
  dadesCrono_ = true;
  taula_.Atura();
  TancaCrono();
}

void DadesCinetiques::TancaCrono() {
  cronoVisible_ = false;
  crono_.Tanca();
}

void DadesCinetiques::Mostra(const Comptes& comptes) {
  taula_.MostraSiCal(Ara(), comptes);
  // The lap becomes a row and the stopwatch starts again from zero.
  if (crono_.TempsCrono > 0) {
    const float volta = crono_.TempsCrono;
    crono_.TempsCrono = 0;
    IniciCrono();
    taula_.AfegeixVolta(volta, comptes);
  }
}

}  // namespace sarvel
