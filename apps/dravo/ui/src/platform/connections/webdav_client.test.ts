import { describe, expect, it } from "vitest";

import { FileContents } from "../files/base64";
import { BrowserWebDavClient, checkServerUrl, parseMultistatus, relativePath } from "./webdav_client";
import type { ConnectorTarget } from "./types";

const target = (over: Partial<ConnectorTarget> = {}): ConnectorTarget => ({
  baseUrl: "https://dav.example.com/dav/",
  rootPath: "Decks",
  auth: { kind: "basic", username: "me", password: "pä" },
  allowHttp: false,
  ...over,
});

function recording(answer: (url: string, init: RequestInit) => Response | Promise<Response>) {
  const calls: { url: string; init: RequestInit }[] = [];
  const f = (async (url: string, init: RequestInit) => {
    calls.push({ url, init });
    return answer(url, init);
  }) as unknown as typeof fetch;
  return { f, calls };
}

const multistatus = (body: string) =>
  `<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">${body}</d:multistatus>`;

describe("the server URL check", () => {
  it.each([
    [" https://a.example/dav/ ", false, "https://a.example/dav"],
    ["HTTPS://a.example", false, "HTTPS://a.example"],
    ["http://nas.local:5005", true, "http://nas.local:5005"],
  ])("accepts %j", (url, allow, out) => expect(checkServerUrl(url, allow)).toBe(out));

  it.each([
    ["http://nas.local", "insecure", "plain http:// is not allowed for this connection"],
    ["ftp://a.example", "invalid", 'not an http(s) URL: "ftp://a.example"'],
    ["https://me:pw@a.example", "invalid", 'invalid server URL "https://me:pw@a.example"'],
    ["https://a.example/?q=1", "invalid", 'invalid server URL "https://a.example/?q=1"'],
    ["https://a.example/#x", "invalid", 'invalid server URL "https://a.example/#x"'],
    ["not a url", "invalid", 'invalid server URL "not a url"'],
  ])("refuses %j", (url, kind, message) => expect(() => checkServerUrl(url, false)).toThrow(expect.objectContaining({ kind, message })));
});

describe("requests", () => {
  it("sends without ambient credentials, cache or referrer, never follows redirects, and encodes the path", async () => {
    const { f, calls } = recording(() => new Response("x", { status: 200, headers: { ETag: '"7"' } }));
    const c = new BrowserWebDavClient(target(), f);
    expect(await c.read("/Q1 (draft)/ä.pptx")).toMatchObject({ etag: '"7"' });
    expect(calls[0].url).toBe("https://dav.example.com/dav/Decks/Q1%20%28draft%29/%C3%A4.pptx");
    expect(calls[0].init).toMatchObject({ method: "GET", credentials: "omit", cache: "no-store", referrerPolicy: "no-referrer", redirect: "manual", mode: "cors" });
    expect((calls[0].init.headers as Record<string, string>).Authorization).toBe("Basic " + btoa("me:p\u00c3\u00a4"));
  });

  it("fails a redirect as insecure with its status and contacts nothing else", async () => {
    const { f, calls } = recording(() => new Response(null, { status: 301, headers: { Location: "https://evil.example/" } }));
    const c = new BrowserWebDavClient(target(), f);
    await expect(c.list("/")).rejects.toMatchObject({ kind: "insecure", status: 301, message: "PROPFIND: the server redirected (only the configured server is contacted)" });
    expect(calls.map((x) => x.url)).toEqual(["https://dav.example.com/dav/Decks/"]);
  });

  it.each([
    [401, "auth"],
    [403, "forbidden"],
    [404, "notFound"],
    [409, "conflict"],
    [412, "conflict"],
    [500, "http"],
  ])("maps HTTP %i to %s", async (status, kind) => {
    const { f } = recording(() => new Response(null, { status }));
    await expect(new BrowserWebDavClient(target(), f).write("/a.pptx", FileContents.fromBytes(new Uint8Array([1])), { ifMatch: '"1"' })).rejects.toMatchObject({
      kind,
      status,
      message: `PUT failed: HTTP ${status}`,
      name: kind === "conflict" ? "ConflictError" : "ConnectorError",
    });
  });

  it("writes with its conditions and falls back to a stat for the new tag", async () => {
    const { f, calls } = recording((_, init) =>
      init.method === "PUT"
        ? new Response(null, { status: 201 })
        : new Response(multistatus(`<d:response><d:href>/dav/Decks/a.pptx</d:href><d:propstat><d:prop><d:getetag>"9"</d:getetag></d:prop></d:propstat></d:response>`), { status: 207 }),
    );
    const c = new BrowserWebDavClient(target(), f);
    expect(await c.write("/a.pptx", FileContents.fromBytes(new Uint8Array([1])), { ifNoneMatch: true })).toBe('"9"');
    expect(calls[0].init.headers).toMatchObject({ "If-None-Match": "*", "Content-Type": "application/octet-stream" });
    expect(calls[1].init.headers).toMatchObject({ Depth: "0" });
  });

  it("never sends a weak tag as If-Match: a version without a strong tag is compared by a PROPFIND before the PUT", async () => {
    // The server's file: a weak tag, its time and size, as a PROPFIND tells them.
    let file = { etag: 'W/"a-3-1"' as string | null, modified: "Sun, 06 Nov 1994 08:49:37 GMT", size: 3 };
    const propfind = () =>
      new Response(
        multistatus(
          `<d:response><d:href>/dav/Decks/a.pptx</d:href><d:propstat><d:prop>${file.etag ? `<d:getetag>${file.etag}</d:getetag>` : ""}<d:getlastmodified>${file.modified}</d:getlastmodified><d:getcontentlength>${file.size}</d:getcontentlength></d:prop></d:propstat></d:response>`,
        ),
        { status: 207 },
      );
    const { f, calls } = recording((_, init) => (init.method === "PUT" ? new Response(null, { status: 204 }) : init.method === "GET" ? new Response("abc", { status: 200, headers: { ETag: 'W/"a-3-1"', "Last-Modified": file.modified } }) : propfind()));
    const c = new BrowserWebDavClient(target(), f);
    const read = await c.read("/a.pptx");
    expect(read.etag).toBe('since=784111777000;size=3;tag=W/"a-3-1"');
    const saved = await c.write("/a.pptx", FileContents.fromBytes(new TextEncoder().encode("abc")), { ifMatch: read.etag! });
    const put = calls.find((x) => x.init.method === "PUT")!;
    expect(put.init.headers).not.toHaveProperty("If-Match");
    expect(put.init.headers).toMatchObject({ "If-Unmodified-Since": "Sun, 06 Nov 1994 08:49:37 GMT" });
    expect(saved).toBe('since=784111777000;size=3;tag=W/"a-3-1"');
    // Once the server's tag has become strong, it goes into If-Match.
    file = { ...file, etag: '"a-3-1"' };
    calls.length = 0;
    expect(await c.write("/a.pptx", FileContents.fromBytes(new TextEncoder().encode("abc")), { ifMatch: saved! })).toBe('"a-3-1"');
    expect(calls.find((x) => x.init.method === "PUT")!.init.headers).toMatchObject({ "If-Match": '"a-3-1"' });
    // Someone else's write: another tag, time or size, or no file at all.
    for (const changed of [{ etag: 'W/"b-3-2"' }, { modified: "Sun, 06 Nov 1994 08:49:38 GMT" }, { size: 4 }]) {
      file = { etag: 'W/"a-3-1"', modified: "Sun, 06 Nov 1994 08:49:37 GMT", size: 3, ...changed };
      calls.length = 0;
      await expect(c.write("/a.pptx", FileContents.fromBytes(new Uint8Array([1])), { ifMatch: read.etag! })).rejects.toMatchObject({ kind: "conflict", name: "ConflictError" });
      expect(calls.some((x) => x.init.method === "PUT")).toBe(false);
    }
    // Without any tag the time and size alone guard the save.
    file = { etag: null, modified: "Sun, 06 Nov 1994 08:49:37 GMT", size: 3 };
    expect(await c.write("/a.pptx", FileContents.fromBytes(new Uint8Array([1, 2, 3])), { ifMatch: "since=784111777000;size=3" })).toBe("since=784111777000;size=3");
    file = { ...file, size: 5 };
    await expect(c.write("/a.pptx", FileContents.fromBytes(new Uint8Array([1])), { ifMatch: "since=784111777000;size=3" })).rejects.toMatchObject({ kind: "conflict" });
  });

  it("a refused fetch reads as csp only when a violation for the server came within a second", async () => {
    const failing = recording(() => Promise.reject(new TypeError("Failed to fetch")));
    const c = new BrowserWebDavClient(target(), failing.f);
    await expect(c.list("/")).rejects.toMatchObject({ kind: "cors", message: expect.stringContaining("PROPFIND https://dav.example.com failed (Failed to fetch).") });
    const violation = Object.assign(new Event("securitypolicyviolation"), { effectiveDirective: "connect-src", violatedDirective: "connect-src", blockedURI: "https://dav.example.com/dav/Decks/" });
    document.dispatchEvent(violation);
    await expect(c.list("/")).rejects.toMatchObject({ kind: "csp", message: "This site's security policy does not allow connections to other servers" });
    // A violation more than a second before the request does not explain its failure.
    const later = Date.now() + 1500;
    const now = Date.now;
    Date.now = () => later;
    try {
      await expect(c.list("/")).rejects.toMatchObject({ kind: "cors" });
    } finally {
      Date.now = now;
    }
  });

  it("refuses to delete the root folder and turns MKCOL 405 into a conflict", async () => {
    const { f, calls } = recording(() => new Response(null, { status: 405 }));
    const c = new BrowserWebDavClient(target(), f);
    await expect(c.delete("/")).rejects.toMatchObject({ kind: "invalid", message: "the root folder cannot be deleted" });
    await expect(c.mkdir("/New")).rejects.toMatchObject({ name: "ConflictError", status: 405, message: "a file or folder with this name already exists" });
    expect(calls.map((x) => [x.init.method, x.url])).toEqual([["MKCOL", "https://dav.example.com/dav/Decks/New/"]]);
  });

  it("renames and deletes a folder at its folder address when the item address redirects", async () => {
    const { f, calls } = recording((url) => new Response(null, { status: url.endsWith("/") ? 204 : 301 }));
    const c = new BrowserWebDavClient(target(), f);
    await c.rename("/Old", "/New");
    await c.delete("/New");
    expect(calls.map((x) => [x.init.method, x.url, (x.init.headers as Record<string, string>).Destination ?? ""])).toEqual([
      ["MOVE", "https://dav.example.com/dav/Decks/Old", "https://dav.example.com/dav/Decks/New"],
      ["MOVE", "https://dav.example.com/dav/Decks/Old/", "https://dav.example.com/dav/Decks/New/"],
      ["DELETE", "https://dav.example.com/dav/Decks/New", ""],
      ["DELETE", "https://dav.example.com/dav/Decks/New/", ""],
    ]);
    const always = recording(() => new Response(null, { status: 302 }));
    await expect(new BrowserWebDavClient(target(), always.f).delete("/x")).rejects.toMatchObject({ kind: "insecure", status: 302 });
    expect(always.calls).toHaveLength(2);
  });
});

describe("the multistatus answer", () => {
  it("reads nested responses, the first href, counting propstats and plain lengths", () => {
    const rs = parseMultistatus(
      multistatus(`
      <d:wrap><d:response><d:href> /a </d:href><d:href>/b</d:href>
        <d:propstat><d:prop><d:getcontentlength>+12</d:getcontentlength><d:getetag>"x"</d:getetag></d:prop><d:status>HTTP/1.1 2000 Odd</d:status></d:propstat>
        <d:propstat><d:prop><d:getcontentlength> 12 </d:getcontentlength><d:resourcetype/></d:prop><d:status>HTTP/1.1 207 Multi</d:status></d:propstat>
      </d:response></d:wrap>
      <d:response><d:href>/c</d:href><d:propstat><d:prop><d:getcontentlength>1e3</d:getcontentlength><d:resourcetype><d:collection/></d:resourcetype></d:prop></d:propstat></d:response>
      <d:response><d:href></d:href></d:response>`),
    );
    expect(rs).toEqual([
      { href: "/a", collection: false, displayName: null, size: 12, modified: null, etag: null },
      { href: "/c", collection: true, displayName: null, size: null, modified: null, etag: null },
    ]);
  });

  it("refuses an answer that is not XML", () => {
    expect(() => parseMultistatus("<d:multistatus")).toThrow(expect.objectContaining({ kind: "invalid", message: "bad PROPFIND reply: not XML" }));
  });

  it.each([
    ["/dav/Decks/", "/"],
    ["/dav/Decks", "/"],
    ["https://other.example/dav/Decks/%C3%A4.pptx", "/ä.pptx"],
    ["/dav/DecksOld/x.pptx", null],
    ["/dav/Decks/100%/x%E2%82%AC", "/100%/x€"],
  ])("href %s is %s under /dav/Decks/", (href, out) => expect(relativePath(href, "/dav/Decks/")).toBe(out));

  it("lists a folder without itself, with folders' sizes empty", async () => {
    const body = multistatus(`
      <d:response><d:href>/dav/Decks/Team/</d:href><d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype></d:prop></d:propstat></d:response>
      <d:response><d:href>/dav/Decks/Team/deck.pptx</d:href><d:propstat><d:prop><d:getcontentlength>10</d:getcontentlength><d:getlastmodified>Sun, 06 Nov 1994 08:49:37 GMT</d:getlastmodified></d:prop></d:propstat></d:response>
      <d:response><d:href>/dav/Decks/Team/Sub/</d:href><d:propstat><d:prop><d:getcontentlength>4096</d:getcontentlength><d:resourcetype><d:collection/></d:resourcetype></d:prop></d:propstat></d:response>`);
    const { f, calls } = recording(() => new Response(body, { status: 207 }));
    const entries = await new BrowserWebDavClient(target(), f).list("Team");
    expect(calls[0].init.headers).toMatchObject({ Depth: "1", "Content-Type": "application/xml; charset=utf-8" });
    expect(String(calls[0].init.body).length).toBe(182);
    expect(entries).toEqual([
      { name: "deck.pptx", path: "/Team/deck.pptx", kind: "file", size: 10, modified: 784111777000, etag: null },
      { name: "Sub", path: "/Team/Sub", kind: "folder", size: null, modified: null, etag: null },
    ]);
  });
});
