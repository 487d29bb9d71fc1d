// A stand-in WebDAV server for the connection tests: files and folders in
// memory, entity tags counted up, one password, and the targets it saw.

import { FileContents } from "../files/base64";
import { ConflictError, ConnectorError } from "./errors";
import { lastSegment, normalizePath, parentPath } from "./paths";
import type { ConnectorEntry, ConnectorProvider, ConnectorTarget, WriteOptions } from "./types";

export class StandInServer {
  readonly files = new Map<string, { bytes: Uint8Array; etag: string }>();
  readonly folders = new Set<string>(["/"]);
  readonly targets: ConnectorTarget[] = [];
  readonly writes: { path: string; options: WriteOptions }[] = [];
  password = "secret";
  private counter = 0;

  put(path: string, text: string): string {
    const etag = `"e${++this.counter}"`;
    this.files.set(normalizePath(path), { bytes: new TextEncoder().encode(text), etag });
    return etag;
  }

  text(path: string): string | null {
    const f = this.files.get(path);
    return f ? new TextDecoder().decode(f.bytes) : null;
  }

  provider = (target: ConnectorTarget): ConnectorProvider => {
    this.targets.push(target);
    const check = () => {
      const a = target.auth;
      if (a.kind === "basic" && a.password !== this.password) throw new ConnectorError("auth", "PROPFIND failed: HTTP 401", 401);
    };
    const entry = (path: string): ConnectorEntry => {
      const f = this.files.get(path);
      return f
        ? { name: lastSegment(path), path, kind: "file", size: f.bytes.length, modified: null, etag: f.etag }
        : { name: lastSegment(path), path, kind: "folder", size: null, modified: null, etag: null };
    };
    return {
      list: async (path) => {
        check();
        const p = normalizePath(path);
        const names = [...this.files.keys(), ...this.folders].filter((k) => k !== "/" && parentPath(k) === p);
        return names.map(entry);
      },
      stat: async (path) => {
        check();
        return entry(normalizePath(path));
      },
      read: async (path) => {
        check();
        const f = this.files.get(normalizePath(path));
        if (!f) throw new ConnectorError("notFound", "GET failed: HTTP 404", 404);
        return { contents: FileContents.fromBytes(f.bytes), etag: f.etag };
      },
      write: async (path, contents, options = {}) => {
        check();
        const p = normalizePath(path);
        this.writes.push({ path: p, options });
        const f = this.files.get(p);
        if (options.ifMatch && f?.etag !== options.ifMatch) throw new ConflictError("PUT failed: HTTP 412", 412);
        if (options.ifNoneMatch && f) throw new ConflictError("PUT failed: HTTP 412", 412);
        return this.put(p, new TextDecoder().decode(contents.bytes()));
      },
      mkdir: async (path) => {
        check();
        this.folders.add(normalizePath(path));
      },
      delete: async (path) => {
        check();
        this.files.delete(normalizePath(path));
        this.folders.delete(normalizePath(path));
      },
      rename: async (from, to) => {
        check();
        const f = this.files.get(from);
        if (f) {
          this.files.delete(from);
          this.files.set(to, f);
        }
      },
    };
  };
}
