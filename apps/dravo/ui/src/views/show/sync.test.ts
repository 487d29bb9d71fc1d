// The presenter link's channel: what each side lets through, the envelope
// roles, closing, and the media a link sends once.
import { describe, expect, it } from "vitest";

import {
  checkAudienceMessage, checkPresenterMessage, MediaLink, newShowId, openSyncChannel,
  type ChannelPort,
} from "./sync";

describe("messages from the audience", () => {
  const COUNT = 5;
  it.each([
    ["hello", { kind: "hello" }, { kind: "hello" }],
    ["bye", { kind: "bye" }, { kind: "bye" }],
    ["next by click", { kind: "action", action: { type: "next", via: "click" } }, { kind: "action", action: { type: "next", via: "click" } }],
    ["goto inside the list", { kind: "action", action: { type: "goto", index: 4 } }, { kind: "action", action: { type: "goto", index: 4 } }],
    ["digit", { kind: "action", action: { type: "digit", digit: "7" } }, { kind: "action", action: { type: "digit", digit: "7" } }],
    ["white screen", { kind: "action", action: { type: "blank", color: "white" } }, { kind: "action", action: { type: "blank", color: "white" } }],
    ["extra fields are not copied", { kind: "action", action: { type: "exit", evil: 1 }, more: 2 }, { kind: "action", action: { type: "exit" } }],
    ["unknown kind", { kind: "deck" }, null],
    ["unknown action type", { kind: "action", action: { type: "print" } }, null],
    ["goto past the list", { kind: "action", action: { type: "goto", index: 5 } }, null],
    ["goto 10^9", { kind: "action", action: { type: "goto", index: 1e9 } }, null],
    ["goto negative", { kind: "action", action: { type: "goto", index: -1 } }, null],
    ["goto fraction", { kind: "action", action: { type: "goto", index: 1.5 } }, null],
    ["goto as text", { kind: "action", action: { type: "goto", index: "2" } }, null],
    ["two digits", { kind: "action", action: { type: "digit", digit: "12" } }, null],
    ["digit as number", { kind: "action", action: { type: "digit", digit: 1 } }, null],
    ["red screen", { kind: "action", action: { type: "blank", color: "red" } }, null],
    ["next via something else", { kind: "action", action: { type: "next", via: "magic" } }, null],
    ["action without a record", { kind: "action", action: "next" }, null],
    ["an array", ["hello"], null],
    ["null", null, null],
  ])("%s", (_name, raw, want) => {
    expect(checkAudienceMessage(raw, COUNT)).toEqual(want);
  });

  it("reads no inherited or prototype keys", () => {
    // A kind that is only on the prototype does not count.
    const inherited = Object.create({ kind: "hello" });
    expect(checkAudienceMessage(inherited, 3)).toBeNull();
    // An own "__proto__" key (as JSON text or a structured copy makes it) is never read as the prototype.
    const forged = JSON.parse('{"kind":"action","action":{"__proto__":{"type":"exit"}}}');
    expect(checkAudienceMessage(forged, 3)).toBeNull();
    const polluted = JSON.parse('{"__proto__":{"kind":"hello"}}');
    expect(checkAudienceMessage(polluted, 3)).toBeNull();
    expect(({} as Record<string, unknown>).kind).toBeUndefined();
  });
});

describe("messages from the presenter", () => {
  const stroke = { mode: "pen", color: "#e81123", points: [{ x: 1, y: 2 }] };
  const tools = { mode: "pen", ink: [[3, [stroke]]], inkVisible: true, zoom: 2, focus: { x: 0.5, y: 0.5 }, laser: null };
  it.each([
    ["state", { kind: "state", slideIndex: 2, step: 1, blackout: "black", ended: false }, { kind: "state", slideIndex: 2, step: 1, blackout: "black", ended: false }],
    ["state without a step", { kind: "state", slideIndex: 0, blackout: "none", ended: true }, { kind: "state", slideIndex: 0, step: 0, blackout: "none", ended: true }],
    ["state with a bad screen", { kind: "state", slideIndex: 0, step: 0, blackout: "grey", ended: false }, null],
    ["state with a fractional index", { kind: "state", slideIndex: 0.5, step: 0, blackout: "none", ended: false }, null],
    ["tools", { kind: "tools", tools }, { kind: "tools", tools }],
    ["tools: the laser only in laser mode", { kind: "tools", tools: { ...tools, laser: { x: 3, y: 4 } } }, { kind: "tools", tools }],
    ["tools with an unknown zoom", { kind: "tools", tools: { ...tools, zoom: 7 } }, null],
    ["tools with a stroke of another colour form", { kind: "tools", tools: { ...tools, ink: [[3, [{ ...stroke, color: "red" }]]] } }, null],
    ["tools with a point that is not a number", { kind: "tools", tools: { ...tools, ink: [[3, [{ ...stroke, points: [{ x: "1", y: 2 }] }]]] } }, null],
    ["end", { kind: "end", extra: true }, { kind: "end" }],
    ["deck with media that is not a data address", { kind: "deck", deck: {}, slides: [], media: [[1, "https://x"]], paths: [] }, null],
    ["an audience kind", { kind: "hello" }, null],
  ])("%s", (_name, raw, want) => {
    expect(checkPresenterMessage(raw)).toEqual(want);
  });

  it("a deck keeps its slides, media and outlines", () => {
    const raw = { kind: "deck", deck: { order: [1] }, slides: [{ id: 1, shapes: [] }], media: [[9, "data:image/png;base64,AA=="]], paths: [["k", { d: 1 }]] };
    expect(checkPresenterMessage(raw)).toEqual(raw);
  });
});

/** Two ports joined to each other, delivering asynchronously and in order. */
function portPair(): [ChannelPort, ChannelPort] {
  type L = (e: { data: unknown }) => void;
  const make = () => ({ listeners: new Set<L>(), closed: false });
  const a = make(), b = make();
  const port = (self: ReturnType<typeof make>, peer: ReturnType<typeof make>): ChannelPort => ({
    postMessage: (data) => {
      const copy = structuredClone(data);
      queueMicrotask(() => {
        if (!peer.closed) for (const l of peer.listeners) l({ data: copy });
      });
    },
    addEventListener: (_t, l) => self.listeners.add(l),
    removeEventListener: (_t, l) => self.listeners.delete(l),
    close: () => (self.closed = true),
  });
  return [port(a, b), port(b, a)];
}

const settle = () => new Promise((r) => setTimeout(r, 0));

describe("the channel", () => {
  it("wraps messages in envelopes of the sender's role and hands over only checked ones from the other role", async () => {
    const [p, q] = portPair();
    const names: string[] = [];
    const presenter = openSyncChannel("abc", "presenter", (m) => checkAudienceMessage(m, 3), (n) => (names.push(n), p));
    const audience = openSyncChannel("abc", "audience", checkPresenterMessage, (n) => (names.push(n), q));
    expect(names).toEqual(["corvane-dravo-presenter-abc", "corvane-dravo-presenter-abc"]);
    const got: unknown[] = [];
    presenter.listen((m) => got.push(m));
    audience.post({ kind: "hello" });
    audience.post({ kind: "action", action: { type: "goto", index: 99 } });
    audience.post({ kind: "action", action: { type: "next" } });
    // A forged envelope claiming the presenter's own role is not heard by the presenter.
    q.postMessage({ from: "presenter", msg: { kind: "hello" } });
    q.postMessage({ msg: { kind: "bye" } });
    await settle();
    expect(got).toEqual([{ kind: "hello" }, { kind: "action", action: { type: "next" } }]);
  });

  it("drops what arrives after closing and sends nothing once closed", async () => {
    const [p, q] = portPair();
    const presenter = openSyncChannel("x", "presenter", (m) => checkAudienceMessage(m, 3), () => p);
    const audience = openSyncChannel("x", "audience", checkPresenterMessage, () => q);
    const atAudience: unknown[] = [], atPresenter: unknown[] = [];
    audience.listen((m) => atAudience.push(m));
    presenter.listen((m) => atPresenter.push(m));
    audience.post({ kind: "bye" });
    presenter.close();
    presenter.post({ kind: "end" });
    await settle();
    expect([atAudience, atPresenter]).toEqual([[], []]);
  });

  it("runs over a real broadcast channel", async () => {
    const presenter = openSyncChannel("bc1", "presenter", (m) => checkAudienceMessage(m, 3));
    const audience = openSyncChannel("bc1", "audience", checkPresenterMessage);
    const got = new Promise((r) => presenter.listen(r));
    audience.post({ kind: "hello" });
    expect(await got).toEqual({ kind: "hello" });
    presenter.close();
    audience.close();
  });
});

describe("the show id", () => {
  it("is 8 base-36 characters", () => {
    expect(newShowId((a) => a.map((_, i) => i * 5 + 35))).toBe("z49ejoty");
    expect(newShowId()).toMatch(/^[0-9a-z]{8}$/);
  });
});

describe("media over one link", () => {
  it("goes once per entry, new entries as they come, all again after a reset", () => {
    const link = new MediaLink();
    const a = [1, "data:a"] as const, b = [2, "data:b"] as const;
    expect(link.take([a])).toEqual([a]);
    for (let edit = 0; edit < 10; edit++) expect(link.take([a])).toEqual([]);
    expect(link.take([a, b])).toEqual([b]);
    link.reset();
    expect(link.take([a, b])).toEqual([a, b]);
  });
});
