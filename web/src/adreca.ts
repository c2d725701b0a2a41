// A page address that opens a run: its query parameters are sarvel-cli's options, written without
// the leading dashes (`?reaction=N2O4&percent=100,0&seconds=60&at=20:add:NO2:10`), and
// `output=table` asks for the kinetic table instead of the live page. The options are read by the
// model (LlegeixRun), as sarvel-cli reads them.

export interface Adreca {
  args: string[];        // the command line sarvel-cli would get, in the address's order
  taula: boolean;        // output=table
  obreRun: boolean;      // the address names a run (any option at all)
}

export function LlegeixAdreca(cerca: string): Adreca {
  const params = new URLSearchParams(cerca);
  const args: string[] = [];
  let taula = false;
  for (const [nom, valor] of params) {
    if (nom === 'output') {
      taula = valor === 'table';
      continue;
    }
    // "--name=value" keeps a value that starts with dashes (a negative count) a value.
    args.push(`--${nom}=${valor}`);
  }
  return {
    args,
    taula,
    obreRun: args.length > 0,
  };
}
