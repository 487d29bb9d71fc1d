// The document client's checks of every reply: what reaches the caller is
// either the reply its request calls for or a DravoApiError naming the fault.
import { describe, expect, it } from "vitest";

import { DocumentClient, DravoApiError } from "./client";

const PATCH = { slides: [], deletedSlides: [], idMap: [] };
const ENVELOPE = { revision: 3, patch: PATCH, canUndo: true, canRedo: false, dirty: true };
const LONG = "x".repeat(300);

type Call = (c: DocumentClient) => Promise<unknown>;
const apply: Call = (c) => c.apply({ type: "deleteShapes", ids: [1] });
const media: Call = (c) => c.getMedia(4);
const state: Call = (c) => c.documentState();
const themes: Call = (c) => c.getThemes();
const paths: Call = (c) => c.shapePaths([{ geometry: "rect", w: 1, h: 1 }, { geometry: "ellipse", w: 1, h: 1 }] as never);
const present: Call = (c) => c.getPresentation();

/** What the call gives for that reply: "ok" and its result, or the error's code and message. */
async function outcome(call: Call, reply: unknown): Promise<unknown> {
  const client = new DocumentClient({ dispatch: async () => reply });
  try {
    return ["ok", await call(client)];
  } catch (e) {
    if (!(e instanceof DravoApiError)) throw e;
    return [e.code, e.message];
  }
}

describe("a reply", () => {
  it.each<[string, Call, unknown, unknown]>([
    ["an envelope", apply, { ok: { type: "patch", envelope: ENVELOPE } }, ["ok", ENVELOPE]],
    ["ok beside another key", apply, { ok: { type: "patch", envelope: ENVELOPE }, x: 1 },
      ["bad_response", `reply is neither ok nor err: ${JSON.stringify({ ok: { type: "patch", envelope: ENVELOPE }, x: 1 })}`]],
    ["ok and err at once", apply, { ok: {}, err: {} }, ["bad_response", 'reply is neither ok nor err: {"ok":{},"err":{}}']],
    ["ok holding a list", apply, { ok: [] }, ["bad_response", 'reply is neither ok nor err: {"ok":[]}']],
    ["ok cut to 200 characters", apply, { ok: LONG }, ["bad_response", `reply is neither ok nor err: ${JSON.stringify({ ok: LONG }).slice(0, 200)}`]],
    ["a text", apply, "ok", ["bad_response", 'reply is not an object: "ok"']],
    ["null", apply, null, ["bad_response", "reply is not an object: null"]],
    ["a list", apply, [1], ["bad_response", "reply is not an object: [1]"]],
    ["the core's error", apply, { err: { code: "invalid_command", message: "no such shape" } }, ["invalid_command", "no such shape"]],
    ["an error without a message", apply, { err: { code: "x" } }, ["bad_response", 'malformed error reply: {"err":{"code":"x"}}']],
    ["an error as a text", apply, { err: "boom" }, ["bad_response", 'malformed error reply: {"err":"boom"}']],
    ["another type", apply, { ok: { type: "presentation" } }, ["bad_response", 'expected a "patch" reply, got "presentation"']],
    ["no type", apply, { ok: { envelope: ENVELOPE } }, ["bad_response", 'expected a "patch" reply, got null']],
    ["an envelope without revision", apply, { ok: { type: "patch", envelope: { ...ENVELOPE, revision: "3" } } },
      ["bad_response", "patch envelope lacks revision/patch"]],
    ["an envelope without its patch", apply, { ok: { type: "patch", envelope: { ...ENVELOPE, patch: null } } },
      ["bad_response", "patch envelope lacks revision/patch"]],
    ["a presentation without its envelope", present, { ok: { type: "presentation", presentation: {} } },
      ["bad_response", '"presentation" reply lacks "envelope"']],
    ["media without its content type", media, { ok: { type: "media", bytesBase64: "" } }, ["bad_response", '"media" reply lacks "contentType"']],
    ["a state with a text revision", state, { ok: { type: "documentState", dirty: false, revision: "1" } },
      ["bad_response", '"documentState" reply lacks "revision"']],
    ["themes without themes", themes, { ok: { type: "themes" } }, ["bad_response", "themes reply lacks themes"]],
    ["themes as an object", themes, { ok: { type: "themes", themes: {} } }, ["bad_response", "themes reply lacks themes"]],
    ["themes", themes, { ok: { type: "themes", themes: [] } }, ["ok", []]],
    ["paths of one shape for two", paths, { ok: { type: "shapePaths", shapes: [{}] } },
      ["bad_response", "shapePaths reply has the wrong number of entries"]],
    ["paths that are no list", paths, { ok: { type: "shapePaths", shapes: {} } },
      ["bad_response", "shapePaths reply has the wrong number of entries"]],
    ["paths of both shapes", paths, { ok: { type: "shapePaths", shapes: [{}, {}] } }, ["ok", [{}, {}]]],
  ])("%s", async (_, call, reply, expected) => {
    expect(await outcome(call, reply)).toEqual(expected);
  });

  it("that never came is a transport failure with the host's message", async () => {
    const client = new DocumentClient({ dispatch: () => Promise.reject(new Error("bridge gone")) });
    await expect(client.documentState()).rejects.toMatchObject({ code: "transport", message: "bridge gone" });
  });
});
