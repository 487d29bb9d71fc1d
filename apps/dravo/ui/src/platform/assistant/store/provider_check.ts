// The settings page's check of a provider configuration: its model list,
// then a one-token completion.
import type { Translate } from "../../i18n/translator";
import { AiError, type Provider } from "../client/types";
import { aiErrorText } from "./error_text";
import type { TestResult } from "./types";

/** Checks the provider `make` gives (a throw there is the list's failure) with `model`. */
export async function checkProvider(make: () => Provider, model: string, t: Translate): Promise<TestResult> {
  const result: { -readonly [K in keyof TestResult]: TestResult[K] } = { models: null, listError: null, completionTried: false, modelError: null, model };
  let provider: Provider;
  try {
    provider = make();
  } catch (e) {
    return { ...result, listError: aiErrorText(e, t) };
  }
  try {
    result.models = await provider.test();
  } catch (e) {
    result.listError = aiErrorText(e, t);
    if (e instanceof AiError && ["auth", "csp", "cors", "network"].includes(e.kind)) return result;
  }
  result.completionTried = true;
  try {
    for await (const e of provider.complete({ model, system: "Reply with OK.", messages: [{ role: "user", content: "Test" }], maxTokens: 1 })) {
      if (e.type === "stop" && e.reason === "refusal") throw new AiError("refusal", "The model declined the request");
    }
  } catch (e) {
    result.modelError = aiErrorText(e, t);
  }
  return result;
}
