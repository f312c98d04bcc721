// Server texts may break lines with "<br>"; everything else is shown as plain
// text, so a text can never inject markup.

export function setRichText(element: HTMLElement, text: string): void {
  element.textContent = "";
  text.split(/<br\s*\/?>/i).forEach((line, i) => {
    if (i > 0) element.appendChild(document.createElement("br"));
    element.appendChild(document.createTextNode(line));
  });
}
