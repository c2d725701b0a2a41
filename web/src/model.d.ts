// The simulation's model as the page sees it: the C++ session compiled to WebAssembly and bound
// with embind (web/bindings/sarvel_web.cpp). The page decides nothing the model decides: every
// rule, number, text and menu or control state comes from here.
//
// Lengths are twips of the desktop layout (15 twips to a pixel at scale 1), as the model keeps
// them; the page scales them to its canvas.

export interface EstatAccio {
  enabled: boolean;
  checked: boolean;
  visible: boolean;
  text: string;   // empty: the item keeps its own caption
  boto: string;   // a button's caption, where the item has one
  ajuda: string;  // what it does, for a tooltip
}

// A menu or menu item of the window (the model's table of them), as both front ends build them.
export interface EntradaAccio {
  nom: string;        // "mnuEines", "PertComprimir", "K001"
  caption: string;    // "&" before a menu's access key; "" where the model's state gives it
  pare: number;       // the index of its menu, -1 for the menu bar
  tecla: string;      // "F5", "Ctrl+1", "Shift+F8", "Ctrl+Up"; "" for none
  tipus: 'menu' | 'item' | 'lectura';   // lectura: a caption, never chosen
  frontal: boolean;   // the page carries it out itself (files, documents, help), not Executa
  marcable: boolean;  // shows a check mark
  global: boolean;    // its key works whatever menu is greyed
  separa: boolean;    // a line above it in its menu
  estat: boolean;     // Estat() decides its state
}

export interface ItemReaccio {
  codi: string;      // "N2O4"
  caption: string;   // the menu's caption, e.g. "     -     N2O4 <--> 2 NO2"
}

// One particle as the box draws it, in drawing order.
export interface ParticulaDibuixada {
  left: number; top: number; width: number; height: number;   // twips in the box picture
  fill: number;     // 0xRRGGBB
  border: number;   // 0xRRGGBB
  borderWidth: number;   // pixels
}

// The box drawn in oblique projection: its polygons, twips in the box picture.
export interface DibuixCaixa {
  width: number; height: number;            // the picture's size
  cares: number[][];                        // filled faces: [x0, y0, x1, y1, …]
  arestes: number[][];                      // edges: polylines [x0, y0, x1, y1, …]
  amplesArestes: number[];                  // each polyline's width, pixels (2 in sight, 1 hidden)
  colorCares: number; colorArestes: number; // 0xRRGGBB
  colorFons: number;                        // the picture's background, 0xRRGGBB
  condicions: string;                       // "V = 0,5   T = 350 K" while not the starting ones, else ""
  condicionsLeft: number; condicionsTop: number;   // where it is written, in the edges' colour
}

export interface Marc {          // the composition frame
  visible: boolean; enabled: boolean; validarVisible: boolean;
  etiquetes: string[];           // 4
  textos: string[];              // 4
  especieVisible: boolean[];     // 4
}

export interface Pantalla {
  txt: string[]; txtVisible: boolean[];        // the 5 count boxes
  lblDS1: string; lblDS2: string;               // the reaction's description lines
  lblPropietats: string; lblPropietatsVisible: boolean;
  cajaVisible: boolean;
  picRI: string; picRIVisible: boolean;         // the reaction's picture, a path in the data folder
  llegenda: { imatge: string; fill: number; diametre: number; visible: boolean }[];   // 4 species
  congelat: boolean;                            // the picture is frozen (F5)
  intervalRellotge: number;                     // the simulation timer's interval, ms
}

export interface Demo {
  textsVisibles: boolean;
  barra: number; barraVisible: boolean;         // the constant's bar, 1 .. 40
  textBarra: string; textBarraVisible: boolean;
  textsTipus: string[];                         // the seven explanatory texts
}

export interface Dades {
  taulaVisible: boolean; cronoVisible: boolean;
  text: string;          // the kinetic table, CR LF line ends
  exportacio: string;    // the table as the exports hand it over (V, T columns after a disturbance)
  crono: { tempus: string; minuts: string; segons: string; cent: string; enMarxa: boolean };
}

export interface Eines {
  particules: number; velocitat: number; barraVisible: boolean; marcant: boolean;
}

export interface FilaGrafica {   // the state a graph point is taken from
  t: number;                     // run time, s
  comptes: number[];             // 4
  q: number | null;              // the quotient of concentrations, none while undefined
  k: number;                     // the constant in effect
  vd: number | null;             // the forward reaction events per second of run time over the
  vi: number | null;             // rates' window, and the backward ones; none before a tick
}

// A session: one window's worth of simulation, on a virtual clock its timer's pace drives.
export interface Sessio {
  // The clock and the timer's pace. The clock follows the page's real time while the model's
  // timer is stopped, and moves one period before each tick while it runs.
  AlDia(araMs: number): void;                // the page's real time, performance.now()
  SegueixRitme(araMs: number): boolean;      // the timer follows the model's; whether it runs
  TicksDeguts(araMs: number): number;        // ticks due by then, counted as run
  AvancaAlTick(): void;                      // the clock one period on, before each tick
  Tick(): void;
  delete(): void;

  // The run of sarvel-cli's options (its command line), started as sarvel-cli starts it: '' or
  // sarvel-cli's message when it cannot start. Its disturbances are then applied by
  // AplicaPertorbacions just before each tick, at their run times; it gives what stopped any
  // of them, as sarvel-cli says it.
  IniciaRun(args: string[]): string;
  AplicaPertorbacions(): string[];
  PertorbacionsPendents(): boolean;

  // Operations (named as the model names them).
  CommutaCongelat(): void;
  SeleccionaReaccio(codi: string): boolean;
  ObreComposicio(): void;
  CanviaPercentatge(especie: number, text: string): void;
  ValidaComposicio(): void;
  MouBarraK(valor: number): void;
  ClickIniciCrono(): void;
  TickCrono(): void;
  ClickTancarCrono(): void;
  MouBarraVelocitat(valor: number): void;
  MarcaA(xTwips: number, yTwips: number): void;
                                                        // 4 past the particle limit
  // What an item the model carries out does (accio: an index into Accions(), a row that is neither
  // a menu nor `frontal`); what the user is to be told, or "".
  Executa(accio: number): string;
  // "Condicions de reacció": the model (0 "Model clàssic", 1 "Model dinàmic"; a new choice starts
  // the run again) and the dynamic model's catalyst, on or off.
  AmbCatalitzador(): boolean;
  RunDinamic(): boolean;                     // the present run follows the dynamic model

  // What the page shows.
  Estat(accio: number): EstatAccio;          // accio: an index into Accions()
  Pantalla(): Pantalla;
  Composicio(): Marc;
  Demo(): Demo;
  Dades(): Dades;
  Eines(): Eines;
  Reaccio(): string;
  Etiquetes(): string[];                     // the species' labels, e.g. ["N2O4", "NO2"]
  Formules(): string[];                      // the same with subscripts, "N₂O₄"
  TextQK(): string;
  TextVelocitats(): string;                  // "v directa = 12,3 s⁻¹   v inversa = 12,1 s⁻¹", "" with no run
  TextConcentracions(): string;
  RunEnMarxa(): boolean;
  Fila(): FilaGrafica;
  RegistreCsv(catala: boolean): string;      // the run's record; catala: ";" and decimal comma
  Particules(): ParticulaDibuixada[];
  Caixa(): DibuixCaixa;
  CaixaCanviada(): number;                   // grows when the box must be drawn again
}

export interface ResultatTaula {
  ok: boolean;
  text: string;    // the kinetic table sarvel-cli prints, CR LF line ends
  error: string;   // the line sarvel-cli prints for a bad option, without its line end
  avisos: string[];  // the lines it prints for disturbances skipped at run time
}

// A session as sarvel-cli's options define it.
export interface DefinicioSessio {
  reaccio: string;
  percent: number[];     // whole molar percentages of A, B, C, D; empty: 100 % of A
  k: number;             // the constant's item: 0 (0.01), 1 or 2 (100)
  particules: number;
  velocitat: number;     // the speed bar's value, 1 .. 100
  diametre15: boolean;
  model: number;         // 0: classic, 1: dynamic
  catalitzador: boolean;
}

export interface LecturaRun {
  ok: boolean;
  error: string;                 // the line sarvel-cli prints for a bad option, without its line end
  definicio?: DefinicioSessio;
  segons?: number | null;        // --seconds; null: the live run goes on
  llavor?: string | null;        // --seed as decimal text; null: none given
  pertorbacions?: { t: number; text: string }[];   // the --at schedule, in time order
}

export interface SarvelModul {
  // A session on a random source seeded with `llavor`, the decimal text of a whole number.
  Sessio: new (llavor: string) => Sessio;
  Accions(): EntradaAccio[];                  // the menus and their items, in order
  // The items that are also buttons beside the run (indices into Accions()): the disturbances'
  // row, then the model's group.
  Botons(): { pertorbacions: number[]; models: number[] };
  Reaccions(): ItemReaccio[];                 // the reactions menu, in order, offered ones only
  // sarvel-cli's reading of its options as a command line (without the program's name): the
  // run the page starts, nothing run yet.
  LlegeixRun(args: string[]): LecturaRun;
  // sarvel-cli's run for its options as a command line (without the program's name).
  ExecutaTaula(args: string[]): ResultatTaula;
  TextAjuda(): string;                        // the help text, in the current language
  // The page's own texts (web/src/textos.ts): each Catalan wording with its wording in the
  // current language.
  TextsPagina(): Record<string, string>;
}

declare const createSarvel: (opts?: object) => Promise<SarvelModul>;
export default createSarvel;
