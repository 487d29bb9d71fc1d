// The browser host's key store: each provider's key in local storage under
// "corvane.ai.key." + the provider, sealed with AES-GCM under a key kept in
// the page's own browser database; never in plain text. A key found there
// in plain text is read and stored again sealed, which replaces the plain
// copy.
import { bytesToBase64, base64ToBytes } from "../../files/base64";
import type { KeyValueStore } from "../../settings/local";
import { AI_KEYS_DATABASE, aiKeyStorageKey } from "../../settings/names";
import { databaseKeyPlace, SecretSealer, type SealingKeyPlace } from "../../settings/sealed_secrets";
import type { ProviderKind } from "../client/types";
import type { AiKeyStore } from "./ai_store";

const SEALED_PREFIX = "sealed:v1:";

export function browserKeyStore(
  storage: () => KeyValueStore,
  place: SealingKeyPlace = databaseKeyPlace(globalThis.indexedDB, AI_KEYS_DATABASE, "kv", "secretKey"),
  subtle: SubtleCrypto = globalThis.crypto.subtle,
): AiKeyStore {
  const sealer = new SecretSealer(place, subtle);
  const write = async (provider: ProviderKind, key: string) => {
    const sealed = await sealer.seal(key);
    storage().setItem(aiKeyStorageKey(provider), `${SEALED_PREFIX}${bytesToBase64(sealed.iv)}:${bytesToBase64(new Uint8Array(sealed.data))}`);
  };
  return {
    kind: "browser",
    async get(provider) {
      const text = storage().getItem(aiKeyStorageKey(provider));
      if (text === null || text === "") return null;
      if (!text.startsWith(SEALED_PREFIX)) {
        await write(provider, text);
        return text;
      }
      const [iv, data] = text.slice(SEALED_PREFIX.length).split(":");
      const bytes = base64ToBytes(data ?? "");
      const key = await sealer.open({ iv: base64ToBytes(iv ?? ""), data: bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) });
      return key === "" ? null : key;
    },
    set: write,
    async delete(provider) {
      storage().removeItem(aiKeyStorageKey(provider));
    },
  };
}
