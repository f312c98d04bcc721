// The stage fills #client_div and hosts one screen at a time plus a toolbar.
// Everything on it is sized in em, and the stage's font size follows a scale
// that fits the design box (the site's minimum client size, 800x600 by
// default) into the space available, so one layout serves a desktop window
// and a phone (whose page is 960 CSS pixels wide). In portrait the box is
// narrowed so text stays legible. The mobile interface instead lays out at the
// device's own width at a fixed size (q7-mobile). Classes on the root tell the
// CSS about the device: q7-touch (coarse pointer: bigger targets),
// q7-portrait/q7-landscape.

export interface TStageOptions {
  designWidth: number;
  designHeight: number;
  fontFamily: string;
  buttonRadius: string;
  mobile: boolean;
}

const kSystemFonts =
  'system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, "Liberation Sans", sans-serif';
const kMinScale = 0.55;
const kMaxScale = 2.2;
const kPortraitNarrowing = 0.62;
// Smallest comfortable finger target, in CSS pixels of the screen.
const kTouchTarget = 44;

export class Stage {
  readonly root: HTMLElement;
  readonly toolbar: HTMLElement;
  private readonly screenLayer: HTMLElement;
  private current: HTMLElement | null = null;

  constructor(
    host: HTMLElement,
    private readonly options: TStageOptions,
  ) {
    // client.htm brings the skeleton; build it when that file did not arrive.
    let root = host.querySelector<HTMLElement>(".q7-stage");
    if (!root) {
      root = document.createElement("div");
      root.className = "q7-stage";
      root.innerHTML = '<div class="q7-screen-layer"></div><div class="q7-toolbar"></div>';
      host.appendChild(root);
    }
    this.root = root;
    this.screenLayer = root.querySelector<HTMLElement>(".q7-screen-layer") ?? root;
    this.toolbar = root.querySelector<HTMLElement>(".q7-toolbar") ?? root;
    this.setFont(options.fontFamily);
    root.style.setProperty("--q7-button-radius", options.buttonRadius || "0px");
    this.layout();
    window.addEventListener("resize", () => this.layout());
    window.addEventListener("orientationchange", () => this.layout());
    // A pinch or the browser's own zoom changes the size of a CSS pixel on the glass.
    window.visualViewport?.addEventListener("resize", () => this.layout());
    if (typeof ResizeObserver !== "undefined") {
      new ResizeObserver(() => this.layout()).observe(host);
      // Screens keep their own top-right controls clear of the toolbar.
      new ResizeObserver(() => this.measureToolbar()).observe(this.toolbar);
    }
  }

  /** Replaces the current screen. */
  show(screen: HTMLElement): void {
    if (this.current === screen) return;
    this.current?.remove();
    this.current = screen;
    this.screenLayer.appendChild(screen);
  }

  /** Sets the text font; an empty family keeps the system font stack. */
  setFont(family: string): void {
    const trimmed = family.trim();
    this.root.style.fontFamily = trimmed ? `${trimmed}, ${kSystemFonts}` : kSystemFonts;
  }

  private measureToolbar(): void {
    this.root.style.setProperty("--q7-toolbar-width", `${this.toolbar.offsetWidth}px`);
  }

  private layout(): void {
    const width = this.root.clientWidth || window.innerWidth;
    const height = this.root.clientHeight || window.innerHeight;
    const portrait = height > width;
    const touch = window.matchMedia?.("(pointer: coarse)").matches ?? false;
    const boxWidth = this.options.designWidth * (portrait ? kPortraitNarrowing : 1);
    const fit = Math.min(width / boxWidth, height / this.options.designHeight);
    const scale = this.options.mobile ? 1 : Math.min(kMaxScale, Math.max(kMinScale, fit));
    this.root.classList.toggle("q7-mobile", this.options.mobile);
    this.root.style.setProperty("--q7-scale", scale.toFixed(3));
    // A phone shows the 960-pixel page zoomed out; touch targets are measured
    // on the glass, so they grow by the inverse of that zoom.
    const zoom = Math.min(1, window.visualViewport?.scale ?? 1);
    this.root.style.setProperty("--q7-touch-min", `${Math.ceil(kTouchTarget / zoom)}px`);
    this.root.classList.toggle("q7-portrait", portrait);
    this.root.classList.toggle("q7-landscape", !portrait);
    // The mobile interface is made for fingers even where the browser reports a fine pointer.
    this.root.classList.toggle("q7-touch", touch || this.options.mobile);
  }
}
