// Checks a built module under node against the native sarvel-cli: the same tables to the byte for
// a set of runs, then a few timings. Usage:
//   node web/wasm/check.mjs OUT path/to/sarvel-cli
import { readFileSync } from "node:fs";
import { spawnSync } from "node:child_process";
import { performance } from "node:perf_hooks";
import { pathToFileURL } from "node:url";
import path from "node:path";

const [out, cli] = process.argv.slice(2);
if (!out || !cli) {
  console.error("usage: node web/wasm/check.mjs OUT SARVEL_CLI");
  process.exit(2);
}
const { default: createSarvel } = await import(pathToFileURL(path.resolve(out, "sarvel.js")).href);
const m = await createSarvel({ wasmBinary: readFileSync(path.resolve(out, "sarvel.wasm")) });

const runs = [
  "--reaction A2B --seconds 40 --seed 1",
  "--reaction N2O4 --percent 100,0 --seconds 60 --seed 2",
  "--reaction N2O4 --percent 0,100 --k 0.01 --particles 225 --seconds 30 --seed 3",
  "--reaction ABC --percent 0,0,100 --k 100 --seconds 40 --seed 4",
  "--reaction SO2Cl2 --percent 50,50,0 --sample 0.5 --seconds 20 --seed 6",
  "--reaction H2F2 --percent 50,50,0 --diameter 1.5 --seconds 30 --seed 9",
  "--reaction H2Br2 --percent 50,50,0 --interval-ms 10 --seconds 30 --seed 11",
  "--reaction H2I2 --percent 0,0,100 --k 100 --sample 5 --seconds 90 --seed 12",
  "--reaction N2O4 --percent 100,0 --seconds 60 --seed 16 --at 20:add:NO2:10 --at 35:volume:0.5 --at 50:temperature:348.15",
  "--reaction H2I2 --percent 50,50,0 --seconds 60 --seed 17 --at 15:add:HI:-10 --at 30:volume:2 --at 45:k:0.01",
  "--reaction ABC --percent 0,0,100 --k 0.01 --seconds 30 --seed 1 --at 0:add:C:419",
  "--reaction PCl3Cl2 --percent 0,0,100 --seconds 40 --seed 20 --at 10:temperature:600 --at 25:temperature:250 --diameter 1.5",
  "--reaction N2O4 --percent 50,50 --particles 169 --seconds 600 --seed 23 --at 100:volume:0.5 --at 300:temperature:250",
  "--reaction SO2Cl2 --percent 101,0,0 --seed 24",
  "--reaction XYZ --seed 25",
  "--reaction A2B --seconds 1e400 --seed 1",
  "--reaction A2B --seconds +5 --seed 1",
  "--help",
];
let failures = 0;
for (const line of runs) {
  const args = line.split(" ");
  const native = spawnSync(cli, args, { encoding: "utf8" });
  const r = m.ExecutaTaula(args);
  const err = [...r.avisos, ...(r.ok ? [] : [r.error])].map((s) => s + "\n").join("");
  const same = r.text === native.stdout && err === native.stderr && r.ok === (native.status !== 2);
  if (!same) failures++;
  console.log(`${same ? "same     " : "DIFFERENT"} ${line}`);
}

let t0 = performance.now();
m.ExecutaTaula("--reaction N2O4 --percent 100,0 --seconds 3600 --seed 1".split(" "));
console.log(`an hour of N2O4: ${((performance.now() - t0) / 1000).toFixed(2)} s`);

const s = new m.Sessio("1");
const error = s.IniciaRun("--reaction N2O4 --percent 100,0 --particles 225".split(" "));
if (error !== "") throw new Error(error);
s.SegueixRitme(0);
const ticks = 2000;
t0 = performance.now();
for (let i = 0; i < ticks; i++) {
  s.AvancaAlTick();
  s.Tick();
}
const tick = (performance.now() - t0) / ticks;
t0 = performance.now();
for (let i = 0; i < ticks; i++) s.Particules();
const frame = (performance.now() - t0) / ticks;
console.log(`225 particles: a tick ${(tick * 1000).toFixed(1)} µs, Particules() ${(frame * 1000).toFixed(1)} µs`);
console.log(s.TextQK(), "|", s.TextVelocitats(), "|", s.TextConcentracions(), "|", JSON.stringify(s.Fila()));
s.delete();
process.exit(failures === 0 ? 0 : 1);
