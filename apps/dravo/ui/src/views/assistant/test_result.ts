// The line a connection test ends with on the settings page.
import type { Translate } from "../../platform/i18n/translator";
import type { TestResult } from "../../platform/assistant/store/ai_store";
import { oneLine, type ErrorText } from "../../platform/assistant/store/error_text";

const CLASSES: Readonly<Record<string, string>> = {
  auth: "key", noKey: "key",
  rateLimit: "limit", overloaded: "limit",
  notFound: "model", invalid: "model", refusal: "model", noVision: "model",
  network: "connection", cors: "connection", csp: "connection",
  server: "server", badResponse: "server",
};

/** The class of an error as the settings name it: "API key", "connection"… */
export function errorClass(e: ErrorText, t: Translate): string {
  return t(`ai.errClass.${(e.kind && CLASSES[e.kind]) ?? "other"}`);
}

export function testResultLine(r: TestResult, t: Translate): { ok: boolean; text: string } {
  if (r.listError && !r.completionTried) return { ok: false, text: `${t("ai.settings.testFailed", { kind: errorClass(r.listError, t) })} ${oneLine(r.listError)}` };
  if (r.modelError) {
    const head = r.listError
      ? t("ai.settings.testFailed", { kind: errorClass(r.modelError, t) })
      : t("ai.settings.testModelFailed", { model: r.model, kind: errorClass(r.modelError, t) });
    return { ok: false, text: `${head} ${oneLine(r.modelError)}` };
  }
  const head = r.models && !r.listError ? t("ai.settings.testOk", { count: r.models.length }) : t("ai.settings.testNoList");
  return { ok: true, text: `${head} ${t("ai.settings.testModelOk", { model: r.model })}` };
}
