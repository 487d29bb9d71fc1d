import { describe, expect, it } from "vitest";

import { decodeDataUrl, MediaUrlResolver, type ObjectUrls } from "./media_urls";

function fakeUrls() {
  const made: { url: string; blob: Blob }[] = [];
  const revoked: string[] = [];
  const env: ObjectUrls = {
    createObjectURL: (blob) => {
      const url = `blob:test/${made.length}`;
      made.push({ url, blob });
      return url;
    },
    revokeObjectURL: (url) => void revoked.push(url),
  };
  return { env, made, revoked };
}

describe("data URLs", () => {
  it.each<[string, string, number[] | null]>([
    ["data:audio/wav;base64,UklG", "audio/wav", [0x52, 0x49, 0x46]],
    ["data:;base64,AAE=", "application/octet-stream", [0, 1]],
    ["data:,a%20b", "application/octet-stream", [0x61, 0x20, 0x62]],
    ["DATA:text/plain,x", "text/plain", [0x78]],
    ["data:video/webm;base64,@@@", "video/webm", null],
    ["data:text/plain,%E0%A4%A", "text/plain", null],
    ["https://example.com/a.wav", "", null],
  ])("%s", (url, type, bytes) => {
    const d = decodeDataUrl(url);
    if (bytes === null) expect(d).toBeNull();
    else expect({ type: d?.type, bytes: [...(d?.bytes ?? [])] }).toEqual({ type, bytes });
  });
});

describe("the resolver", () => {
  it("makes one object URL per data URL and passes other addresses through", async () => {
    const f = fakeUrls();
    const r = new MediaUrlResolver(f.env);
    const a = r.resolve("data:audio/wav;base64,AAEC");
    expect(r.resolve("data:audio/wav;base64,AAEC")).toBe(a);
    expect(f.made).toHaveLength(1);
    expect(f.made[0].blob.type).toBe("audio/wav");
    expect([...new Uint8Array(await f.made[0].blob.arrayBuffer())]).toEqual([0, 1, 2]);
    expect(r.resolve("blob:elsewhere/1")).toBe("blob:elsewhere/1");
    expect(r.resolve("data:video/webm;base64,@@@")).toBe("data:video/webm;base64,@@@");
    expect(new MediaUrlResolver(null).resolve("data:,x")).toBe("data:,x");
  });

  it("revokes and drops what the next document does not hold", () => {
    const f = fakeUrls();
    const r = new MediaUrlResolver(f.env);
    const a = r.resolve("data:,a");
    const b = r.resolve("data:,b");
    r.retain(["data:,b", "data:,c"]);
    expect(f.revoked).toEqual([a]);
    expect(r.size).toBe(1);
    expect(r.resolve("data:,b")).toBe(b);
    // Shown again later, the clip gets a fresh URL.
    expect(r.resolve("data:,a")).not.toBe(a);
    r.retain([]);
    expect(r.size).toBe(0);
  });
});
