// Server texts may break lines with "<br>" and escape names as HTML entities
// ("&lt;", "&amp;"); everything else is shown as plain text, so a text can
// never inject markup.

const kEntities: Record<string, string> = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", "#39": "'" };

export function decodeEntities(text: string): string {
  return text.replace(/&(amp|lt|gt|quot|apos|#39);/g, (_, name: string) => kEntities[name]);
}

export function setRichText(element: HTMLElement, text: string): void {
  element.textContent = "";
  text.split(/<br\s*\/?>/i).forEach((line, i) => {
    if (i > 0) element.appendChild(document.createElement("br"));
    element.appendChild(document.createTextNode(decodeEntities(line)));
  });
}
