// The browser host's key store for the assistant, for a bare page.
export { browserKeyStore } from "../src/platform/assistant/store/browser_keys";
