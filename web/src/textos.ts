// The page's own texts, in the language of the model's text catalogue. The page names a text by
// its Catalan wording, the catalogue's identifier; the model lists every such text
// (TextsPagina, web/bindings/sarvel_web.cpp) with its wording in the current language. Until the
// model has loaded, and for a text it does not list, the Catalan wording is shown.

let textos: Record<string, string> | null = null;

export function CarregaTextos(t: Record<string, string>): void {
  textos = t;
}

// The text `id` in the current language.
export function T(id: string): string {
  if (textos === null) return id;
  const t = textos[id];
  if (t === undefined) {
    console.error(`text not in the catalogue: ${id}`);
    return id;
  }
  return t;
}

// A message whose arguments take the places %1 .. %9 of the text `id` in the current language;
// "%%" is a percent sign, and a place with no argument stays as it is written.
export function Tf(id: string, ...args: string[]): string {
  return T(id).replace(/%([1-9%])/g, (lloc, n: string) => (n === '%' ? '%' : args[Number(n) - 1] ?? lloc));
}

// The texts of the page's markup: every element with a data-t attribute has its text (when it
// holds no other element) and its aria-label and content attributes given in the current language.
export function TraduixPagina(arrel: ParentNode): void {
  for (const e of arrel.querySelectorAll<HTMLElement>('[data-t]')) {
    if (e.childElementCount === 0 && e.textContent) e.textContent = T(e.textContent);
    for (const nom of ['aria-label', 'content']) {
      const valor = e.getAttribute(nom);
      if (valor) e.setAttribute(nom, T(valor));
    }
  }
}
