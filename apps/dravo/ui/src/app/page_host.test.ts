import { describe, expect, it } from "vitest";

import { ConnectionManager } from "../platform/connections/manager";
import { fakeHostOptions, fakePlatform } from "../platform/host/fake_platform";
import { desktopHost } from "./page_host";

function host(fake: ReturnType<typeof fakePlatform>, extra: Partial<Parameters<typeof desktopHost>[0]> = {}) {
  return desktopHost(fakeHostOptions(fake, extra));
}

describe("the desktop host's connections", () => {
  it("a document window gets a connection manager over the host commands, and its title names the bound connection", async () => {
    const fake = fakePlatform({ connector_store_load: null, connector_list: [] });
    const h = host(fake, { accept: ".pptx,application/x-test" });
    const m = h.connectors;
    expect(m).toBeInstanceOf(ConnectionManager);
    if (!(m instanceof ConnectionManager)) return;
    expect(m.platform.extensions).toEqual([".pptx"]);
    const rec = await m.saveConnection({ name: "Work", baseUrl: "https://dav.example.com", auth: { kind: "basic", username: "", password: "" }, rootPath: "/", allowHttp: false, rememberPassword: false });
    h.setTitle("deck.pptx – Corvane Dravo");
    m.bind({ connectionId: rec.id, path: "/deck.pptx", etag: null });
    await Promise.resolve();
    expect(fake.titles.at(-1)).toBe("deck.pptx – Work – Corvane Dravo");
    expect(fake.calls.find((c) => c.command === "connector_store_save")).toBeDefined();
    expect(host(fakePlatform(), { mobile: true }).connectors).toBeNull();
  });
});
