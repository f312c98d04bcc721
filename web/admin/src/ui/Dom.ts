// Element builders for the console, on top of the player client's.

import { button, element } from "../../../player/src/ui/Dom";

export { button, element };

/** A text input with a visible label (the label wraps the input). */
export function labelled(
  text: string,
  control: HTMLElement,
  className: string,
  parent?: HTMLElement,
): HTMLLabelElement {
  const label = element("label", className, parent);
  element("span", "q7a-label__text", label).textContent = text;
  label.appendChild(control);
  return label;
}

export function input(type: string, className: string, parent?: HTMLElement): HTMLInputElement {
  const node = element("input", className, parent);
  node.type = type;
  return node;
}

/** Removes every child of `node`. */
export function clear(node: HTMLElement): void {
  while (node.firstChild) node.removeChild(node.firstChild);
}

/** A form field: a label holding its caption, the control goes in after. */
export function field(text: string, parent: HTMLElement): HTMLLabelElement {
  const label = element("label", "q7a-field", parent);
  element("span", "q7a-field__label", label).textContent = text;
  return label;
}
