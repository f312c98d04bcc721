// The login dialog: player name, password and, when the server mailed one, the
// validation or password-reset code. From here a player also creates an
// account, asks for a password-reset code (which then stands for the old
// password while the new one is typed) or for the validation code again.
// "Remember me" keeps the name (never the password) in this browser.

import { AccountClient } from "../account/AccountClient";
import { LanguageTexts } from "../LanguageTexts";
import { Session } from "../net/Session";
import { button, element } from "../ui/Dom";
import { Dialog } from "../ui/Dialog";
import { Form } from "../ui/Form";
import { setRichText } from "../util/RichText";

const kRememberKey = "q7.player";

export interface TLoginPrefill {
  player?: string;
  password?: string;
  /** Show the code field with this note (a code was mailed). */
  codeNote?: string;
}

export interface TLoginActions {
  createAccount(): void;
}

function rememberedName(): string {
  try {
    return window.localStorage.getItem(kRememberKey) ?? "";
  } catch {
    return "";
  }
}

function remember(name: string, keep: boolean): void {
  try {
    if (keep) window.localStorage.setItem(kRememberKey, name);
    else window.localStorage.removeItem(kRememberKey);
  } catch {
    // Private windows may refuse storage; the name is then simply not kept.
  }
}

export class LoginDialog {
  readonly dialog: Dialog;
  private readonly form: Form;
  private readonly name: HTMLInputElement;
  private readonly password: HTMLInputElement;
  private readonly code: HTMLInputElement;
  private readonly codeRow: HTMLElement;
  private readonly codeNote: HTMLElement;
  private readonly keep: HTMLInputElement;

  constructor(
    private readonly texts: LanguageTexts,
    session: Session,
    private readonly account: AccountClient,
    actions: TLoginActions,
    prefill: TLoginPrefill = {},
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.dialog = new Dialog(t("LoginTitle", "Login"), "q7-login");
    this.form = new Form(this.dialog.body);
    const saved = rememberedName();
    this.name = this.form.input(t("LoginName", "Player name:"), "Player", {
      value: prefill.player ?? saved,
      maxLength: 64,
      autocomplete: "username",
    });
    this.password = this.form.input(t("LoginPassword", "Password:"), "Password", {
      type: "password",
      value: prefill.password ?? "",
      autocomplete: "current-password",
    });
    this.code = this.form.input(t("LoginValCode", "Validation code:"), "ValCode", {
      maxLength: 20,
      autocomplete: "one-time-code",
    });
    this.codeRow = this.code.closest("label") as HTMLElement;
    this.codeNote = element("span", "q7-form__hint", this.codeRow);
    this.showCode(session.enabled("ValidateEmails") || !!prefill.codeNote, prefill.codeNote ?? "");
    // Typing starts where something is missing: the code, else the password.
    if (prefill.codeNote) this.code.dataset.autofocus = "";
    else if (this.name.value) this.password.dataset.autofocus = "";

    const keepRow = element("label", "q7-form__check", this.form.root);
    this.keep = element("input", "", keepRow);
    this.keep.type = "checkbox";
    this.keep.checked = saved !== "";
    element("span", "", keepRow).textContent = t("LoginRemember", "Remember me");

    const links = element("div", "q7-login__links", this.dialog.body);
    if (session.enabled("NewAccounts")) {
      button(
        t("LoginAccount", "Create Account"),
        "q7-button--link",
        () => {
          this.dialog.close();
          actions.createAccount();
        },
        links,
      ).dataset.action = "create";
    }
    if (session.enabled("PasswordRecovery")) {
      button(
        t("LoginResetPW", "Reset Password"),
        "q7-button--link",
        () => this.askCode("reset"),
        links,
      ).dataset.action = "reset";
    }
    if (session.enabled("ValidateEmails")) {
      button(
        t("LoginResendVC", "Resend Validation Code"),
        "q7-button--link",
        () => this.askCode("resend"),
        links,
      ).dataset.action = "resend";
    }

    this.dialog.setButtons([
      { text: t("DialogCancel", "Cancel"), isCancel: true },
      { text: t("LobbyButtonLogin", "Login"), isDefault: true, onClick: () => this.submit() },
    ]);
  }

  showError(text: string): void {
    this.form.showError(text);
  }

  private showCode(visible: boolean, note: string): void {
    this.codeRow.hidden = !visible;
    setRichText(this.codeNote, note);
    this.codeNote.hidden = note === "";
  }

  private playerName(): string {
    const name = this.name.value.trim();
    if (!name) {
      this.form.showError(this.texts.get("LoginNoName", "Please enter your player name"));
      this.name.focus();
    }
    return name;
  }

  private askCode(kind: "reset" | "resend"): void {
    const name = this.playerName();
    if (!name) return;
    this.form.showError("");
    if (kind === "reset") this.account.resetPassword(name);
    else this.account.resendCode(name);
    // A reset code replaces the old password: the password typed with it
    // becomes the new one.
    const note =
      kind === "reset"
        ? this.texts.get("AccountPWDesc", "Choose a password for your account")
        : this.texts.get("ValCodeMsg2", "Enter the code in the Validation code box to continue.");
    this.showCode(true, note);
    this.code.focus();
  }

  private async submit(): Promise<boolean> {
    const name = this.playerName();
    if (!name) return false;
    // An empty password would only count as a wrong one against the lockout.
    this.password.toggleAttribute("aria-invalid", !this.password.value);
    if (!this.password.value) {
      this.password.focus();
      return false;
    }
    this.form.showError("");
    this.dialog.setBusy(true);
    const error = await this.account.login(name, this.password.value, this.code.value.trim());
    this.dialog.setBusy(false);
    if (error) {
      this.form.showError(error);
      return false;
    }
    remember(name, this.keep.checked);
    return true;
  }
}
