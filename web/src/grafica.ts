// The live graph with uPlot: the counts of each species against the run's time (left axis) and
// the quotient Q against the constant K (right axis, logarithmic), over the whole run. Each
// species has the desktop graph's line style, so the lines are told apart without colour: solid,
// dashes, dash-dot, dots. Points come from the model's state (Fila()) every 0.1 s of run time;
// the plot is redrawn at most 4 times a second.
import uPlot from 'uplot';
import type { FilaGrafica } from './model';
import { Color } from './caixa';

const kPas = 0.1;              // s of run time between points, as the run's record
const kRedibuixMs = 250;       // at most 4 redraws a second
const kEstils: number[][] = [[], [9, 5], [9, 4, 2, 4], [2, 4]];   // pixels at 1920 × 1080
const kAmples = [1.3, 1.1, 1.0, 1.0];                            // times the species' line width
const kColorQ = '#787878';
const kColorK = '#141414';

export class GraficaEnDirecte {
  private plot: uPlot | null = null;
  private dades: (number | null)[][] = [];
  private clau = '';
  private formules: string[] = [];
  private colors: number[] = [];
  private darrerT = -Infinity;
  private pendent = false;
  private darrerRedibuix = 0;
  private escala = 1;

  constructor(private readonly lloc: HTMLElement) {}

  // Starts an empty graph for `formules` (the species' names) in their `colors` (0xRRGGBB).
  private Inicia(formules: string[], colors: number[]): void {
    this.plot?.destroy();
    this.dades = [[], ...formules.map(() => []), [], []];
    const r = this.lloc.getBoundingClientRect();
    const e = this.escala;
    const series: uPlot.Series[] = [
      { label: 'Temps (s)' },
      ...formules.map((f, i) => ({
        label: f,
        stroke: Color(colors[i]),
        width: 2.2 * kAmples[i % 4] * e,
        dash: kEstils[i % 4].map((d) => d * e),
        scale: 'n',
        points: { show: false },
      })),
      { label: 'Q', stroke: kColorQ, width: 1.5 * e, scale: 'q', points: { show: false } },
      { label: 'K', stroke: kColorK, width: 2.5 * e, dash: [6 * e, 3 * e], scale: 'q', points: { show: false } },
    ];
    const lletra = `${Math.round(14 * e)}px sans-serif`;
    const titol = `${Math.round(15 * e)}px sans-serif`;
    this.plot = new uPlot(
      {
        width: Math.max(200, Math.floor(r.width)),
        height: Math.max(150, Math.floor(r.height) - Math.round(34 * e)),
        series,
        cursor: { drag: { x: false, y: false } },
        scales: { x: { time: false }, n: { range: (_u, _min, max) => [0, Math.max(10, max * 1.1)] }, q: { distr: 3 } },
        axes: [
          { label: 'Temps (s)', font: lletra, labelFont: titol, size: 40 * e, labelSize: 24 * e, values: Catala },
          { label: 'Nombre de partícules', scale: 'n', font: lletra, labelFont: titol, size: 56 * e, labelSize: 24 * e,
            values: Catala },
          { label: 'Q i K (escala logarítmica)', scale: 'q', side: 1, font: lletra, labelFont: titol, size: 64 * e,
            labelSize: 24 * e, grid: { show: false }, values: Catala },
        ],
        legend: { show: true, live: false },
      },
      this.dades as uPlot.AlignedData,
      this.lloc,
    );
    this.darrerT = -Infinity;
  }

  // Follows the run: a new run (other species, or its time going back) starts the graph again.
  Segueix(fila: FilaGrafica | null, formules: string[], colors: number[], araMs: number): void {
    if (!fila) return;
    const clau = JSON.stringify([formules, colors]);
    if (clau !== this.clau || fila.t < this.darrerT || !this.plot) {
      this.clau = clau;
      this.formules = formules;
      this.colors = colors;
      this.Inicia(formules, colors);
    }
    if (fila.t >= this.darrerT + kPas - 1e-9) {
      this.darrerT = fila.t;
      this.dades[0].push(fila.t);
      for (let i = 0; i < formules.length; ++i) this.dades[i + 1].push(fila.comptes[i]);
      this.dades[formules.length + 1].push(fila.q !== null && fila.q > 0 ? fila.q : null);
      this.dades[formules.length + 2].push(fila.k > 0 ? fila.k : null);
      this.pendent = true;
    }
    this.Redibuixa(araMs, false);
  }

  Redibuixa(araMs: number, ara: boolean): void {
    if (!this.plot || !this.pendent) return;
    if (!ara && araMs - this.darrerRedibuix < kRedibuixMs) return;
    this.darrerRedibuix = araMs;
    this.pendent = false;
    this.plot.setData(this.dades as uPlot.AlignedData);
  }

  // The page's scale (1 at 1920 × 1080) and the graph's room changed.
  Mida(escala: number): void {
    const r = this.lloc.getBoundingClientRect();
    if (escala !== this.escala && this.plot) {
      this.escala = escala;
      const dades = this.dades;
      this.Inicia(this.formules, this.colors);
      this.dades.forEach((s, i) => s.push(...dades[i]));
      this.darrerT = dades[0].at(-1) ?? -Infinity;
      this.plot?.setData(this.dades as uPlot.AlignedData);
      return;
    }
    this.escala = escala;
    this.plot?.setSize({ width: Math.max(200, Math.floor(r.width)), height: Math.max(150, Math.floor(r.height) - Math.round(34 * escala)) });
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
}

// Tick labels as Catalan writes numbers: a decimal comma, no grouping ("0,2", "1200").
function Catala(_u: uPlot, valors: number[]): string[] {
  return valors.map((v) => (v == null ? '' : v.toLocaleString('ca', { useGrouping: false, maximumFractionDigits: 6 })));
}
