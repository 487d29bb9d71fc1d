// The assistant's stream reader for a bare page.
export { readSse } from "../src/platform/assistant/client/sse";
