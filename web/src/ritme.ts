// The simulation timer's pace. The model was made for a system timer that fires at most every
// 1/64 s: an interval of v ms fires every ceil(v / 15.625) × 15.625 ms (the desktop's
// PeriodeRellotgeMs). Each frame runs the ticks that fell due since the pace started, counting a
// tick due once half its period has passed, up to a frame's worth; a page that fell far behind
// (a hidden tab) lets the missed ticks go instead of racing to catch up.

export const kPasRellotgeMs = 15.625;

export function PeriodeRellotgeMs(intervalMs: number): number {
  const passos = intervalMs <= 1 ? 1 : Math.floor((intervalMs * 8 + 124) / 125);
  return passos * kPasRellotgeMs;
}

// The most ticks one frame runs: a frame of 1/20 s at the fastest pace, as the desktop's timer
// event runs at most 25.
const kMaxTicksPerFrame = 25;

export class Ritme {
  private inici = 0;      // ms, when the pace started
  private fets = 0;       // ticks run since then
  private periode = kPasRellotgeMs;
  private interval = -1;

  // Starts counting again from `araMs` at the period of `intervalMs`.
  Inicia(araMs: number, intervalMs: number): void {
    this.inici = araMs;
    this.fets = 0;
    this.interval = intervalMs;
    this.periode = PeriodeRellotgeMs(intervalMs);
  }

  // The same pace goes on while the interval stays; a new one starts again from now.
  Segueix(araMs: number, intervalMs: number): void {
    if (intervalMs !== this.interval) this.Inicia(araMs, intervalMs);
  }

  // The ticks due at `araMs`, counted as run.
  Deguts(araMs: number): number {
    const deguts = Math.floor((araMs - this.inici + this.periode / 2) / this.periode);
    const ara = Math.max(0, Math.min(deguts - this.fets, kMaxTicksPerFrame));
    this.fets = deguts - this.fets > kMaxTicksPerFrame ? deguts : this.fets + ara;
    return ara;
  }
}
