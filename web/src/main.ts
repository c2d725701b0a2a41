// The browser edition's page: the model (the C++ session compiled to WebAssembly) decides every
// text, number and state, and the pace of its timer; the page lays them out, passes the user's
// clicks and keys on, and runs the ticks that fall due at each animation frame.
import type { SarvelModul, Sessio, EstatAccio } from './model';
import { LlegeixAdreca, ItemConstant, type Adreca } from './adreca';
import { VistaCaixa, Color } from './caixa';
import { GraficaEnDirecte, type VistaGrafica } from './grafica';

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

// The keys the buttons' tooltips show, as the desktop's.
const kTecles: Record<string, string> = {
  PertAfegirA: 'Ctrl+1', PertAfegirB: 'Ctrl+2', PertAfegirC: 'Ctrl+3', PertAfegirD: 'Ctrl+4',
  PertTreureA: 'Alt+1', PertTreureB: 'Alt+2', PertTreureC: 'Alt+3', PertTreureD: 'Alt+4',
  PertComprimir: 'F7', PertExpandir: 'F8', PertVolumInicial: 'F9', PertEscalfar: 'Ctrl+↑', PertRefredar: 'Ctrl+↓',
};
// The stopwatch's timer, ms, as the desktop's.
const kIntervalCrono = 100;
// The window's background, behind the box.
const kFons = '#d8f8f8';

// ---- Loading --------------------------------------------------------------------------------

async function CarregaModel(): Promise<SarvelModul> {
  const url = new URL('./sarvel.js', import.meta.url).href;
  const m = await import(/* @vite-ignore */ url);
  const crea = (m.default ?? (globalThis as { createSarvel?: unknown }).createSarvel) as (o?: object) => Promise<SarvelModul>;
  return crea({ locateFile: (f: string) => new URL(f, import.meta.url).href });
}

function MostraError(text: string): void {
  const e = $('error');
  e.textContent = text;
  e.hidden = false;
}

async function Inicia(): Promise<void> {
  const adreca = LlegeixAdreca(location.search);
  const modul = await CarregaModel();
  if (adreca.taula) {
    const r = modul.ExecutaTaula(adreca.args);
    if (!r.ok) {
      MostraError(r.error);
      return;
    }
    const t = $('table');
    t.textContent = r.text.replace(/\r\n/g, '\n');
    t.hidden = false;
    for (const a of r.avisos) MostraAvis(a);
    document.body.dataset.llest = '1';
    return;
  }
  let llavor: number | null = null;
  let obre = false;
  if (adreca.obreRun) {
    const r = modul.ExecutaTaula(adreca.args);
    if (!r.ok) MostraError(r.error);
    else {
      obre = true;
      const s = adreca.valor('seed');
      if (s !== null) llavor = Number(s);
    }
  }
  const pagina = new Pagina(modul, llavor ?? Math.floor(Math.random() * 0x100000000));
  if (obre) pagina.ObreRun(adreca);
  pagina.Comenca();
}

function MostraAvis(text: string): void {
  const a = $('avis');
  a.textContent = text;
  a.hidden = text === '';
}

// ---- The page -------------------------------------------------------------------------------

interface Item {
  nom: string;               // the model's name for its state, or '' when its menu's state is its own
  caption: string;           // the desktop window's caption
  fer: () => void;
  codi?: string;             // a reaction's code, for its item of "Tipus de reaccions:"
  element?: HTMLButtonElement;
}

interface Menu {
  nom: string;               // the model's name for the menu's state, or '' when always on
  caption: string;
  grups: { titol: string; items: Item[] }[];
  boto?: HTMLButtonElement;
  llista?: HTMLElement;
}

class Pagina {
  private readonly s: Sessio;
  private readonly noms: string[];
  private readonly index = new Map<string, number>();
  private readonly caixa: VistaCaixa;
  private readonly grafica: GraficaEnDirecte;
  private menus: Menu[] = [];
  private frame = 0;
  private congelat = true;
  private crono = 0;
  private caixaVista = false;
  private canviVista = true;
  private textDades = '';
  private pendents: { t: number; fer: () => void }[] = [];
  private fi: number | null = null;
  readonly mesura = { frames: 0, ticks: 0, feinaMs: 0, primeraImatge: 0 };

  constructor(private readonly m: SarvelModul, llavor: number) {
    this.s = new m.Sessio(llavor);
    this.noms = m.NomsAccions();
    this.noms.forEach((n, i) => this.index.set(n, i));
    this.caixa = new VistaCaixa($<HTMLCanvasElement>('llenc'));
    this.grafica = new GraficaEnDirecte($('grafica'));
    this.CreaMenus();
    this.CreaControls();
    (window as unknown as { sarvel: unknown }).sarvel = { pagina: this, sessio: this.s, modul: m };
  }

  // ---- The clock and the timer ----

  // Tells the session the real time: its clock follows it while the timer is stopped, and moves
  // with the ticks while it runs.
  private AlDia(ara: number): void {
    this.s.AlDia(ara);
  }

  Comenca(): void {
    this.AlDia(performance.now());
    $('pagina').hidden = false;
    this.Escala();
    this.Sincronitza();
    this.Pinta();
    this.mesura.primeraImatge = performance.now();
    document.body.dataset.llest = '1';
    new ResizeObserver(() => {
      this.Escala();
      this.canviVista = true;
      this.Desperta();
    }).observe(document.body);
  }

  // The graph's lines and letters follow the page's rem, 16 px at 1920 × 1080 (style.css).
  private Escala(): void {
    this.grafica.Mida(parseFloat(getComputedStyle(document.documentElement).fontSize) / 16);
  }

  // The animation loop runs while the picture ticks (or the stopwatch runs, or the view changed).
  private Desperta(): void {
    if (this.frame === 0) this.frame = requestAnimationFrame((t) => this.Frame(t));
  }

  private Frame(ara: number): void {
    this.frame = 0;
    const inici = performance.now();
    this.AlDia(ara);
    let fets = 0;
    if (!this.congelat) {
      const deguts = this.s.TicksDeguts(ara);
      const comptes = this.s.Pantalla().txt.join('\n');
      for (let i = 0; i < deguts; ++i) {
        // The clock at this tick's time, the address's disturbances due by then, the tick: the
        // order sarvel-cli keeps.
        this.s.AvancaAlTick();
        this.AplicaPendents();
        this.s.Tick();
        ++fets;
        if (this.fi !== null && this.s.RunEnMarxa() && this.s.Fila().t >= this.fi - 1e-9) {
          this.fi = null;
          this.s.CommutaCongelat();
          break;
        }
      }
      if (fets > 0) {
        this.mesura.ticks += fets;
        if (this.s.Pantalla().txt.join('\n') !== comptes || this.pendents.length > 0) this.Sincronitza();
        else this.SincronitzaRun();
      }
    }
    if (fets > 0 || this.canviVista) this.Pinta();
    if (this.congelat && this.crono === 0) this.grafica.Redibuixa(ara, true);
    this.mesura.feinaMs += performance.now() - inici;
    this.mesura.frames += 1;
    if (!this.congelat || this.canviVista) this.Desperta();
    this.canviVista = false;
  }

  private Pinta(): void {
    if (!this.caixaVista) return;
    this.caixa.Ajusta();
    this.caixa.Dibuixa(this.s, kFons);
  }

  // Any operation: the clock brought to now, the operation, then the page follows the model.
  private Fes(f: () => void): void {
    this.AlDia(performance.now());
    f();
    this.Sincronitza();
    this.canviVista = true;
    this.Desperta();
  }

  // ---- Opening a run from the address ----

  // The steps sarvel-cli takes: the reaction, the constant item, the particle number, the
  // diameter, the model and the catalyst, the composition, the data taking; then the
  // disturbances at their run times and a frozen picture when the run's time is up.
  ObreRun(a: Adreca): void {
    const s = this.s;
    this.AlDia(performance.now());
    s.SeleccionaReaccio(a.valor('reaction') ?? '');
    s.TriaConstant(ItemConstant(a.valor('k')));
    const n = Number(a.valor('particles') ?? s.Eines().particules);
    for (let i = 0; i < 40 && s.Eines().particules < n; ++i) s.MesParticules();
    for (let i = 0; i < 40 && s.Eines().particules > n; ++i) s.MenysParticules();
    if (a.valor('diameter') === '1.5') s.Diametre15();
    s.TriaModel(a.valor('model') === 'dynamic' ? 1 : 0);
    if ((a.valor('catalyst') === '1') !== s.AmbCatalitzador()) s.CommutaCatalitzador();
    s.ObreComposicio();
    const percent = (a.valor('percent') ?? '100').split(',');
    percent.forEach((p, k) => s.CanviaPercentatge(k, p));
    s.ValidaComposicio();
    s.PrenDadesCada(Number(a.valor('sample') ?? '1'));
    const v = a.valor('speed');
    if (v !== null) s.MouBarraVelocitat(Number(v));
    const segons = a.valor('seconds');
    if (segons !== null) this.fi = Number(segons);
    for (const at of a.valors('at')) {
      const parts = at.split(':');
      const t = Number(parts[0]);
      const fer = (): void => {
        switch (parts[1]) {
          case 'add': {
            const e = s.Etiquetes().indexOf(parts[2]);
            if (e >= 0) s.CanviQuantitat(e, Number(parts[3]));
            break;
          }
          case 'volume': s.CanviVolum(Number(parts[2])); break;
          case 'temperature': s.CanviTemperatura(Number(parts[2])); break;
          case 'k': s.TriaConstant(ItemConstant(parts[2])); break;
        }
      };
      this.pendents.push({ t, fer });
    }
  }

  // The disturbances of the address due by the run's present time, just before a tick.
  private AplicaPendents(): void {
    if (this.pendents.length === 0 || !this.s.RunEnMarxa()) return;
    const t = this.s.Fila().t;
    while (this.pendents.length > 0 && this.pendents[0].t <= t + 1e-9) this.pendents.shift()!.fer();
  }

  // ---- Menus ----

  private Estat(nom: string): EstatAccio | null {
    const i = this.index.get(nom);
    return i === undefined ? null : this.s.Estat(i);
  }

  private CreaMenus(): void {
    const s = this.s;
    const it = (nom: string, caption: string, fer: () => void): Item => ({ nom, caption, fer });
    // A disturbance item does what the model says it does; what it has to say is shown.
    const pertorba = (nom: string) => () => {
      const avis = s.Pertorba(this.index.get(nom) ?? -1);
      if (avis) MostraAvis(avis);
    };
    const pdf = (fitxer: string) => () => window.open(`dades/${fitxer}`, '_blank', 'noopener');
    const lletres = ['A', 'B', 'C', 'D'];
    // The model's items are captioned as the model captions their buttons.
    const model = (nom: string, fer: () => void): Item => it(nom, this.Estat(nom)?.boto ?? '', fer);
    this.menus = [
      { nom: '', caption: 'Arxiu', grups: [{ titol: '', items: [
        it('', 'Document de text', () => Desa('dades.txt', this.s.Dades().exportacio, 'text/plain')),
        it('', 'Desar el registre (CSV)…', () => this.DesaRegistre()),
      ] }] },
      { nom: 'mnuAccions', caption: 'Accions', grups: [{ titol: '', items: [
        it('', 'Tornar a situació inicial', () => s.TornaAlInici()),
        it('AccionsCongelar', 'Congelar imatge', () => s.CommutaCongelat()),
        it('AccionsPas', 'Avançar un pas', () => s.AvancaUnPas()),
        it('AccionsMarcar', 'Marcar/Desmarcar partícules', () => s.CommutaMarcar()),
      ] }] },
      { nom: 'mnuEines', caption: 'Eines', grups: [
        { titol: 'Nombre de partícules', items: [
          it('EinesNPPre', 'Predeterminat', () => s.NombrePredeterminat()),
          it('EinesNPA', 'Augmentar', () => s.MesParticules()),
          it('EinesNPD', 'Disminuir', () => s.MenysParticules()),
        ] },
        { titol: 'Diàmetre', items: [
          it('EinesDiamPre', 'Predeterminat', () => s.DiametrePredeterminat()),
          it('EinesDiam15', '1,5:1', () => s.Diametre15()),
        ] },
        { titol: 'Afinar', items: [
          it('', '(+)', () => s.AfinaDiametreMes()),
          it('', '(-)', () => s.AfinaDiametreMenys()),
        ] },
        { titol: '', items: [
          it('', 'Cronòmetre', () => s.MostraCrono()),
          it('EinesVel', 'Velocitat del procés', () => s.CommutaVelocitat()),
        ] },
      ] },
      { nom: 'mnuReaccions', caption: 'Tipus de reaccions:', grups: [{ titol: '',
        items: this.m.Reaccions().map((r) => ({ ...it('', r.caption, () => s.SeleccionaReaccio(r.codi)), codi: r.codi })) }] },
      { nom: 'mnuCondicions', caption: 'Condicions de reacció', grups: [
        { titol: '', items: [it('', 'Composició inicial', () => s.ObreComposicio())] },
        { titol: "Constant d'equilibri", items: [0, 1, 2].map((k) =>
          it(['K001', 'K1', 'K100'][k], '', () => s.TriaConstant(k))) },
        { titol: '', items: [
          model('CondiModelClassic', () => s.TriaModel(0)),
          model('CondiModelDinamic', () => s.TriaModel(1)),
        ] },
        { titol: '', items: [model('CondiCatalitzador', () => s.CommutaCatalitzador())] },
        { titol: '', items: [it('', '......Tornar a Tipus de reacció', () => s.TornaATipus())] },
      ] },
      { nom: 'mnuCine', caption: 'Cinètica', grups: [
        { titol: 'Adquirir dades cinètiques', items: [
          it('CineDadesCrono', 'Amb el cronòmetre', () => s.PrenDadesAmbCrono()),
          it('CineDades05', 'Cada 0,5 segons', () => s.PrenDadesCada(0.5)),
          it('CineDades1', '    "      1 segon', () => s.PrenDadesCada(1)),
          it('CineDades2', '    "      2 segons', () => s.PrenDadesCada(2)),
          it('CineDades5', '    "      5 segons', () => s.PrenDadesCada(5)),
          it('CineDades10', '    "    10 segons', () => s.PrenDadesCada(10)),
        ] },
        { titol: '', items: [
          it('', '......Aturar presa de dades', () => s.AturaDades()),
          it('', '......Esborrar dades', () => s.EsborraTaula()),
        ] },
      ] },
      { nom: 'mnuPertorbacions', caption: 'Pertorbacions', grups: [
        { titol: 'Afegir partícules', items: lletres.map((l) => it(`PertAfegir${l}`, '', pertorba(`PertAfegir${l}`))) },
        { titol: 'Treure partícules', items: lletres.map((l) => it(`PertTreure${l}`, '', pertorba(`PertTreure${l}`))) },
        { titol: 'Volum', items: [
          it('PertComprimir', 'Comprimir (V × ½)', pertorba('PertComprimir')),
          it('PertExpandir', 'Expandir (V × 2)', pertorba('PertExpandir')),
          it('PertVolumInicial', 'Volum inicial (V = 1)', pertorba('PertVolumInicial')),
          it('PertVolumAra', '', () => undefined),
        ] },
        { titol: 'Temperatura', items: [
          it('PertEscalfar', 'Escalfar 50 K', pertorba('PertEscalfar')),
          it('PertRefredar', 'Refredar 50 K', pertorba('PertRefredar')),
          it('PertTempInicial', 'Temperatura inicial (298,15 K)', pertorba('PertTempInicial')),
          it('PertTempAra', '', () => undefined),
        ] },
      ] },
      { nom: '', caption: 'Finestra', grups: [{ titol: '', items: [
        it('', 'Presentació', pdf('Presentacio_Sarvel.pdf')),
        it('', 'Introducció teòrica', pdf('T_Sarvel.pdf')),
        it('', 'Propostes de treball', pdf('P_Sarvel.pdf')),
        it('', 'Guia didàctica', pdf('G_Sarvel.pdf')),
      ] }] },
    ];
    const barra = $('menus');
    for (const m of this.menus) {
      const cont = document.createElement('div');
      cont.className = 'menu';
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'menuBoto';
      b.textContent = m.caption;
      b.setAttribute('aria-haspopup', 'true');
      const llista = document.createElement('div');
      llista.className = 'llista';
      llista.hidden = true;
      for (const g of m.grups) {
        if (g.titol) {
          const t = document.createElement('div');
          t.className = 'titolGrup';
          t.textContent = g.titol;
          llista.append(t);
        }
        for (const item of g.items) {
          const e = document.createElement('button');
          e.type = 'button';
          e.className = 'item';
          e.textContent = item.caption;
          e.dataset.nom = item.nom;
          if (item.codi) e.dataset.codi = item.codi;
          e.addEventListener('click', () => {
            this.TancaMenus();
            this.Fes(item.fer);
          });
          item.element = e;
          llista.append(e);
        }
        const sep = document.createElement('hr');
        llista.append(sep);
      }
      llista.lastElementChild?.remove();
      b.addEventListener('click', (ev) => {
        ev.stopPropagation();
        const obert = !llista.hidden;
        this.TancaMenus();
        if (!obert) {
          this.SincronitzaMenus();
          llista.hidden = false;
        }
      });
      m.boto = b;
      m.llista = llista;
      cont.append(b, llista);
      barra.append(cont);
    }
    const ajuda = document.createElement('button');
    ajuda.type = 'button';
    ajuda.className = 'menuBoto';
    ajuda.id = 'mnuAjuda';
    ajuda.textContent = 'Ajuda';
    ajuda.addEventListener('click', () => {
      this.TancaMenus();
      $('textAjuda').textContent = this.m.TextAjuda();
      $<HTMLDialogElement>('ajuda').showModal();
    });
    barra.append(ajuda);
    document.addEventListener('click', () => this.TancaMenus());
  }

  private TancaMenus(): void {
    for (const m of this.menus) if (m.llista) m.llista.hidden = true;
  }

  private DesaRegistre(): void {
    Desa(`registre-${this.s.Reaccio()}.csv`, this.s.RegistreCsv(true), 'text/csv');
  }

  // ---- Controls ----

  private CreaControls(): void {
    const s = this.s;
    const especies = $('especies');
    for (let k = 0; k < 4; ++k) {
      const fila = document.createElement('label');
      fila.className = 'especie';
      const nom = document.createElement('span');
      const entrada = document.createElement('input');
      entrada.type = 'text';
      entrada.inputMode = 'numeric';
      entrada.id = `txt${'ABCD'[k]}`;
      entrada.autocomplete = 'off';
      entrada.addEventListener('input', () => this.Fes(() => s.CanviaPercentatge(k, entrada.value)));
      fila.append(nom, entrada);
      especies.append(fila);
    }
    $('cmdValidar').addEventListener('click', () => this.Fes(() => s.ValidaComposicio()));
    const comptes = $('comptes');
    for (let k = 0; k < 5; ++k) {
      const o = document.createElement('output');
      o.id = `txt${k}`;
      comptes.append(o);
    }
    const llegenda = $('llegenda');
    for (let k = 0; k < 4; ++k) {
      const d = document.createElement('div');
      d.className = 'especieLlegenda';
      d.innerHTML = '<span class="disc"></span><img alt="">';
      llegenda.append(d);
    }
    for (let k = 0; k < 7; ++k) {
      const p = document.createElement('p');
      p.id = `lblTipus${k}`;
      $('textsTipus').append(p);
    }
    const barraK = $<HTMLInputElement>('barraK');
    barraK.addEventListener('input', () => this.Fes(() => s.MouBarraK(Number(barraK.value))));
    const vel = $<HTMLInputElement>('VScrollVel');
    vel.addEventListener('input', () => this.Fes(() => s.MouBarraVelocitat(Number(vel.value))));
    $('cmdIniciCrono').addEventListener('click', () => this.Fes(() => s.ClickIniciCrono()));
    $('cmdTancarCrono').addEventListener('click', () => this.Fes(() => s.ClickTancarCrono()));

    // The graph's view: the counts or the rates, the page's own choice.
    for (const b of $('triaGrafica').querySelectorAll<HTMLButtonElement>('button')) {
      b.addEventListener('click', () => {
        this.grafica.Mostra(b.dataset.vista as VistaGrafica);
        for (const o of $('triaGrafica').querySelectorAll('button')) {
          o.setAttribute('aria-pressed', String(o.dataset.vista === this.grafica.Vista));
        }
      });
    }

    const dades = () => s.Dades();
    $('copiaDades').addEventListener('click', () => {
      void navigator.clipboard?.writeText(dades().text.replace(/\r\n/g, '\n')).then(
        () => MostraAvis('Taula copiada al porta-retalls.'),
        () => MostraAvis("No s'ha pogut copiar la taula."),
      );
    });
    $('desaDadesTxt').addEventListener('click', () => Desa(`dades-${s.Reaccio()}.txt`, dades().exportacio, 'text/plain'));
    $('desaDadesCsv').addEventListener('click', () => Desa(`dades-${s.Reaccio()}.csv`, TaulaCsv(dades().exportacio), 'text/csv'));

    // The disturbance buttons: the items of "Pertorbacions" with a button caption.
    const fila = $('pertorbacions');
    const noms = ['PertAfegirA', 'PertAfegirB', 'PertAfegirC', 'PertAfegirD', 'PertTreureA', 'PertTreureB', 'PertTreureC',
      'PertTreureD', 'PertComprimir', 'PertExpandir', 'PertVolumInicial', 'PertEscalfar', 'PertRefredar'];
    // Under them, on a line of their own, the items of the model and the catalyst as toggles, so
    // that a class or a tablet switches them without the menu; each button is grey with its menu.
    const models = ['CondiModelClassic', 'CondiModelDinamic', 'CondiCatalitzador'];
    const triaModel = document.createElement('div');
    triaModel.id = 'triaModel';
    triaModel.setAttribute('role', 'group');
    triaModel.setAttribute('aria-label', 'Model');
    for (const nom of [...noms, ...models]) {
      const item = this.Item(nom)!;
      const model = models.includes(nom);
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'pert';
      b.id = `boto${nom}`;
      b.dataset.nom = nom;
      b.dataset.menu = model ? 'mnuCondicions' : 'mnuPertorbacions';
      if (model) b.setAttribute('aria-pressed', 'false');
      b.addEventListener('click', () => this.Fes(item.fer));
      (model ? triaModel : fila).append(b);
    }
    fila.append(triaModel);

    // The box: a click marks a particle while marking is on.
    const llenc = $<HTMLCanvasElement>('llenc');
    llenc.addEventListener('pointerdown', (ev) => {
      if (!s.Eines().marcant) return;
      const r = llenc.getBoundingClientRect();
      const [x, y] = this.caixa.ATwips(ev.clientX - r.left, ev.clientY - r.top);
      this.Fes(() => s.MarcaA(x, y));
    });

    document.addEventListener('keydown', (ev) => this.Tecla(ev));
  }

  private Item(nom: string): Item | null {
    for (const m of this.menus) for (const g of m.grups) for (const i of g.items) if (i.nom === nom) return i;
    return null;
  }

  // The desktop's keys: F5 freezes, F6 one step, Ctrl+1 … 4 add, Alt+1 … 4 take out, F7 / F8 / F9
  // the volume, Ctrl+↑ / Ctrl+↓ the temperature, Ctrl+A / Ctrl+D the diameter's fine steps.
  private Tecla(ev: KeyboardEvent): void {
    let nom = '';
    if (ev.key === 'F5') nom = 'AccionsCongelar';
    else if (ev.key === 'F6') nom = 'AccionsPas';
    else if (ev.key === 'F7') nom = 'PertComprimir';
    else if (ev.key === 'F8') nom = 'PertExpandir';
    else if (ev.key === 'F9') nom = 'PertVolumInicial';
    else if (ev.ctrlKey && ev.key === 'ArrowUp') nom = 'PertEscalfar';
    else if (ev.ctrlKey && ev.key === 'ArrowDown') nom = 'PertRefredar';
    else if ((ev.ctrlKey || ev.altKey) && /^Digit[1-4]$/.test(ev.code)) {
      nom = `${ev.ctrlKey ? 'PertAfegir' : 'PertTreure'}${'ABCD'[Number(ev.code.slice(5)) - 1]}`;
    } else if (ev.ctrlKey && (ev.key === 'a' || ev.key === 'd') && !(ev.target instanceof HTMLInputElement)) {
      const menu = this.Estat('mnuEines');
      ev.preventDefault();
      if (menu?.enabled) this.Fes(ev.key === 'a' ? () => this.s.AfinaDiametreMes() : () => this.s.AfinaDiametreMenys());
      return;
    } else if (ev.key === 'Escape') {
      this.TancaMenus();
      return;
    }
    if (!nom) return;
    ev.preventDefault();
    const estat = this.Estat(nom);
    const item = this.Item(nom);
    if (estat?.enabled && estat.visible && item) this.Fes(item.fer);
  }

  // ---- Following the model ----

  private SincronitzaMenus(): void {
    for (const m of this.menus) {
      const em = m.nom ? this.Estat(m.nom) : null;
      if (m.boto) {
        m.boto.disabled = em ? !em.enabled : false;
        m.boto.hidden = em ? !em.visible : false;
      }
      for (const g of m.grups) {
        for (const item of g.items) {
          const e = item.element!;
          const est = item.nom ? this.Estat(item.nom) : null;
          if (!est) continue;
          const text = est.text || item.caption;
          if (e.textContent !== text) e.textContent = text;
          e.disabled = !est.enabled;
          e.hidden = !est.visible;
          e.classList.toggle('marcat', est.checked);
          e.setAttribute('aria-pressed', String(est.checked));
        }
      }
    }
    // Temperature items follow their submenu's state.
    const temp = this.Estat('mnuTemperatura');
    for (const nom of ['PertEscalfar', 'PertRefredar', 'PertTempInicial', 'PertTempAra']) {
      const e = this.Item(nom)?.element;
      if (e && temp && !temp.enabled) e.disabled = true;
    }
    for (const b of document.querySelectorAll<HTMLButtonElement>('#pertorbacions button')) {
      const est = this.Estat(b.dataset.nom!)!;
      const menu = this.Estat(b.dataset.menu!);
      const text = est.boto;
      if (b.textContent !== text) b.textContent = text;
      const tecla = kTecles[b.dataset.nom!];
      b.title = tecla ? `${est.ajuda} (${tecla})` : est.ajuda;
      b.disabled = !est.enabled || !(menu?.enabled ?? true);
      b.hidden = !est.visible || text === '';
      if (b.hasAttribute('aria-pressed')) b.setAttribute('aria-pressed', String(est.checked));
    }
  }

  // What changes while a run ticks: the Q/K line, the rates, the concentrations, the table, the
  // graph, the stopwatch.
  private SincronitzaRun(): void {
    const s = this.s;
    Camps($('lblQK'), s.TextQK());
    Camps($('lblVelocitats'), s.TextVelocitats());
    Camps($('lblConcentracions'), s.TextConcentracions());
    const d = s.Dades();
    if (d.text !== this.textDades) {
      this.textDades = d.text;
      const pre = $('txtDades');
      pre.textContent = d.text.replace(/\r\n/g, '\n');
      pre.scrollTop = pre.scrollHeight;
    }
    if (s.RunEnMarxa()) {
      const p = s.Pantalla();
      this.grafica.Segueix(s.Fila(), s.Formules(), p.llegenda.slice(0, s.Etiquetes().length).map((l) => l.fill), performance.now());
    }
  }

  private Sincronitza(): void {
    const s = this.s;
    const p = s.Pantalla();
    // The pace starts again when the timer starts (a run unfrozen) or its interval changes.
    this.congelat = !s.SegueixRitme(performance.now());
    p.txt.forEach((t, k) => {
      const o = $(`txt${k}`);
      Text(o, t);
      o.hidden = !p.txtVisible[k];
    });
    Text($('lblDS1'), p.lblDS1);
    Text($('lblDS2'), p.lblDS2);
    Text($('lblPropietats'), p.lblPropietats);
    $('lblPropietats').hidden = !p.lblPropietatsVisible;
    this.caixaVista = p.cajaVisible;
    $('caixa').classList.toggle('amagada', !p.cajaVisible);
    const ri = $<HTMLImageElement>('picRI');
    const src = Imatge(p.picRI);
    if (ri.getAttribute('src') !== src && src) ri.src = src;
    ri.hidden = !p.picRIVisible || !src;
    const llegenda = $('llegenda').children;
    p.llegenda.forEach((l, k) => {
      const d = llegenda[k] as HTMLElement;
      d.hidden = !l.visible;
      const disc = d.firstElementChild as HTMLElement;
      disc.style.background = Color(l.fill);
      disc.style.width = disc.style.height = `${l.diametre / 15 / 16}rem`;
      const img = d.lastElementChild as HTMLImageElement;
      const src = Imatge(l.imatge);
      if (src && img.getAttribute('src') !== src) img.src = src;
      img.hidden = !src;
    });

    const demo = s.Demo();
    $('textsTipus').hidden = !demo.textsVisibles;
    demo.textsTipus.forEach((t, k) => Text($(`lblTipus${k}`), t));
    const barraK = $<HTMLInputElement>('barraK');
    if (Number(barraK.value) !== demo.barra) barraK.value = String(demo.barra);
    barraK.hidden = !demo.barraVisible;
    Text($('lblDS0'), demo.textBarra);
    $('lblDS0').hidden = !demo.textBarraVisible;
    $('demo').hidden = !demo.barraVisible && !demo.textBarraVisible;
    document.body.classList.toggle('demostracio', demo.textsVisibles);

    const marc = s.Composicio();
    const frm = $<HTMLFieldSetElement>('frmCompoIni');
    frm.hidden = !marc.visible;
    frm.disabled = !marc.enabled;
    const files = $('especies').children;
    for (let k = 0; k < 4; ++k) {
      const f = files[k] as HTMLElement;
      f.hidden = !marc.especieVisible[k];
      Text(f.firstElementChild as HTMLElement, marc.etiquetes[k]);
      const entrada = f.lastElementChild as HTMLInputElement;
      if (entrada.value !== marc.textos[k]) entrada.value = marc.textos[k];
    }
    $('cmdValidar').hidden = !marc.validarVisible;

    const d = s.Dades();
    $('dades').hidden = !d.taulaVisible;
    $('picCrono').hidden = !d.cronoVisible;
    Text($('lblTempus'), d.crono.tempus);
    Text($('lblMinuts'), d.crono.minuts);
    Text($('lblSegons'), d.crono.segons);
    Text($('lblCent'), d.crono.cent);
    $('cmdIniciCrono').classList.toggle('enMarxa', d.crono.enMarxa);
    if (d.crono.enMarxa && this.crono === 0) {
      this.crono = window.setInterval(() => this.Fes(() => this.s.TickCrono()), kIntervalCrono);
    } else if (!d.crono.enMarxa && this.crono !== 0) {
      clearInterval(this.crono);
      this.crono = 0;
    }

    const eines = s.Eines();
    const vel = $<HTMLInputElement>('VScrollVel');
    if (Number(vel.value) !== eines.velocitat) vel.value = String(eines.velocitat);
    $('velocitat').hidden = !eines.barraVisible;
    $('llenc').classList.toggle('marcant', eines.marcant);

    if (!s.RunEnMarxa()) this.grafica.Buida();
    $('grafica').hidden = !s.RunEnMarxa();
    $('triaGrafica').hidden = !s.RunEnMarxa();
    this.SincronitzaMenus();
    this.SincronitzaRun();
  }
}

// ---- Helpers ----------------------------------------------------------------------------------

function Text(e: HTMLElement, t: string): void {
  if (e.textContent !== t) e.textContent = t;
}

// A readout whose fields the model separates with three spaces ("Q = 0,25   K = 1   → sentit
// directe"): each field a box of its own that never breaks, so a narrow line breaks between
// fields only, and the style sheet can keep each field's room whatever its value.
function Camps(e: HTMLElement, t: string): void {
  if (e.textContent === t) return;
  const camps = t === '' ? [] : t.split('   ');
  e.replaceChildren(...camps.flatMap((c, i) => {
    const span = document.createElement('span');
    span.className = 'camp';
    span.textContent = c;
    return i === 0 ? [span] : ['   ', span];
  }));
}

// A picture of the data folder ("RE_N2O4.bmp") as the site holds it: the sharp set at three
// times the 1024-pixel layout, scaled down by the browser.
function Imatge(cami: string): string {
  if (!cami) return '';
  const nom = cami.split(/[\\/]/).at(-1)!.replace(/\.[a-z]+$/i, '');
  return `dades/x3/${nom}.png`;
}

function Desa(nom: string, text: string, tipus: string): void {
  const url = URL.createObjectURL(new Blob([text], { type: `${tipus};charset=utf-8` }));
  const a = document.createElement('a');
  a.href = url;
  a.download = nom;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// The table's TAB columns as a spreadsheet set up for Catalan reads them: fields separated by
// ";" (the numbers already carry a decimal comma), quoted where a field holds one.
function TaulaCsv(text: string): string {
  return text
    .split(/\r?\n/)
    .map((l) => l.split('\t').map((c) => (/[;"]/.test(c) ? `"${c.replace(/"/g, '""')}"` : c)).join(';'))
    .join('\r\n');
}

// The service worker keeps the site for offline use after a first visit.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', () => void navigator.serviceWorker.register('sw.js').catch(() => undefined));
}

Inicia().catch((e) => MostraError(`No s'ha pogut iniciar la simulació: ${e instanceof Error ? e.message : String(e)}`));
