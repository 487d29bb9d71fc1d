// What the user reads of a failed request: the catalogue text of the error's
// kind, the wait of a rate limit, and the known forms of an unusable answer.
import type { Translate } from "../../i18n/translator";
import { AiError } from "../client/types";

const BAD_FORMS: readonly { form: RegExp; key: string; params?: (m: RegExpMatchArray) => Record<string, string> }[] = [
  { form: /^The provider sent an unreadable stream$/, key: "ai.err.bad.stream" },
  { form: /^(.+) sent no answer$/, key: "ai.err.bad.noAnswer", params: (m) => ({ provider: m[1] }) },
  { form: /^The model returned an incomplete or invalid structured answer$/, key: "ai.err.bad.incomplete" },
  { form: /^The model's answer is not a valid .+$/, key: "ai.err.bad.invalid" },
  { form: /^The answer has (\d+) cells; at most (\d+) are applied$/, key: "ai.err.bad.cells", params: (m) => ({ count: m[1], max: m[2] }) },
  { form: /^The answer has (\d+) slides; at most (\d+) are added$/, key: "ai.err.bad.slides", params: (m) => ({ count: m[1], max: m[2] }) },
  { form: /^The table has (\d+) cells; at most (\d+) are inserted$/, key: "ai.err.bad.tableCells", params: (m) => ({ count: m[1], max: m[2] }) },
  { form: /^The draft has (\d+) blocks; at most (\d+) are inserted$/, key: "ai.err.bad.blocks", params: (m) => ({ count: m[1], max: m[2] }) },
];

export interface ErrorText {
  readonly text: string;
  readonly detail?: string;
  /** The error's kind, for an error of the client. */
  readonly kind?: string;
}

export function aiErrorText(e: unknown, t: Translate): ErrorText {
  if (!(e instanceof AiError)) return { text: e instanceof Error ? e.message : String(e) };
  let text = t(`ai.err.${e.kind}`, { seconds: String(e.retryAfter ?? 0) });
  let detail = e.detail;
  if (e.kind === "rateLimit" && e.retryAfter !== undefined) text += ` ${t("ai.err.retryIn", { seconds: String(e.retryAfter) })}`;
  if (e.kind === "badResponse") {
    for (const f of BAD_FORMS) {
      const m = e.message.match(f.form);
      if (!m) continue;
      text += ` ${t(f.key, f.params?.(m))}`;
      detail = e.message;
      break;
    }
  }
  return detail !== undefined ? { text, detail, kind: e.kind } : { text, kind: e.kind };
}

/** The text on one line: the detail in parentheses after it. */
export function oneLine(e: ErrorText): string {
  return e.detail !== undefined ? `${e.text} (${e.detail})` : e.text;
}
