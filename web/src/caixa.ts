// The box on a <canvas>: the model's polygons and particles, given in twips of the box picture,
// scaled to the canvas and centred in it. The faces and edges are one cached picture per size
// and box; the particles are drawn over it every frame that ticks ran.
import type { Sessio } from './model';

export function Color(rgb: number): string {
  return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
}

// Twips to a pixel of the desktop layout at scale 1.
const kTwipsPerPixel = 15;

export class VistaCaixa {
  private readonly ctx: CanvasRenderingContext2D;
  private fons: HTMLCanvasElement | null = null;
  private caixaDibuixada = -1;
  private escala = 1;    // canvas pixels per twip
  private origenX = 0;   // canvas pixels
  private origenY = 0;
  private colors = new Map<number, string>();

  constructor(private readonly canvas: HTMLCanvasElement) {
    const ctx = canvas.getContext('2d', { alpha: false });
    if (!ctx) throw new Error('canvas 2d');
    this.ctx = ctx;
  }

  // The canvas follows its box on the page, in device pixels; true when its size changed.
  Ajusta(): boolean {
    const r = this.canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(r.width * dpr));
    const h = Math.max(1, Math.round(r.height * dpr));
    if (w === this.canvas.width && h === this.canvas.height) return false;
    this.canvas.width = w;
    this.canvas.height = h;
    this.caixaDibuixada = -1;
    return true;
  }

  private ColorDe(rgb: number): string {
    let c = this.colors.get(rgb);
    if (!c) {
      c = Color(rgb);
      this.colors.set(rgb, c);
    }
    return c;
  }

  private RefaFons(s: Sessio, fonsPagina: string): void {
    const caixa = s.Caixa();
    const W = this.canvas.width;
    const H = this.canvas.height;
    this.escala = Math.min(W / caixa.width, H / caixa.height);
    this.origenX = (W - caixa.width * this.escala) / 2;
    this.origenY = (H - caixa.height * this.escala) / 2;
    const fons = this.fons ?? document.createElement('canvas');
    fons.width = W;
    fons.height = H;
    const c = fons.getContext('2d', { alpha: false })!;
    c.fillStyle = fonsPagina;
    c.fillRect(0, 0, W, H);
    c.fillStyle = this.ColorDe(caixa.colorFons);
    c.fillRect(this.origenX, this.origenY, caixa.width * this.escala, caixa.height * this.escala);
    c.save();
    c.translate(this.origenX, this.origenY);
    c.scale(this.escala, this.escala);
    const traca = (punts: number[], tanca: boolean) => {
      c.beginPath();
      c.moveTo(punts[0], punts[1]);
      for (let i = 2; i + 1 < punts.length; i += 2) c.lineTo(punts[i], punts[i + 1]);
      if (tanca) c.closePath();
    };
    c.fillStyle = this.ColorDe(caixa.colorCares);
    for (const cara of caixa.cares) {
      traca(cara, true);
      c.fill();
    }
    c.strokeStyle = this.ColorDe(caixa.colorArestes);
    c.lineJoin = 'round';
    caixa.arestes.forEach((aresta, i) => {
      c.lineWidth = Math.max(1, (caixa.amplesArestes[i] ?? 1) * kTwipsPerPixel * this.escala) / this.escala;
      traca(aresta, false);
      c.stroke();
    });
    if (caixa.condicions) {
      c.fillStyle = this.ColorDe(caixa.colorArestes);
      c.font = `${12 * kTwipsPerPixel}px sans-serif`;
      c.textBaseline = 'top';
      c.fillText(caixa.condicions, caixa.condicionsLeft, caixa.condicionsTop);
    }
    c.restore();
    this.fons = fons;
  }

  // Draws the box and its particles; `fonsPagina` is the colour round the box.
  Dibuixa(s: Sessio, fonsPagina: string): void {
    const canviada = s.CaixaCanviada();
    if (canviada !== this.caixaDibuixada || !this.fons) {
      this.RefaFons(s, fonsPagina);
      this.caixaDibuixada = canviada;
    }
    const c = this.ctx;
    c.drawImage(this.fons!, 0, 0);
    const e = this.escala;
    const px = kTwipsPerPixel * e;   // canvas pixels per pixel of the desktop layout at scale 1
    for (const p of s.Particules()) {
      const rx = (p.width * e) / 2;
      const ry = (p.height * e) / 2;
      c.beginPath();
      c.ellipse(this.origenX + p.left * e + rx, this.origenY + p.top * e + ry, rx, ry, 0, 0, 2 * Math.PI);
      c.fillStyle = this.ColorDe(p.fill);
      c.fill();
      if (p.borderWidth > 0) {
        c.lineWidth = Math.max(1, p.borderWidth * px);
        c.strokeStyle = this.ColorDe(p.border);
        c.stroke();
      }
    }
  }

  // A point of the canvas (CSS pixels from its corner) in twips of the box picture.
  ATwips(x: number, y: number): [number, number] {
    const dpr = window.devicePixelRatio || 1;
    return [(x * dpr - this.origenX) / this.escala, (y * dpr - this.origenY) / this.escala];
  }
}
