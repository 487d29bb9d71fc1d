// Making a provider of a kind, key and base URL, and the name and origin the
// settings show for a configuration.
import { anthropicProvider } from "./anthropic";
import type { AiClientContext } from "./http";
import { openaiProvider } from "./openai";
import type { Provider, ProviderKind } from "./types";

/** "anthropic" makes an Anthropic provider, anything else an OpenAI-compatible one; throws "invalid" for a base that does not parse. */
export function createProvider(ctx: AiClientContext, kind: ProviderKind | string, key: string, baseUrl: string): Provider {
  return kind === "anthropic" ? anthropicProvider(ctx, key, baseUrl) : openaiProvider(ctx, key, baseUrl);
}

/** The provider's name for the settings, with a fallback when the base does not parse. */
export function providerNameForSettings(ctx: AiClientContext, kind: ProviderKind | string, baseUrl: string): string {
  try {
    return createProvider(ctx, kind, "", baseUrl).name;
  } catch {
    return kind === "anthropic" ? "Anthropic" : "OpenAI-compatible";
  }
}

/** The provider's origin for the settings, or the raw base text when it does not parse. */
export function providerOriginForSettings(ctx: AiClientContext, kind: ProviderKind | string, baseUrl: string): string {
  try {
    return createProvider(ctx, kind, "", baseUrl).origin;
  } catch {
    return baseUrl;
  }
}
