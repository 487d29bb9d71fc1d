// Server-sent events read from a byte stream as they arrive: UTF-8 decoded
// incrementally, lines split at CR LF, CR or LF (also when a CR LF falls
// between two reads), an empty line ending an event.
import { AiError } from "./types";

export interface SseEvent {
  readonly event: string;
  readonly data: string;
}

class EventBuilder {
  private name = "";
  private data: string[] = [];
  private seen = false;

  /** Takes one line; answers the finished event at an empty line. */
  line(text: string): SseEvent | null {
    if (text === "") return this.finish();
    if (text.startsWith(":")) return null;
    const colon = text.indexOf(":");
    const field = colon < 0 ? text : text.slice(0, colon);
    let value = colon < 0 ? "" : text.slice(colon + 1);
    if (value.startsWith(" ")) value = value.slice(1);
    if (field === "event") {
      this.name = value;
      this.seen = true;
    } else if (field === "data") {
      this.data.push(value);
      this.seen = true;
    }
    return null;
  }

  finish(): SseEvent | null {
    if (!this.seen) return null;
    const e = { event: this.name || "message", data: this.data.join("\n") };
    this.name = "";
    this.data = [];
    this.seen = false;
    return e;
  }
}

export async function* readSse(body: ReadableStream<Uint8Array>, signal?: AbortSignal): AsyncGenerator<SseEvent, void, undefined> {
  const reader = body.getReader();
  const decoder = new TextDecoder("utf-8");
  const events = new EventBuilder();
  let pending = "";
  try {
    for (;;) {
      if (signal?.aborted) throw new AiError("aborted", "The request was cancelled");
      let chunk: ReadableStreamReadResult<Uint8Array>;
      try {
        chunk = await reader.read();
      } catch {
        if (signal?.aborted) throw new AiError("aborted", "The request was cancelled");
        throw new AiError("network", "The connection broke while the answer arrived");
      }
      if (chunk.done) break;
      pending += decoder.decode(chunk.value, { stream: true });
      // Split off every complete line; a CR at the very end waits for the
      // next read, which may begin with its LF.
      let start = 0;
      for (let i = 0; i < pending.length; i++) {
        const c = pending.charCodeAt(i);
        if (c !== 10 && c !== 13) continue;
        if (c === 13 && i === pending.length - 1) break;
        const e = events.line(pending.slice(start, i));
        if (c === 13 && pending.charCodeAt(i + 1) === 10) i++;
        start = i + 1;
        if (e) yield e;
      }
      pending = pending.slice(start);
    }
    pending += decoder.decode();
    // What is left when the stream ends: its data and event lines, then a last event.
    for (const text of pending.split(/\r\n|\r|\n/)) {
      if (text.startsWith("data:") || text.startsWith("event:")) events.line(text);
    }
    const last = events.finish();
    if (last) yield last;
  } finally {
    try {
      reader.releaseLock();
    } catch {
      // a lock released by a cancelled read
    }
  }
}
