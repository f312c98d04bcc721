// Creating an account and changing one: the profile fields the site enables
// (real name, location, gender, its own custom fields), the e-mail address,
// an avatar from the site's set and the password, typed twice. A change may
// leave both password fields blank to keep the password.

import { AccountClient, TAccountFields, TLoginInfo } from "../account/AccountClient";
import { LanguageTexts } from "../LanguageTexts";
import { Session } from "../net/Session";
import { avatarPicker } from "../ui/Avatar";
import { element } from "../ui/Dom";
import { Dialog } from "../ui/Dialog";
import { Form } from "../ui/Form";

export type TAccountDialogMode = "create" | "change";

export interface TCreated {
  player: string;
  password: string;
}

export class AccountDialog {
  readonly dialog: Dialog;
  private readonly form: Form;
  private readonly inputs = new Map<string, HTMLInputElement | HTMLSelectElement>();
  private readonly password: HTMLInputElement;
  private readonly confirm: HTMLInputElement;
  private avatar: number;

  constructor(
    private readonly texts: LanguageTexts,
    session: Session,
    private readonly account: AccountClient,
    private readonly mode: TAccountDialogMode,
    private readonly onCreated: (created: TCreated) => void,
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    const info: TLoginInfo | null = mode === "change" ? account.info : null;
    const create = mode === "create";
    this.dialog = new Dialog(
      create ? t("AccountNew", "Create New Account") : t("AccountChange", "Change Account"),
      "q7-account",
    );
    const columns = element("div", "q7-account__columns", this.dialog.body);
    this.form = new Form(columns);
    this.add(
      "Player",
      this.form.input(
        t("AccountPlayer", "Player name:"),
        "Player",
        {
          value: info?.player ?? "",
          maxLength: 12,
          autocomplete: "username",
          readOnly: !create,
        },
        create ? t("AccountPlayerDesc", "") : "",
      ),
    );
    this.password = this.form.input(t("AccountPWSelect", "Password:"), "Password", {
      type: "password",
      autocomplete: "new-password",
    });
    this.confirm = this.form.input(
      t("AccountPWConfirm", "Confirm password:"),
      "Confirm",
      {
        type: "password",
        autocomplete: "new-password",
      },
      create ? t("AccountPWDesc", "") : t("AccountPWDesc2", ""),
    );
    this.add(
      "Email",
      this.form.input(
        t("AccountEmail", "Email:"),
        "Email",
        {
          type: "email",
          value: info?.email ?? "",
          maxLength: 100,
          autocomplete: "email",
        },
        t("AccountEmailDesc", ""),
      ),
    );
    if (session.enabled("RealNameEnable")) {
      this.add(
        "RealName",
        this.form.input(
          t("AccountReal", "Real name:"),
          "RealName",
          {
            value: info?.realName ?? "",
            maxLength: 50,
            autocomplete: "name",
          },
          t("AccountRealDesc", ""),
        ),
      );
    }
    if (session.enabled("LocationEnable")) {
      this.add(
        "Location",
        this.form.input(
          t("AccountLocation", "Location:"),
          "Location",
          {
            value: info?.location ?? "",
            maxLength: 50,
          },
          t("AccountLocationDesc", ""),
        ),
      );
    }
    if (session.enabled("GenderEnable")) {
      const choices: Array<[string, string]> = [
        ["Unspecified", t("AccountUnspecified", "Unspecified")],
        ["Male", t("AccountMale", "Male")],
        ["Female", t("AccountFemale", "Female")],
      ];
      this.add("Gender", this.form.select(t("AccountGender", "Gender:"), "Gender", choices, info?.gender ?? ""));
    }
    for (let i = 1; i <= 5; i++) {
      const caption = t(`AccountCustom${i}`, "").trim();
      if (!caption) continue;
      this.add(
        `Custom${i}`,
        this.form.input(caption, `Custom${i}`, { value: info?.custom[i - 1] ?? "", maxLength: 100 }),
      );
    }

    const count = Math.max(1, Number(session.setting("Avatars")) || 1);
    this.avatar =
      info && info.avatar >= 1 && info.avatar <= count ? info.avatar : 1 + Math.floor(Math.random() * count);
    const side = element("div", "q7-account__avatars", columns);
    element("div", "q7-form__caption", side).textContent = t("AccountAvatar", "Avatar:");
    side.appendChild(avatarPicker(count, this.avatar, (index) => (this.avatar = index)));
    element("div", "q7-form__hint", side).textContent = t("AccountAvatarDesc", "");

    this.dialog.setButtons([
      { text: t("DialogCancel", "Cancel"), isCancel: true },
      { text: create ? t("DialogOK", "OK") : t("DialogSave", "Save"), isDefault: true, onClick: () => this.submit() },
    ]);
  }

  private add(name: string, control: HTMLInputElement | HTMLSelectElement): void {
    this.inputs.set(name, control);
  }

  private value(name: string): string {
    return this.inputs.get(name)?.value.trim() ?? "";
  }

  private fields(): TAccountFields {
    return {
      player: this.value("Player"),
      realName: this.value("RealName"),
      location: this.value("Location"),
      email: this.value("Email"),
      gender: this.value("Gender"),
      avatar: this.avatar,
      custom: [1, 2, 3, 4, 5].map((i) => this.value(`Custom${i}`)),
    };
  }

  /** The password to send, or null when the form must stay open. */
  private checkedPassword(): string | null {
    const password = this.password.value;
    if (password !== this.confirm.value) {
      this.form.showError(this.texts.get("AccountPWError", "Passwords do not match"), this.confirm);
      this.confirm.focus();
      return null;
    }
    if (!password && this.mode === "create") {
      this.form.showError(this.texts.get("AccountPWDesc", "Choose a password for your account"), this.password);
      this.password.focus();
      return null;
    }
    return password;
  }

  private async submit(): Promise<boolean> {
    const fields = this.fields();
    if (this.mode === "create" && !fields.player) {
      const name = this.inputs.get("Player") as HTMLInputElement;
      this.form.showError(this.texts.get("LoginNoName", "Please enter your player name"), name);
      name.focus();
      return false;
    }
    const password = this.checkedPassword();
    if (password === null) return false;
    this.form.showError("");
    this.dialog.setBusy(true);
    try {
      if (this.mode === "change") return await this.account.change(fields, password);
      const error = await this.account.create(fields, password);
      if (error) {
        this.form.showError(error);
        return false;
      }
      this.onCreated({ player: fields.player, password });
      return true;
    } finally {
      this.dialog.setBusy(false);
    }
  }
}
