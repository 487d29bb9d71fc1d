// WebDAV from the page itself, over the browser's fetch: no cookies or
// other ambient credentials, no cache, no referrer, redirects never
// followed. Failed requests are told apart as blocked by the page's
// security policy, offline, or refused across origins.

import { documentCspWatch, type CspWatch } from "./csp_watch";
import { bytesToBase64, FileContents } from "../files/base64";
import { ConflictError, ConnectorError, makeConnectorError, type ConnectorErrorKind } from "./errors";
import { encodePath, lastSegment, normalizePath } from "./paths";
import type { ConnectorEntry, ConnectorProvider, ConnectorTarget, WriteOptions } from "./types";
import { httpDate, isStrongTag, parseValidator, validatorMatches, validatorText, type SaveValidator } from "./validator";

type Fetch = typeof fetch;

/** The PROPFIND body: the five properties a listing reads. */
export const PROPFIND_BODY =
  '<?xml version="1.0" encoding="utf-8"?>\n<d:propfind xmlns:d="DAV:"><d:prop><d:displayname/><d:resourcetype/><d:getcontentlength/><d:getlastmodified/><d:getetag/></d:prop></d:propfind>';

/** The server URL of a connection, checked: the trimmed text without trailing "/". */
export function checkServerUrl(baseUrl: string, allowHttp: boolean): string {
  const text = baseUrl.trim();
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    throw new ConnectorError("invalid", `invalid server URL "${text}"`);
  }
  if (url.protocol === "http:" && !allowHttp) throw new ConnectorError("insecure", "plain http:// is not allowed for this connection");
  if (url.protocol !== "https:" && url.protocol !== "http:") throw new ConnectorError("invalid", `not an http(s) URL: "${text}"`);
  if (url.hostname === "" || url.username !== "" || url.password !== "" || url.search !== "" || url.hash !== "" || /[?#]/.test(text))
    throw new ConnectorError("invalid", `invalid server URL "${text}"`);
  return text.replace(/\/+$/, "");
}

const STATUS_KINDS: Record<number, ConnectorErrorKind> = { 401: "auth", 403: "forbidden", 404: "notFound", 409: "conflict", 410: "notFound", 412: "conflict" };

export function errorOfStatus(status: number, method: string): ConnectorError {
  return makeConnectorError(STATUS_KINDS[status] ?? "http", `${method} failed: HTTP ${status}`, status);
}

function decodeLoosely(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text.replace(/(%[0-9A-Fa-f]{2})+/g, (run) => {
      try {
        return decodeURIComponent(run);
      } catch {
        return run;
      }
    });
  }
}

/** The connection-relative path of an href under the listing's prefix, or none. */
export function relativePath(href: string, prefix: string): string | null {
  const bare = href.replace(/^[A-Za-z][A-Za-z0-9+.-]*:\/\/[^/]*/, "");
  const h = decodeLoosely(bare);
  const base = decodeLoosely(prefix).replace(/\/+$/, "");
  if (!h.startsWith(base)) return null;
  const rest = h.slice(base.length);
  if (rest !== "" && !rest.startsWith("/")) return null;
  try {
    return normalizePath(rest);
  } catch {
    return null;
  }
}

interface Response_ {
  href: string;
  collection: boolean;
  displayName: string | null;
  size: number | null;
  modified: string | null;
  etag: string | null;
}

function children(el: Element, name: string): Element[] {
  return [...el.children].filter((c) => c.localName === name);
}

const OK_STATUS = /^\S+\s+2\d\d\b/;

/** The responses of a multistatus answer, read with the browser's XML parser. */
export function parseMultistatus(text: string): Response_[] {
  const doc = new DOMParser().parseFromString(text, "application/xml");
  const root = doc.documentElement;
  if (!root || root.localName === "parsererror" || doc.getElementsByTagName("parsererror").length > 0)
    throw new ConnectorError("invalid", "bad PROPFIND reply: not XML");
  const out: Response_[] = [];
  for (const r of [...doc.getElementsByTagName("*")].filter((e) => e.localName === "response")) {
    const href = (children(r, "href")[0]?.textContent ?? "").trim();
    if (href === "") continue;
    const res: Response_ = { href, collection: false, displayName: null, size: null, modified: null, etag: null };
    for (const ps of children(r, "propstat")) {
      const status = (children(ps, "status")[0]?.textContent ?? "").trim() || "HTTP/1.1 200 OK";
      if (!OK_STATUS.test(status)) continue;
      const prop = children(ps, "prop")[0];
      if (!prop) continue;
      const value = (name: string) => (children(prop, name)[0]?.textContent ?? "").trim();
      const rt = children(prop, "resourcetype")[0];
      if (rt && children(rt, "collection").length > 0) res.collection = true;
      if (res.displayName === null && value("displayname") !== "") res.displayName = value("displayname");
      if (res.modified === null && value("getlastmodified") !== "") res.modified = value("getlastmodified");
      if (res.etag === null && value("getetag") !== "") res.etag = value("getetag");
      const length = value("getcontentlength");
      if (res.size === null && /^\d+$/.test(length)) res.size = Number(length);
    }
    out.push(res);
  }
  return out;
}

function entriesOf(responses: Response_[], prefix: string, self: string | null): ConnectorEntry[] {
  const out: ConnectorEntry[] = [];
  for (const r of responses) {
    const rel = relativePath(r.href, prefix);
    if (rel === null || (self !== null && rel === self)) continue;
    const name = rel === "/" ? (r.displayName ?? "") : lastSegment(rel);
    const parsed = r.modified !== null ? Date.parse(r.modified) : NaN;
    out.push({
      name,
      path: rel,
      kind: r.collection ? "folder" : "file",
      size: r.collection ? null : r.size,
      modified: Number.isFinite(parsed) ? parsed : null,
      etag: r.etag,
    });
  }
  return out;
}

function utf8Base64(text: string): string {
  return bytesToBase64(new TextEncoder().encode(text));
}

export class BrowserWebDavClient implements ConnectorProvider {
  readonly base: string;
  readonly origin: string;
  readonly prefix: string;

  constructor(
    readonly target: ConnectorTarget,
    private readonly fetchImpl: Fetch = (...args) => globalThis.fetch(...args),
    private readonly csp: CspWatch = documentCspWatch(),
  ) {
    const server = checkServerUrl(target.baseUrl, target.allowHttp);
    const root = normalizePath(target.rootPath || "/");
    this.base = root === "/" ? server : server + encodePath(root);
    const url = new URL(this.base + "/");
    this.origin = url.origin;
    this.prefix = url.pathname;
  }

  url(path: string, collection: boolean): string {
    const p = normalizePath(path);
    let u = p === "/" ? this.base + "/" : this.base + encodePath(p);
    if (collection && !u.endsWith("/")) u += "/";
    return u;
  }

  headers(extra: Record<string, string> = {}): Record<string, string> {
    const auth = this.target.auth;
    const h: Record<string, string> = { ...extra };
    if (auth.kind === "basic") h.Authorization = "Basic " + utf8Base64(`${auth.username}:${auth.password}`);
    else if (auth.kind === "bearer") h.Authorization = "Bearer " + auth.token;
    return h;
  }

  async send(method: string, url: string, options: { headers?: Record<string, string>; body?: BodyInit } = {}): Promise<Response> {
    const started = Date.now();
    this.csp.start();
    let response: Response;
    try {
      response = await this.fetchImpl(url, {
        method,
        headers: this.headers(options.headers),
        body: options.body,
        credentials: "omit",
        cache: "no-store",
        referrerPolicy: "no-referrer",
        redirect: "manual",
        mode: "cors",
      });
    } catch (e) {
      await new Promise((r) => setTimeout(r, 30));
      if (this.csp.blockedSince(this.origin, started - 1000))
        throw new ConnectorError("csp", "This site's security policy does not allow connections to other servers");
      if (globalThis.navigator?.onLine === false) throw new ConnectorError("network", "You are offline");
      const page = globalThis.location?.origin;
      const site = page && page !== "null" ? page : "this site";
      const reason = e instanceof Error ? e.message : String(e);
      throw new ConnectorError(
        "cors",
        `${method} ${this.origin} failed (${reason}). The server is unreachable or does not allow requests from ${site} (CORS).`,
      );
    }
    if (response.type === "opaqueredirect" || (response.status >= 300 && response.status <= 399))
      throw new ConnectorError(
        "insecure",
        `${method}: the server redirected (only the configured server is contacted)`,
        response.type === "opaqueredirect" || response.status === 0 ? null : response.status,
      );
    if (response.status < 200 || response.status > 299) throw errorOfStatus(response.status, method);
    return response;
  }

  async propfind(path: string, depth: "0" | "1", collection: boolean): Promise<ConnectorEntry[]> {
    const p = normalizePath(path);
    const response = await this.send("PROPFIND", this.url(p, collection), {
      headers: { Depth: depth, "Content-Type": "application/xml; charset=utf-8" },
      body: PROPFIND_BODY,
    });
    return entriesOf(parseMultistatus(await response.text()), this.prefix, depth === "1" ? p : null);
  }

  list(path: string): Promise<ConnectorEntry[]> {
    return this.propfind(path, "1", true);
  }

  async stat(path: string): Promise<ConnectorEntry> {
    const n = normalizePath(path);
    const first = (await this.propfind(n, "0", false))[0];
    if (!first) throw new ConnectorError("notFound", `${n} not found`);
    return { ...first, path: n };
  }

  /** The file's bytes and the version read: its strong tag, else its date and size. */
  async read(path: string): Promise<{ contents: FileContents; etag: string | null }> {
    const response = await this.send("GET", this.url(path, false));
    const bytes = new Uint8Array(await response.arrayBuffer());
    const contents = FileContents.fromBytes(bytes);
    const tag = response.headers.get("ETag");
    if (tag !== null && isStrongTag(tag)) return { contents, etag: tag };
    const v: SaveValidator = {};
    if (tag !== null && tag !== "") v.weakTag = tag;
    const since = Date.parse(response.headers.get("Last-Modified") ?? "");
    if (Number.isFinite(since)) v.since = since;
    v.size = bytes.length;
    return { contents, etag: validatorText(v) };
  }

  /**
   * Writes the file; with `ifMatch` only over the version it names (a
   * conflict otherwise). The result is the version the write left, or null
   * when the server names none.
   */
  async write(path: string, contents: FileContents, options: WriteOptions = {}): Promise<string | null> {
    const headers: Record<string, string> = { "Content-Type": "application/octet-stream" };
    if (typeof options.ifMatch === "string" && options.ifMatch !== "") {
      const v = parseValidator(options.ifMatch);
      if (v === null) throw new ConnectorError("invalid", "invalid version of the file to replace");
      if (v.strongTag !== undefined) {
        headers["If-Match"] = v.strongTag;
      } else {
        let entry: ConnectorEntry | null = null;
        try {
          entry = await this.stat(path);
        } catch (e) {
          if (!(e instanceof ConnectorError) || e.kind !== "notFound") throw e;
        }
        if (entry === null || !validatorMatches(v, entry)) throw new ConflictError("PUT refused: the file was changed on the server");
        if (entry.etag !== null && isStrongTag(entry.etag)) headers["If-Match"] = entry.etag;
        if (v.since !== undefined) headers["If-Unmodified-Since"] = httpDate(v.since);
      }
    }
    if (options.ifNoneMatch === true) headers["If-None-Match"] = "*";
    const response = await this.send("PUT", this.url(path, false), { headers, body: contents.bytes() as Uint8Array<ArrayBuffer> });
    const putTag = response.headers.get("ETag");
    if (putTag !== null && isStrongTag(putTag)) return putTag;
    try {
      const entry = await this.stat(path);
      if (entry.etag !== null && isStrongTag(entry.etag)) return entry.etag;
      const v: SaveValidator = {};
      if (entry.etag !== null) v.weakTag = entry.etag;
      else if (putTag !== null && putTag !== "") v.weakTag = putTag;
      if (entry.modified !== null) v.since = entry.modified;
      if (entry.size !== null) v.size = entry.size;
      return validatorText(v);
    } catch {
      return null;
    }
  }

  async mkdir(path: string): Promise<void> {
    try {
      await this.send("MKCOL", this.url(path, true));
    } catch (e) {
      if (e instanceof ConnectorError && e.status === 405) throw new ConflictError("a file or folder with this name already exists", 405);
      throw e;
    }
  }

  async delete(path: string): Promise<void> {
    if (normalizePath(path) === "/") throw new ConnectorError("invalid", "the root folder cannot be deleted");
    await this.atItemOrFolder((collection) => this.send("DELETE", this.url(path, collection)));
  }

  /**
   * Runs a request at the item URL, and once more at the folder URL when the
   * server redirected it (servers that move a folder's address to the one
   * with "/" do so without telling the page where). Nothing but the
   * configured server is contacted.
   */
  private async atItemOrFolder(request: (collection: boolean) => Promise<Response>): Promise<void> {
    try {
      await request(false);
    } catch (e) {
      if (!(e instanceof ConnectorError) || e.kind !== "insecure") throw e;
      await request(true);
    }
  }

  async rename(from: string, to: string, options: { overwrite?: boolean } = {}): Promise<void> {
    const overwrite = options.overwrite ? "T" : "F";
    await this.atItemOrFolder((collection) =>
      this.send("MOVE", this.url(from, collection), { headers: { Destination: this.url(to, collection), Overwrite: overwrite } }),
    );
  }
}
