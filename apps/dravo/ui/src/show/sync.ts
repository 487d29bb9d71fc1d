// The presenter link's sync channel: one named channel between a document
// window (the presenter) and its audience window, with the messages each
// side sends and the checks every arriving envelope passes before anything
// reads it. A message that fails a check is dropped whole; only own
// properties are read and every accepted message is a fresh copy, so no
// prototype key or extra field ever gets through.
//
// API:
// - newShowId(random?) → 8 base-36 characters ("show" when empty)
// - openSyncChannel(showId, role, check, factory?) → SyncChannel (open, post, listen, close)
// - checkAudienceMessage(raw, count) / checkPresenterMessage(raw) → the message or null
// - checkShowAction(raw, count) → a show action or null
// - MediaLink: the media entries one link has not sent yet (all again after a "hello")
import { presenterChannelName } from "../storage/names";
import type { ShowAction } from "./navigation";

export type SyncRole = "presenter" | "audience";

export type Blackout = "none" | "black" | "white";

export type ToolMode = "arrow" | "laser" | "pen" | "highlighter" | "eraser";

export interface StrokePoint {
  readonly x: number;
  readonly y: number;
}

export interface Stroke {
  readonly mode: "pen" | "highlighter";
  readonly color: string;
  readonly points: readonly StrokePoint[];
}

/** The tools as the audience mirrors them. */
export interface SentTools {
  readonly mode: ToolMode;
  readonly ink: readonly (readonly [number, readonly Stroke[]])[];
  readonly inkVisible: boolean;
  readonly zoom: number;
  readonly focus: StrokePoint;
  readonly laser: StrokePoint | null;
}

export type MediaEntry = readonly [number, string];
export type PathEntry = readonly [string, unknown];

export type PresenterMessage =
  | { readonly kind: "deck"; readonly deck: Record<string, unknown>; readonly slides: readonly Record<string, unknown>[]; readonly media: readonly MediaEntry[]; readonly paths: readonly PathEntry[] }
  | { readonly kind: "state"; readonly slideIndex: number; readonly step: number; readonly blackout: Blackout; readonly ended: boolean }
  | { readonly kind: "tools"; readonly tools: SentTools }
  | { readonly kind: "end" };

export type AudienceMessage =
  | { readonly kind: "hello" }
  | { readonly kind: "action"; readonly action: ShowAction }
  | { readonly kind: "bye" };

const BASE36 = "0123456789abcdefghijklmnopqrstuvwxyz";

/** A show id: 8 random base-36 characters. */
export function newShowId(random: (a: Uint32Array) => Uint32Array = (a) => crypto.getRandomValues(a)): string {
  const values = random(new Uint32Array(8));
  let id = "";
  for (const v of values) id += BASE36[v % 36] ?? "";
  return id === "" ? "show" : id;
}

type Rec = Readonly<Record<string, unknown>>;

/** A plain object (not an array, not null), or null. */
function record(v: unknown): Rec | null {
  return v !== null && typeof v === "object" && !Array.isArray(v) ? (v as Rec) : null;
}

/** An own property only: inherited and prototype keys read as absent. */
function own(o: Rec, key: string): unknown {
  return Object.hasOwn(o, key) ? o[key] : undefined;
}

const oneOf = <T extends string>(v: unknown, set: readonly T[]): v is T => typeof v === "string" && (set as readonly string[]).includes(v);

const wholeAtLeast0 = (v: unknown): v is number => typeof v === "number" && Number.isSafeInteger(v) && v >= 0;

const finite = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

const SIMPLE_ACTIONS = ["exit", "enter", "prev", "first", "last", "toggleAuto"] as const;

/** A show action from outside, rebuilt from its checked fields; null unless every field is valid for a list of `count` slides. */
export function checkShowAction(raw: unknown, count: number): ShowAction | null {
  const a = record(raw);
  if (!a) return null;
  const type = own(a, "type");
  if (oneOf(type, SIMPLE_ACTIONS)) return { type };
  switch (type) {
    case "digit": {
      const digit = own(a, "digit");
      return typeof digit === "string" && /^[0-9]$/.test(digit) ? { type, digit } : null;
    }
    case "next": {
      const via = own(a, "via");
      if (via === undefined) return { type };
      return oneOf(via, ["click", "timer"] as const) ? { type, via } : null;
    }
    case "goto": {
      const index = own(a, "index");
      return wholeAtLeast0(index) && index < count ? { type, index } : null;
    }
    case "blank": {
      const color = own(a, "color");
      return oneOf(color, ["black", "white"] as const) ? { type, color } : null;
    }
    default:
      return null;
  }
}

/** A message the presenter accepts from its audience (a list of `count` slides), or null. */
export function checkAudienceMessage(raw: unknown, count: number): AudienceMessage | null {
  const m = record(raw);
  if (!m) return null;
  const kind = own(m, "kind");
  if (kind === "hello" || kind === "bye") return { kind };
  if (kind !== "action") return null;
  const action = checkShowAction(own(m, "action"), count);
  return action ? { kind, action } : null;
}

const TOOL_MODES: readonly ToolMode[] = ["arrow", "laser", "pen", "highlighter", "eraser"];
export const ZOOM_STEPS: readonly number[] = [1, 1.5, 2, 3, 4];
const COLOUR = /^#[0-9a-fA-F]{6}$/;

function point(v: unknown): StrokePoint | null {
  const p = record(v);
  if (!p) return null;
  const x = own(p, "x"), y = own(p, "y");
  return finite(x) && finite(y) ? { x, y } : null;
}

function stroke(v: unknown): Stroke | null {
  const s = record(v);
  if (!s) return null;
  const mode = own(s, "mode"), color = own(s, "color"), points = own(s, "points");
  if (!oneOf(mode, ["pen", "highlighter"] as const) || typeof color !== "string" || !COLOUR.test(color) || !Array.isArray(points)) return null;
  const out: StrokePoint[] = [];
  for (const raw of points) {
    const p = point(raw);
    if (!p) return null;
    out.push(p);
  }
  return { mode, color, points: out };
}

function checkTools(v: unknown): SentTools | null {
  const t = record(v);
  if (!t) return null;
  const mode = own(t, "mode"), inkVisible = own(t, "inkVisible"), zoom = own(t, "zoom"), ink = own(t, "ink");
  const focus = point(own(t, "focus"));
  const laserRaw = own(t, "laser");
  const laser = laserRaw === null ? null : point(laserRaw);
  if (!oneOf(mode, TOOL_MODES) || typeof inkVisible !== "boolean" || typeof zoom !== "number" || !ZOOM_STEPS.includes(zoom) || !focus || !Array.isArray(ink)) return null;
  if (laserRaw !== null && !laser) return null;
  const slides: [number, Stroke[]][] = [];
  for (const entry of ink) {
    if (!Array.isArray(entry) || entry.length !== 2 || !wholeAtLeast0(entry[0]) || !Array.isArray(entry[1])) return null;
    const strokes: Stroke[] = [];
    for (const raw of entry[1] as unknown[]) {
      const s = stroke(raw);
      if (!s) return null;
      strokes.push(s);
    }
    slides.push([entry[0], strokes]);
  }
  return { mode, ink: slides, inkVisible, zoom, focus, laser: mode === "laser" ? laser : null };
}

function checkDeck(m: Rec): PresenterMessage | null {
  const deck = record(own(m, "deck")), slides = own(m, "slides"), media = own(m, "media"), paths = own(m, "paths");
  if (!deck || !Array.isArray(slides) || !Array.isArray(media) || !Array.isArray(paths)) return null;
  if (!slides.every((s) => record(s) !== null && wholeAtLeast0(own(record(s)!, "id")))) return null;
  const mediaOut: MediaEntry[] = [];
  for (const e of media) {
    if (!Array.isArray(e) || e.length !== 2 || !wholeAtLeast0(e[0]) || typeof e[1] !== "string" || !e[1].startsWith("data:")) return null;
    mediaOut.push([e[0], e[1]]);
  }
  const pathsOut: PathEntry[] = [];
  for (const e of paths) {
    if (!Array.isArray(e) || e.length !== 2 || typeof e[0] !== "string") return null;
    pathsOut.push([e[0], e[1]]);
  }
  return { kind: "deck", deck, slides: slides as Record<string, unknown>[], media: mediaOut, paths: pathsOut };
}

/** A message the audience accepts from its presenter, or null. */
export function checkPresenterMessage(raw: unknown): PresenterMessage | null {
  const m = record(raw);
  if (!m) return null;
  switch (own(m, "kind")) {
    case "deck":
      return checkDeck(m);
    case "state": {
      const slideIndex = own(m, "slideIndex"), step = own(m, "step") ?? 0, blackout = own(m, "blackout"), ended = own(m, "ended");
      if (!wholeAtLeast0(slideIndex) || !wholeAtLeast0(step) || !oneOf(blackout, ["none", "black", "white"] as const) || typeof ended !== "boolean") return null;
      return { kind: "state", slideIndex, step, blackout, ended };
    }
    case "tools": {
      const tools = checkTools(own(m, "tools"));
      return tools ? { kind: "tools", tools } : null;
    }
    case "end":
      return { kind: "end" };
    default:
      return null;
  }
}

/** The envelope's message when it comes from `from`, else null. */
export function envelopeFrom(raw: unknown, from: SyncRole): unknown {
  const e = record(raw);
  if (!e || own(e, "from") !== from) return null;
  return own(e, "msg") ?? null;
}

/** The transport under a channel: a broadcast channel by default. */
export interface ChannelPort {
  postMessage(data: unknown): void;
  addEventListener(type: "message", listener: (e: { data: unknown }) => void): void;
  removeEventListener(type: "message", listener: (e: { data: unknown }) => void): void;
  close(): void;
}

export interface SyncChannel<In, Out> {
  /** Sends one message in an envelope naming this side's role; nothing once closed. */
  post(msg: Out): void;
  /** Calls `listener` with every checked message from the other role; answers the way to stop. */
  listen(listener: (msg: In) => void): () => void;
  close(): void;
}

const otherRole = (r: SyncRole): SyncRole => (r === "presenter" ? "audience" : "presenter");

/** Opens the show's channel as `role`; `check` decides what of the other side's messages gets through. */
export function openSyncChannel<In, Out>(
  showId: string, role: SyncRole, check: (msg: unknown) => In | null,
  factory: (name: string) => ChannelPort = (name) => new BroadcastChannel(name),
): SyncChannel<In, Out> {
  const port = factory(presenterChannelName(showId));
  const listeners = new Set<(msg: In) => void>();
  let open = true;
  const onMessage = (e: { data: unknown }) => {
    if (!open) return;
    const raw = envelopeFrom(e.data, otherRole(role));
    if (raw === null) return;
    let msg: In | null;
    try {
      msg = check(raw);
    } catch {
      msg = null;
    }
    if (msg === null) return;
    for (const l of [...listeners]) l(msg);
  };
  port.addEventListener("message", onMessage);
  return {
    post(msg) {
      if (!open) return;
      try {
        port.postMessage({ from: role, msg });
      } catch {
        // a message that cannot be sent is dropped
      }
    },
    listen(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    close() {
      if (!open) return;
      open = false;
      listeners.clear();
      port.removeEventListener("message", onMessage);
      port.close();
    },
  };
}

/** What of the media one link has sent: each entry goes once, until a new "hello" asks for all again. */
export class MediaLink {
  private readonly sent = new Set<number>();

  /** The entries not sent yet, marked as sent. */
  take(all: readonly MediaEntry[]): MediaEntry[] {
    const out: MediaEntry[] = [];
    for (const [id, url] of all) {
      if (this.sent.has(id)) continue;
      this.sent.add(id);
      out.push([id, url]);
    }
    return out;
  }

  /** The audience starts over (a reloaded page): everything goes again. */
  reset(): void {
    this.sent.clear();
  }
}
