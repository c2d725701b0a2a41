// The browser edition's page: the model (the C++ session compiled to WebAssembly) decides every
// text, number and state, and the pace of its timer; the page lays them out, passes the user's
// clicks and keys on, and runs the ticks that fall due at each animation frame.
import type { SarvelModul, Sessio, EstatAccio, EntradaAccio } from './model';
import { LlegeixAdreca } from './adreca';
import { VistaCaixa, Color } from './caixa';
import { GraficaEnDirecte, type VistaGrafica } from './grafica';
import { CarregaTextos, T, Tf, TraduixPagina } from './textos';

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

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
  CarregaTextos(modul.TextsPagina());
  TraduixPagina(document);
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
  // The address is only read here, in no time: the model starts its live run from the same options.
  const run = adreca.obreRun ? modul.LlegeixRun(adreca.args) : null;
  if (run !== null && !run.ok) MostraError(run.error);
  const llavor = run?.ok ? run.llavor : null;
  const pagina = new Pagina(modul, llavor ?? String(Math.floor(Math.random() * 0x100000000)));
  if (run?.ok) pagina.ObreRun(adreca.args, run.segons ?? null);
  pagina.Comenca();
}

function MostraAvis(text: string): void {
  const a = $('avis');
  a.textContent = text;
  a.hidden = text === '';
}

// ---- The page -------------------------------------------------------------------------------

interface Item {
  accio: number;             // its row of the model's table of actions, -1 for a reaction
  nom: string;               // the row's name, '' for a reaction
  caption: string;           // the desktop window's caption, without its access key
  tecla: string;             // the desktop's key, '' for none
  estat: boolean;            // the model decides its state (Estat)
  menus: number[];           // the menus around it whose state the model decides: greyed with them
  global: boolean;           // its key works whatever menu is greyed
  fer: () => void;
  codi?: string;             // a reaction's code, for its item of "Tipus de reaccions:"
  element?: HTMLButtonElement;
}

interface Menu {
  accio: number;             // its row of the model's table of actions
  estat: boolean;            // the model decides whether it is on
  caption: string;
  grups: { titol: string; items: Item[] }[];
  boto?: HTMLButtonElement;
  llista?: HTMLElement;
}

class Pagina {
  private readonly s: Sessio;
  private readonly taula: EntradaAccio[];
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
  private fi: number | null = null;
  readonly mesura = { frames: 0, ticks: 0, feinaMs: 0, primeraImatge: 0 };

  constructor(private readonly m: SarvelModul, llavor: string) {
    this.s = new m.Sessio(llavor);
    this.taula = m.Accions();
    this.taula.forEach((e, i) => this.index.set(e.nom, i));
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
        if (this.s.Pantalla().txt.join('\n') !== comptes || this.s.PertorbacionsPendents()) this.Sincronitza();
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

  // The run of the address's options (sarvel-cli's command line), started by the model as
  // sarvel-cli starts it, with its disturbances at their run times and a frozen picture when the
  // run's `segons` are up (none: it goes on).
  ObreRun(args: string[], segons: number | null): void {
    this.AlDia(performance.now());
    const error = this.s.IniciaRun(args);
    if (error !== '') {
      MostraError(error);
      return;
    }
    this.fi = segons;
  }

  // The address's disturbances due by the run's present time, just before a tick.
  private AplicaPendents(): void {
    for (const avis of this.s.AplicaPertorbacions()) MostraAvis(avis);
  }

  // ---- Menus ----

  private Estat(nom: string): EstatAccio | null {
    const i = this.index.get(nom);
    return i === undefined ? null : this.s.Estat(i);
  }

  // The menus from the model's table, as the desktop window's: each submenu a group of its menu
  // under its caption, a line where the desktop has one. The items the page carries out itself
  // are those it has a way to: the data's text, the record, the documents and the help.
  private CreaMenus(): void {
    const s = this.s;
    const taula = this.taula;
    const pdf = (fitxer: string) => () => window.open(`dades/${fitxer}`, '_blank', 'noopener');
    const propis: Record<string, () => void> = {
      ArxiuText: () => Desa('dades.txt', this.s.Dades().exportacio, 'text/plain'),
      ArxiuRegistre: () => this.DesaRegistre(),
      FinPre: pdf('Presentacio_Sarvel.pdf'),
      FinTeo: pdf('T_Sarvel.pdf'),
      FinProp: pdf('P_Sarvel.pdf'),
      FinGuia: pdf('G_Sarvel.pdf'),
      mnuAjuda: () => {
        $('textAjuda').textContent = this.m.TextAjuda();
        $<HTMLDialogElement>('ajuda').showModal();
      },
    };
    // What the model says of an item (a box too full for a disturbance's particles) is shown.
    const executa = (accio: number) => () => {
      const avis = s.Executa(accio);
      if (avis) MostraAvis(avis);
    };
    const item = (accio: number, menus: number[]): Item | null => {
      const e = taula[accio];
      const fer = e.tipus === 'lectura' ? () => undefined : e.frontal ? propis[e.nom] : executa(accio);
      if (!fer) return null;
      return { accio, nom: e.nom, caption: SenseTecla(e.caption), tecla: e.tecla, estat: e.estat, menus, global: e.global, fer };
    };
    const fills = (pare: number) => taula.flatMap((e, i) => (e.pare === pare ? [i] : []));
    // A menu's groups: runs of its own items, each submenu's after the submenu's caption.
    const grups = (pare: number, titol: string, menus: number[]): Menu['grups'] => {
      const fets: Menu['grups'] = [];
      let grup: Menu['grups'][number] = { titol, items: [] };
      const tanca = () => {
        if (grup.items.length > 0) fets.push(grup);
        grup = { titol: '', items: [] };
      };
      for (const i of fills(pare)) {
        const e = taula[i];
        if (e.separa) tanca();
        if (e.tipus === 'menu') {
          const sub = grups(i, SenseTecla(e.caption), e.estat ? [...menus, i] : menus);
          if (sub.length > 0) {
            tanca();
            fets.push(...sub);
          }
        } else {
          const it = item(i, menus);
          if (it) grup.items.push(it);
        }
      }
      tanca();
      return fets;
    };
    const reaccions = (): Menu['grups'] => [{ titol: '', items: this.m.Reaccions().map((r) => ({
      accio: -1, nom: '', caption: r.caption, tecla: '', estat: false, menus: [], global: false,
      fer: () => s.SeleccionaReaccio(r.codi), codi: r.codi,
    })) }];
    const barra = $('menus');
    this.menus = [];
    for (const i of fills(-1)) {
      const e = taula[i];
      if (e.tipus !== 'menu') {
        const fer = propis[e.nom];
        if (!fer) continue;
        const b = document.createElement('button');
        b.type = 'button';
        b.className = 'menuBoto';
        b.id = e.nom;
        b.textContent = SenseTecla(e.caption);
        b.addEventListener('click', () => {
          this.TancaMenus();
          fer();
        });
        barra.append(b);
        continue;
      }
      const menu: Menu = { accio: i, estat: e.estat, caption: SenseTecla(e.caption),
        grups: e.nom === 'mnuReaccions' ? reaccions() : grups(i, '', e.estat ? [i] : []) };
      this.menus.push(menu);
      this.CreaMenu(barra, menu);
    }
    document.addEventListener('click', () => this.TancaMenus());
  }

  private CreaMenu(barra: HTMLElement, m: Menu): void {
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
        () => MostraAvis(T('Taula copiada al porta-retalls.')),
        () => MostraAvis(T("No s'ha pogut copiar la taula.")),
      );
    });
    $('desaDadesTxt').addEventListener('click', () => Desa(`dades-${s.Reaccio()}.txt`, dades().exportacio, 'text/plain'));
    $('desaDadesCsv').addEventListener('click', () => Desa(`dades-${s.Reaccio()}.csv`, TaulaCsv(dades().exportacio), 'text/csv'));

    // The disturbance buttons, in the model's order (kBotonsPertorbacio).
    const fila = $('pertorbacions');
    const botons = this.m.Botons();
    const noms = botons.pertorbacions.map((i) => this.taula[i].nom);
    // Under them, on a line of their own, the items of the model and the catalyst as toggles, so
    // that a class or a tablet switches them without the menu; each button is grey with its menu.
    const models = botons.models.map((i) => this.taula[i].nom);
    const triaModel = document.createElement('div');
    triaModel.id = 'triaModel';
    triaModel.setAttribute('role', 'group');
    triaModel.setAttribute('aria-label', T('Model'));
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

  // The desktop's keys, as the model's table gives them: F5 freezes, F6 one step, Shift+F5 … F8 the
  // pace, Ctrl+1 … 4 add, Alt+1 … 4 take out, F7 / F8 / F9 the volume, Ctrl+↑ / Ctrl+↓ the
  // temperature, Ctrl+A / Ctrl+D the diameter's fine steps (a text box keeps its own Ctrl+A).
  // An item's key works while the item is on and, unless it works whatever menu is greyed, its menus.
  private Tecla(ev: KeyboardEvent): void {
    if (ev.key === 'Escape') {
      this.TancaMenus();
      return;
    }
    for (const m of this.menus) {
      for (const g of m.grups) {
        for (const item of g.items) {
          if (!item.tecla || !EsTecla(ev, item.tecla)) continue;
          if (/\+[A-Z]$/.test(item.tecla) && ev.target instanceof HTMLInputElement) return;
          ev.preventDefault();
          const estat = this.s.Estat(item.accio);
          const menus = item.global || item.menus.every((k) => this.s.Estat(k).enabled);
          if (estat.enabled && estat.visible && menus) this.Fes(item.fer);
          return;
        }
      }
    }
  }

  // ---- Following the model ----

  private SincronitzaMenus(): void {
    const estats = new Map<number, EstatAccio>();
    const estat = (accio: number): EstatAccio => {
      let e = estats.get(accio);
      if (!e) estats.set(accio, (e = this.s.Estat(accio)));
      return e;
    };
    for (const m of this.menus) {
      const em = m.estat ? estat(m.accio) : null;
      if (m.boto) {
        m.boto.disabled = em ? !em.enabled : false;
        m.boto.hidden = em ? !em.visible : false;
      }
      for (const g of m.grups) {
        for (const item of g.items) {
          const e = item.element!;
          if (!item.estat) continue;
          const est = estat(item.accio);
          const text = est.text || item.caption;
          if (e.textContent !== text) e.textContent = text;
          // Greyed with a submenu the model greys ("Temperatura" for the generic reactions).
          e.disabled = !est.enabled || item.menus.some((k) => !estat(k).enabled);
          e.hidden = !est.visible;
          e.classList.toggle('marcat', est.checked);
          e.setAttribute('aria-pressed', String(est.checked));
        }
      }
    }
    for (const b of document.querySelectorAll<HTMLButtonElement>('#pertorbacions button')) {
      const est = this.Estat(b.dataset.nom!)!;
      const menu = this.Estat(b.dataset.menu!);
      const text = est.boto;
      if (b.textContent !== text) b.textContent = text;
      const tecla = TeclaMostrada(this.Item(b.dataset.nom!)?.tecla ?? '');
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

// A caption without its access key: "Con&dicions de reacció" → "Condicions de reacció".
function SenseTecla(caption: string): string {
  return caption.replace(/&(.)/g, '$1');
}

// A key as the desktop names it ("Ctrl+Up") as a tooltip shows it: "Ctrl+↑".
function TeclaMostrada(tecla: string): string {
  return tecla.replace(/\bUp$/, '↑').replace(/\bDown$/, '↓');
}

// Whether a key press is the desktop's key `tecla` ("F5", "Shift+F8", "Ctrl+1", "Alt+2", "Ctrl+Up",
// "Ctrl+A"): the same modifiers, and the digit by its place on the keyboard, whatever the layout
// makes of it with Alt.
function EsTecla(ev: KeyboardEvent, tecla: string): boolean {
  const parts = tecla.split('+');
  const tecles = parts.pop()!;
  if (ev.ctrlKey !== parts.includes('Ctrl') || ev.altKey !== parts.includes('Alt') || ev.shiftKey !== parts.includes('Shift')) {
    return false;
  }
  if (/^[0-9]$/.test(tecles)) return ev.code === `Digit${tecles}`;
  if (/^[A-Z]$/.test(tecles)) return ev.key.toUpperCase() === tecles;
  const noms: Record<string, string> = { Up: 'ArrowUp', Down: 'ArrowDown' };
  return ev.key === (noms[tecles] ?? tecles);
}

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

Inicia().catch((e) => MostraError(Tf("No s'ha pogut iniciar la simulació: %1", e instanceof Error ? e.message : String(e))));
