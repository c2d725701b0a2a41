// What each item the model carries out does: one operation of the simulation, with the item's
// parameter (the constant's item, the data interval, the pace's step, the disturbance).
#include <cassert>

#include "sarvel/session/simulation.h"

namespace sarvel {

namespace {
// "Adquirir dades cinètiques": each interval's item and its interval, seconds.
struct IntervalDades {
  Accio accio;
  float segons;
};
constexpr IntervalDades kIntervalsDades[] = {
    {Accio::CineDades05, 0.5f}, {Accio::CineDades1, 1}, {Accio::CineDades2, 2}, {Accio::CineDades5, 5}, {Accio::CineDades10, 10},
};
}  // namespace

// Every item has its case, so that the build tells of a new one without.
std::string Simulation::Executa(Accio a) {
  assert(Entrada(a).qui == Qui::Model && Entrada(a).tipus != TipusAccio::Menu && "an item the model carries out");
  switch (a) {
    case Accio::AccionsInici: TornaAlInici(); break;
    case Accio::AccionsCongelar: CommutaCongelat(); break;
    case Accio::AccionsPas: AvancaUnPas(); break;
    case Accio::RitmeMoltLent:
    case Accio::RitmeLent:
    case Accio::RitmeMitja:
    case Accio::RitmeNormal: TriaRitme(a); break;
    case Accio::AccionsMarcar: CommutaMarcar(); break;
    case Accio::EinesNPPre: NombrePredeterminat(); break;
    case Accio::EinesNPA: MesParticules(); break;
    case Accio::EinesNPD: MenysParticules(); break;
    case Accio::EinesDiamPre: DiametrePredeterminat(); break;
    case Accio::EinesDiam15: Diametre15(); break;
    case Accio::EinesDiamAfAu: AfinaDiametreMes(); break;
    case Accio::EinesDiamAfDi: AfinaDiametreMenys(); break;
    case Accio::EinesCrono: MostraCrono(); break;
    case Accio::EinesVel: CommutaVelocitat(); break;
    case Accio::CompoIni: ObreComposicio(); break;
    case Accio::K001: TriaConstant(ItemK::K001); break;
    case Accio::K1: TriaConstant(ItemK::K1); break;
    case Accio::K100: TriaConstant(ItemK::K100); break;
    case Accio::CondiModelClassic: TriaModel(Model::Classic); break;
    case Accio::CondiModelDinamic: TriaModel(Model::Dinamic); break;
    case Accio::CondiCatalitzador: CommutaCatalitzador(); break;
    case Accio::CondiTornar: TornaATipus(); break;
    case Accio::CineDadesCrono: PrenDadesAmbCrono(); break;
    case Accio::CineDades05:
    case Accio::CineDades1:
    case Accio::CineDades2:
    case Accio::CineDades5:
    case Accio::CineDades10:
      for (const IntervalDades& d : kIntervalsDades) {
        if (d.accio == a) PrenDadesCada(d.segons);
      }
      break;
    case Accio::CineNoDades: AturaDades(); break;
    case Accio::CineEsborrar: EsborraTaula(); break;
    case Accio::PertAfegirA:
    case Accio::PertAfegirB:
    case Accio::PertAfegirC:
    case Accio::PertAfegirD:
    case Accio::PertTreureA:
    case Accio::PertTreureB:
    case Accio::PertTreureC:
    case Accio::PertTreureD:
    case Accio::PertComprimir:
    case Accio::PertExpandir:
    case Accio::PertVolumInicial:
    case Accio::PertEscalfar:
    case Accio::PertRefredar:
    case Accio::PertTempInicial: return Pertorba(a);
    // The readouts: a caption only.
    case Accio::PertVolumAra:
    case Accio::PertTempAra: break;
    // The menus, and the items a front end carries out itself: never here (the assertion above).
    case Accio::MenuArxiu:
    case Accio::ArxiuText:
    case Accio::MenuInforme:
    case Accio::ArxiuInformExem:
    case Accio::ArxiuInformFitxa:
    case Accio::ArxiuExcel:
    case Accio::ArxiuRegistre:
    case Accio::ArxiuGrafica:
    case Accio::ArxiuDesaSituacio:
    case Accio::ArxiuObreSituacio:
    case Accio::ArxiuSortir:
    case Accio::MenuAccions:
    case Accio::MenuRitme:
    case Accio::MenuEines:
    case Accio::MenuNombre:
    case Accio::MenuDiametre:
    case Accio::MenuAfinar:
    case Accio::MenuReaccions:
    case Accio::MenuCondicions:
    case Accio::MenuConstant:
    case Accio::MenuCine:
    case Accio::MenuDades:
    case Accio::MenuPertorbacions:
    case Accio::MenuAfegir:
    case Accio::MenuTreure:
    case Accio::MenuVolum:
    case Accio::MenuTemperatura:
    case Accio::MenuFinestra:
    case Accio::FinPre:
    case Accio::FinTeo:
    case Accio::FinProp:
    case Accio::FinGuia:
    case Accio::FinGrafica:
    case Accio::FinClasse:
    case Accio::Ajuda:
    case Accio::Nombre: break;
  }
  return {};
}

}  // namespace sarvel
