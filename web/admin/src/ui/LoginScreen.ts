// The login form: user name (Administrator unless changed), password, and
// the server's answer when it refuses.

import { button, element } from "./Dom";

export class LoginScreen {
  readonly root: HTMLFormElement;
  private readonly user: HTMLInputElement;
  private readonly password: HTMLInputElement;
  private readonly submit: HTMLButtonElement;
  private readonly note: HTMLDivElement;

  constructor(parent: HTMLElement, onLogin: (user: string, password: string) => void) {
    this.root = element("form", "q7a-login", parent);
    this.root.noValidate = true;
    element("img", "q7a-login__logo", this.root).setAttribute("src", "AdminImage?Name=MobileIcon");
    element("h1", "q7a-login__title", this.root).textContent = "Quillon Admin";
    const field = (text: string, type: string, autocomplete: string) => {
      const label = element("label", "q7a-field", this.root);
      element("span", "q7a-field__label", label).textContent = text;
      const box = element("input", "q7a-input", label);
      box.type = type;
      box.setAttribute("autocomplete", autocomplete);
      return box;
    };
    this.user = field("User name", "text", "username");
    this.user.value = "Administrator";
    this.user.name = "username";
    this.password = field("Password", "password", "current-password");
    this.password.name = "password";
    this.note = element("div", "q7a-login__note", this.root);
    this.note.setAttribute("role", "alert");
    this.submit = button("Log in", "q7a-button--primary q7a-login__submit", () => undefined, this.root);
    this.submit.type = "submit";
    this.root.addEventListener("submit", (event) => {
      event.preventDefault();
      if (this.user.value.trim() === "") return this.say("Please enter your user name");
      this.busy(true);
      this.say("");
      onLogin(this.user.value, this.password.value);
    });
  }

  show(message = ""): void {
    this.root.hidden = false;
    this.busy(false);
    this.password.value = "";
    this.say(message);
    (this.user.value ? this.password : this.user).focus();
  }

  /** Shown while a stored session is being resumed. */
  resuming(): void {
    this.root.hidden = false;
    this.busy(true);
    this.submit.textContent = "Resuming your session\u2026";
    this.say("");
  }

  hide(): void {
    this.root.hidden = true;
  }

  say(message: string): void {
    this.note.textContent = message;
    this.note.hidden = message === "";
  }

  busy(busy: boolean): void {
    this.submit.disabled = busy;
    this.submit.textContent = busy ? "Logging in\u2026" : "Log in";
  }
}
