// Switches the page between full screen and the regular window; hidden where
// the browser offers no full screen for pages (iPhone Safari).

interface TFullscreenDocument extends Document {
  webkitFullscreenElement?: Element | null;
  webkitExitFullscreen?: () => Promise<void> | void;
}

interface TFullscreenElement extends HTMLElement {
  webkitRequestFullscreen?: () => Promise<void> | void;
}

function fullscreenElement(): Element | null {
  const doc = document as TFullscreenDocument;
  return doc.fullscreenElement ?? doc.webkitFullscreenElement ?? null;
}

export class FullscreenButton {
  readonly element: HTMLButtonElement;

  constructor(
    parent: HTMLElement,
    private readonly fullText: string,
    private readonly regularText: string,
  ) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "q7-button q7-button--quiet q7-fullscreen";
    button.innerHTML =
      '<svg class="q7-fullscreen__icon" viewBox="0 0 16 16" aria-hidden="true">' +
      '<path class="q7-fullscreen__enter" d="M1.5 5.5v-4h4M10.5 1.5h4v4M14.5 10.5v4h-4M5.5 14.5h-4v-4"/>' +
      '<path class="q7-fullscreen__leave" d="M5.5 1.5v4h-4M14.5 5.5h-4v-4M10.5 14.5v-4h4M1.5 10.5h4v4"/>' +
      "</svg><span></span>";
    this.element = button;
    const target = document.documentElement as TFullscreenElement;
    if (!target.requestFullscreen && !target.webkitRequestFullscreen) {
      button.hidden = true;
    }
    button.addEventListener("click", () => this.toggle());
    document.addEventListener("fullscreenchange", () => this.update());
    document.addEventListener("webkitfullscreenchange", () => this.update());
    this.update();
    parent.appendChild(button);
  }

  private toggle(): void {
    const doc = document as TFullscreenDocument;
    const target = document.documentElement as TFullscreenElement;
    const refused = (error: unknown) => console.info("Full screen refused", error);
    try {
      const result = fullscreenElement()
        ? doc.exitFullscreen
          ? doc.exitFullscreen()
          : doc.webkitExitFullscreen?.()
        : target.requestFullscreen
          ? target.requestFullscreen()
          : target.webkitRequestFullscreen?.();
      if (result instanceof Promise) result.catch(refused);
    } catch (error) {
      refused(error);
    }
  }

  private update(): void {
    const full = fullscreenElement() !== null;
    this.element.classList.toggle("q7-fullscreen--on", full);
    (this.element.lastElementChild as HTMLElement).textContent = full ? this.regularText : this.fullText;
  }
}
