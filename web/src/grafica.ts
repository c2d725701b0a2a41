// The live graph with uPlot, in one of two views over the run's time: "Quantitats", the counts
// of each species (left axis) and the quotient Q against the constant K (right axis,
// logarithmic); "Velocitats", the forward and backward reaction events per second. Each line has
// a style of its own, so the lines are told apart without colour: the species the desktop
// graph's solid, dashes, dash-dot, dots; the rates solid and dashed. Points come from the
// model's state (Fila()) every 0.1 s of run time, and both views' histories are kept, so the view
// chosen shows the whole run; the plot is redrawn at most 4 times a second.
import uPlot from 'uplot';
import type { FilaGrafica } from './model';
import { Color } from './caixa';
import { T } from './textos';

export type VistaGrafica = 'quantitats' | 'velocitats';

const kPas = 0.1;              // s of run time between points, as the run's record
const kRedibuixMs = 250;       // at most 4 redraws a second
const kEstils: number[][] = [[], [9, 5], [9, 4, 2, 4], [2, 4]];   // pixels at 1920 × 1080
const kAmples = [1.3, 1.1, 1.0, 1.0];                            // times the species' line width
const kColorQ = '#787878';
const kColorK = '#141414';
const kColorDirecta = '#b00000';
const kColorInversa = '#0038b0';

export class GraficaEnDirecte {
  private plot: uPlot | null = null;
  // The run's points: the time, each species' count, Q, K, the forward and the backward rate.
  private dades: (number | null)[][] = [];
  private clau = '';
  private formules: string[] = [];
  private colors: number[] = [];
  private darrerT = -Infinity;
  private pendent = false;
  private darrerRedibuix = 0;
  private escala = 1;
  private vista: VistaGrafica = 'quantitats';

  constructor(private readonly lloc: HTMLElement) {}

  // The columns of the run's points the view shows, the time first.
  private Mostrades(): uPlot.AlignedData {
    const n = this.formules.length;
    const d = this.dades;
    return (this.vista === 'quantitats' ? d.slice(0, n + 3) : [d[0], d[n + 3], d[n + 4]]) as uPlot.AlignedData;
  }

  // The plot of the view chosen over the points so far, at the page's scale.
  private CreaPlot(): void {
    this.plot?.destroy();
    const e = this.escala;
    const lletra = `${Math.round(14 * e)}px sans-serif`;
    const titol = `${Math.round(15 * e)}px sans-serif`;
    const temps: uPlot.Axis = { label: T('Temps (s)'), font: lletra, labelFont: titol, size: 40 * e, labelSize: 24 * e, values: Catala };
    const linia = (label: string, stroke: string, width: number, dash: number[], scale: string): uPlot.Series =>
      ({ label, stroke, width: width * e, dash: dash.map((d) => d * e), scale, points: { show: false } });
    // The left axis of either view: the counts or the rates.
    const esquerre = (label: string, scale: string): uPlot.Axis =>
      ({ label, scale, font: lletra, labelFont: titol, size: 56 * e, labelSize: 24 * e, values: Catala });
    let series: uPlot.Series[];
    let axes: uPlot.Axis[];
    if (this.vista === 'quantitats') {
      series = [
        { label: T('Temps (s)') },
        ...this.formules.map((f, i) => linia(f, Color(this.colors[i]), 2.2 * kAmples[i % 4], kEstils[i % 4], 'n')),
        linia('Q', kColorQ, 1.5, [], 'q'),
        linia('K', kColorK, 2.5, [6, 3], 'q'),
      ];
      axes = [
        temps,
        esquerre(T('Nombre de partícules'), 'n'),
        { label: T('Q i K (escala logarítmica)'), scale: 'q', side: 1, font: lletra, labelFont: titol, size: 64 * e,
          labelSize: 24 * e, grid: { show: false }, values: Catala },
      ];
    } else {
      series = [
        { label: T('Temps (s)') },
        linia(T('v directa'), kColorDirecta, 2.4, [], 'v'),
        linia(T('v inversa'), kColorInversa, 2.4, [10, 6], 'v'),
      ];
      axes = [
        temps,
        esquerre(T('Reaccions per segon (s⁻¹)'), 'v'),
      ];
    }
    const desDeZero: uPlot.Scale = { range: (_u, _min, max) => [0, Math.max(10, max * 1.1)] };
    this.plot = new uPlot(
      {
        width: Math.max(200, this.lloc.clientWidth),
        height: Math.max(150, this.lloc.clientHeight - Math.round(34 * e)),
        series,
        cursor: { drag: { x: false, y: false } },
        scales: { x: { time: false }, n: desDeZero, v: desDeZero, q: { distr: 3 } },
        axes,
        // The legend's marks drawn as their lines: solid, dashed or dotted.
        legend: { show: true, live: false, markers: { dash: (u, i) => Tracat(u.series[i].dash) } },
        // The legend's height is known once the plot is first laid out.
        hooks: { ready: [(u) => this.Ajusta(u)] },
      },
      this.Mostrades(),
      this.lloc,
    );
    this.pendent = false;
  }

  // The plot fills the graph's room less its legend's height as the legend is laid out (one row
  // or more, by the page's scale and the number of lines).
  private Ajusta(u: uPlot | null = this.plot): void {
    if (!u) return;
    const llegenda = u.root.querySelector('.u-legend')?.getBoundingClientRect().height ?? 0;
    const ample = Math.max(200, this.lloc.clientWidth);
    const alt = Math.max(150, this.lloc.clientHeight - Math.ceil(llegenda));
    if (ample !== u.width || alt !== u.height) u.setSize({ width: ample, height: alt });
  }

  // Follows the run: a new run (other species, or its time going back) starts the graph again.
  Segueix(fila: FilaGrafica | null, formules: string[], colors: number[], araMs: number): void {
    if (!fila) return;
    const clau = JSON.stringify([formules, colors]);
    if (clau !== this.clau || fila.t < this.darrerT || !this.plot) {
      this.clau = clau;
      this.formules = formules;
      this.colors = colors;
      this.dades = [[], ...formules.map(() => []), [], [], [], []];
      this.darrerT = -Infinity;
      this.CreaPlot();
    }
    if (fila.t >= this.darrerT + kPas - 1e-9) {
      const n = formules.length;
      this.darrerT = fila.t;
      this.dades[0].push(fila.t);
      for (let i = 0; i < n; ++i) this.dades[i + 1].push(fila.comptes[i]);
      this.dades[n + 1].push(fila.q !== null && fila.q > 0 ? fila.q : null);
      this.dades[n + 2].push(fila.k > 0 ? fila.k : null);
      this.dades[n + 3].push(fila.vd);
      this.dades[n + 4].push(fila.vi);
      this.pendent = true;
    }
    this.Redibuixa(araMs, false);
  }

  Redibuixa(araMs: number, ara: boolean): void {
    if (!this.plot || !this.pendent) return;
    if (!ara && araMs - this.darrerRedibuix < kRedibuixMs) return;
    this.darrerRedibuix = araMs;
    this.pendent = false;
    this.plot.setData(this.Mostrades());
  }

  // The view shown; the other keeps its points.
  Mostra(vista: VistaGrafica): void {
    if (vista === this.vista) return;
    this.vista = vista;
    if (this.plot) this.CreaPlot();
  }

  get Vista(): VistaGrafica {
    return this.vista;
  }

  // The page's scale (1 at 1920 × 1080) and the graph's room changed.
  Mida(escala: number): void {
    if (escala !== this.escala) {
      this.escala = escala;
      if (this.plot) this.CreaPlot();
      return;
    }
    this.Ajusta();
  }

  Buida(): void {
    this.plot?.destroy();
    this.plot = null;
    this.clau = '';
    this.dades = [];
  }

  get Punts(): number {
    return this.dades[0]?.length ?? 0;
  }

  // The lines the plot draws: each one's label, its points and how many of them have a value.
  get Series(): { etiqueta: string; punts: number; valors: number }[] {
    if (!this.plot) return [];
    const d = this.plot.data;
    return this.plot.series.slice(1).map((s, i) => {
      const valors = d[i + 1] as (number | null)[];
      return { etiqueta: s.label as string, punts: valors.length, valors: valors.filter((v) => v !== null).length };
    });
  }
}

// A line's dash pattern as a border style for its legend mark.
function Tracat(dash: number[] | undefined): string {
  if (!dash || dash.length === 0) return 'solid';
  return dash[0] <= dash[1] ? 'dotted' : 'dashed';
}

// Tick labels as Catalan writes numbers: a decimal comma, no grouping ("0,2", "1200").
function Catala(_u: uPlot, valors: number[]): string[] {
  return valors.map((v) => (v == null ? '' : v.toLocaleString('ca', { useGrouping: false, maximumFractionDigits: 6 })));
}
