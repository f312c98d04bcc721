// Small element builders shared by the screens and dialogs.

export function element<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  className: string,
  parent?: HTMLElement,
): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  if (className) node.className = className;
  parent?.appendChild(node);
  return node;
}

export function button(text: string, className: string, onClick: () => void, parent?: HTMLElement): HTMLButtonElement {
  const node = element("button", `q7-button ${className}`.trim(), parent);
  node.type = "button";
  node.textContent = text;
  node.addEventListener("click", onClick);
  return node;
}
