// The desktop host's key store: each provider's key in the system's
// credential store, through the shell's secret commands.
import { toConnectorError } from "../../connections/errors";
import type { AiKeyStore } from "../../host/types";
import type { ConnectorCommand, ConnectorInvoke, ShellCommands } from "../../native/shell_commands";
import type { ProviderKind } from "../client/types";

/** The desktop key store over the shell's secret commands; a refusal is thrown as an error with the shell's message. */
export function desktopKeyStore(invoke: ConnectorInvoke): AiKeyStore {
  const id = (provider: ProviderKind) => `corvane-ai-${provider}`;
  const call = async <K extends ConnectorCommand>(command: K, args: ShellCommands[K]) => {
    try {
      return await invoke(command, args);
    } catch (e) {
      throw toConnectorError(e);
    }
  };
  return {
    kind: "desktop",
    async get(provider) {
      const v = await call("connector_secret_get", { id: id(provider) });
      return typeof v === "string" && v !== "" ? v : null;
    },
    async set(provider, key) {
      await call("connector_secret_set", { id: id(provider), secret: key });
    },
    async delete(provider) {
      await call("connector_secret_delete", { id: id(provider) });
    },
  };
}
