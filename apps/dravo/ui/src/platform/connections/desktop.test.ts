import { describe, expect, it, vi } from "vitest";

import { FileContents } from "../files/base64";
import { DesktopConnectionStore, DesktopConnectorTransport } from "./desktop";
import type { ConnectorTarget } from "./types";

const target: ConnectorTarget = { baseUrl: "https://dav.example.com", rootPath: "/", allowHttp: false, auth: { kind: "none" } };

function recorder(answers: Record<string, unknown> = {}) {
  const calls: [string, Record<string, unknown> | undefined][] = [];
  const invoke = async (command: string, args?: Record<string, unknown>) => {
    calls.push([command, args]);
    const a = answers[command];
    if (a instanceof Error || (typeof a === "object" && a !== null && "kind" in a)) throw a;
    return a ?? null;
  };
  return { invoke, calls };
}

describe("the desktop transport", () => {
  it("makes one host command per call with the target and its arguments", async () => {
    const { invoke, calls } = recorder({ connector_read: { bytesBase64: btoa("hi"), etag: '"1"' }, connector_write: '"2"' });
    const t = new DesktopConnectorTransport(invoke, target);
    await t.list("/a");
    await t.stat("/a");
    const read = await t.read("/a");
    expect({ bytes: read.contents.bytes(), etag: read.etag }).toEqual({ bytes: new TextEncoder().encode("hi"), etag: '"1"' });
    expect(await t.write("/a", FileContents.fromBytes(new TextEncoder().encode("hi")))).toBe('"2"');
    await t.write("/a", FileContents.fromBytes(new Uint8Array()), { ifMatch: '"1"', ifNoneMatch: true });
    await t.mkdir("/b");
    await t.delete("/b");
    await t.rename("/a", "/c");
    expect(calls).toEqual([
      ["connector_list", { target, path: "/a" }],
      ["connector_stat", { target, path: "/a" }],
      ["connector_read", { target, path: "/a" }],
      ["connector_write", { target, path: "/a", bytesBase64: btoa("hi"), ifMatch: null, ifNoneMatch: false }],
      ["connector_write", { target, path: "/a", bytesBase64: "", ifMatch: '"1"', ifNoneMatch: true }],
      ["connector_mkdir", { target, path: "/b" }],
      ["connector_delete", { target, path: "/b" }],
      ["connector_rename", { target, from: "/a", to: "/c", overwrite: false }],
    ]);
  });

  it("hands on a file's text as the host sent it, decoding and encoding nothing", async () => {
    const text = btoa("deck bytes");
    const { invoke, calls } = recorder({ connector_read: { bytesBase64: text, etag: '"1"' }, connector_write: '"2"' });
    const t = new DesktopConnectorTransport(invoke, target);
    const decode = vi.spyOn(globalThis, "atob");
    const encode = vi.spyOn(globalThis, "btoa");
    try {
      const read = await t.read("/a");
      expect(read.contents.size).toBe(10);
      expect(await t.write("/b", read.contents)).toBe('"2"');
      expect(calls[1][1]?.bytesBase64).toBe(text);
      expect(decode).not.toHaveBeenCalled();
      expect(encode).not.toHaveBeenCalled();
    } finally {
      decode.mockRestore();
      encode.mockRestore();
    }
  });

  it("turns the host's failures into connector errors", async () => {
    const { invoke } = recorder({ connector_write: { kind: "conflict", status: 412, message: "PUT failed: HTTP 412" }, connector_list: new Error("argument target is missing") });
    const t = new DesktopConnectorTransport(invoke, target);
    await expect(t.write("/a", FileContents.fromBytes(new Uint8Array()))).rejects.toMatchObject({ name: "ConflictError", kind: "conflict", status: 412 });
    await expect(t.list("/")).rejects.toMatchObject({ name: "ConnectorError", kind: "network", status: null, message: "argument target is missing" });
  });
});

describe("the desktop store", () => {
  it("reads the host's text, writes the list without secrets, and clears every connection's secret", async () => {
    const text = JSON.stringify({ version: 1, connections: [{ id: "c-1", baseUrl: "https://a", auth: { kind: "basic", username: "u", password: "p" } }], recent: [] });
    const { invoke, calls } = recorder({ connector_store_load: text, connector_secret_delete: new Error("no keyring") });
    const store = new DesktopConnectionStore(invoke);
    const list = await store.load();
    await store.save({ ...list, connections: [{ ...list.connections[0], auth: { kind: "basic", username: "u", password: "leak" } }] });
    expect(JSON.parse(calls[1][1]!.json as string).connections[0].auth).toEqual({ kind: "basic", username: "u", password: "" });
    await store.clear();
    expect(calls.slice(2)).toEqual([
      ["connector_store_load", {}],
      ["connector_secret_delete", { id: "c-1" }],
      ["connector_store_save", { json: "null" }],
    ]);
    expect(await new DesktopConnectionStore(recorder().invoke).load()).toEqual({ version: 1, connections: [], recent: [] });
  });
});
