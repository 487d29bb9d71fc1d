import { describe, expect, it } from "vitest";

import type { Hyperlink, Slide } from "../../platform/model/generated";
import { linkRanges } from "../../document/store/ops/edit";
import { actionInitial, actionOf, addressTarget, linkInitial, linkOf, pickShow, slideTitle, type ActionValues, type LinkValues } from "./link_rules";

describe("the address typed", () => {
  it.each<[string, string, string | null]>([
    ["a bare host gets https://", "example.com/a?b", "https://example.com/a?b"],
    ["surrounding spaces are trimmed", "  example.com  ", "https://example.com"],
    ["an e-mail address gets mailto:", "ann.lee@mail.example.org", "mailto:ann.lee@mail.example.org"],
    ["a scheme in capitals is kept as typed", "HTTP://Example.com", "HTTP://Example.com"],
    ["any scheme with digits, plus, point and hyphen", "svn+ssh.x-1://host", "svn+ssh.x-1://host"],
    ["mailto typed is kept", "mailto:a@b.c", "mailto:a@b.c"],
    ["a domain without a dot is no e-mail", "ann@localhost", "https://ann@localhost"],
    ["a second @ is no e-mail", "a@b@c.d", "https://a@b@c.d"],
    ["a slash is no e-mail", "a@b.c/d", "https://a@b.c/d"],
    ["white space inside is no e-mail", "a b@c.d", "https://a b@c.d"],
    ["a digit first is no scheme", "1a:b", "https://1a:b"],
    ["white space alone is no target", " \t ", null],
  ])("%s", (_, typed, value) => {
    expect(addressTarget(typed)).toEqual(value === null ? null : { kind: "url", value });
  });
});

describe("the word at the caret", () => {
  it.each<[string, string, number, { paragraph: number; from: number; to: number }[]]>([
    ["letters, digits, dots, slashes, colons and hyphens up to the spaces", "go to https://a-1.b/c:d now", 10, [{ paragraph: 0, from: 6, to: 23 }]],
    ["underscores and @ belong to the word; a comma ends it", "mail me_x@y.z, ok", 7, [{ paragraph: 0, from: 5, to: 13 }]],
    ["a caret at the word's end", "one two", 3, [{ paragraph: 0, from: 0, to: 3 }]],
    ["in the second paragraph, after an emoji counted once", "x\n😀 ab", 5, [{ paragraph: 1, from: 2, to: 4 }]],
    ["between two spaces: no word", "a  b", 2, []],
  ])("%s", (_, text, caret, ranges) => {
    expect(linkRanges(text, caret, caret)).toEqual(ranges);
  });
});

const title = (id: number, placeholder: "title" | "centeredTitle" | "body", paragraphs: string[]): Slide => ({
  id,
  layout: { kind: "blank" } as unknown as Slide["layout"],
  shapes: [{ id: 1, placeholder, transform: { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 }, kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: paragraphs.map((t) => ({ runs: [{ text: t }] })) } } } } as unknown as NonNullable<Slide["shapes"]>[number]],
});

describe("slide titles", () => {
  it.each<[string, Slide, string]>([
    ["paragraphs and white space runs become single spaces", title(1, "title", ["  Q3 \t results", "and  plans "]), "Q3 results and plans"],
    ["a centred title counts", title(2, "centeredTitle", ["Intro"]), "Intro"],
    ["a body is no title", title(3, "body", ["Not me"]), ""],
  ])("%s", (_, slide, text) => {
    expect(slideTitle(slide)).toBe(text);
  });
});

const url = (value: string, tooltip?: string): Hyperlink => ({ target: { kind: "url", value }, ...(tooltip ? { tooltip } : {}) });

describe("the link dialog", () => {
  it.each<[string, Hyperlink | null, Partial<LinkValues>]>([
    ["no link opens on the web tab, empty", null, { tab: "web", address: "", slide: null, show: null, tip: "" }],
    ["an address with its tip", url("https://a.example", "Tip"), { tab: "web", address: "https://a.example", tip: "Tip" }],
    ["a slide by id", { target: { kind: "slide", value: { kind: "id", value: 7 } } }, { tab: "place", slide: { kind: "slide", id: 7 } }],
    ["a relative slide", { target: { kind: "slide", value: { kind: "lastViewed" } } }, { tab: "place", slide: { kind: "lastViewed" } }],
    ["a custom show", { target: { kind: "customShow", value: { id: 2, returnAfter: true } } }, { tab: "place", show: { id: 2, returnAfter: true } }],
  ])("opens with %s", (_, link, values) => {
    expect(linkInitial(link)).toMatchObject(values);
  });

  const place = (v: Partial<LinkValues>): LinkValues => ({ tab: "place", address: "x.example", slide: null, show: null, tip: "", ...v });
  it.each<[string, LinkValues, Hyperlink | null]>([
    ["the web tab sends the address rule's result and the trimmed tip", { ...place({ tip: "  Read  " }), tab: "web" }, url("https://x.example", "Read")],
    ["an empty tip is left out", place({ slide: { kind: "next" } }), { target: { kind: "slide", value: { kind: "next" } } }],
    ["a picked custom show wins over a slide", place({ slide: { kind: "slide", id: 4 }, show: { id: 1, returnAfter: false } }), { target: { kind: "customShow", value: { id: 1, returnAfter: false } } }],
    ["a slide by id", place({ slide: { kind: "slide", id: 4 } }), { target: { kind: "slide", value: { kind: "id", value: 4 } } }],
    ["nothing picked is no link", place({}), null],
    ["an empty address is no link", { ...place({}), tab: "web", address: "  " }, null],
  ])("%s", (_, values, link) => {
    expect(linkOf(values)).toEqual(link);
  });

  it("keeps show-and-return when another custom show is picked", () => {
    expect(pickShow(null, 3)).toEqual({ id: 3, returnAfter: false });
    expect(pickShow({ id: 3, returnAfter: true }, 5)).toEqual({ id: 5, returnAfter: true });
  });
});

describe("the action dialog", () => {
  it.each<[string, Hyperlink | null, ActionValues["choice"]]>([
    ["no action", null, "none"],
    ["an address", url("https://a.example"), "url"],
    ["end show", { target: { kind: "endShow" } }, "endShow"],
    ["a slide by id", { target: { kind: "slide", value: { kind: "id", value: 3 } } }, "slide"],
    ["a relative slide", { target: { kind: "slide", value: { kind: "previous" } } }, "previous"],
    ["a custom show", { target: { kind: "customShow", value: { id: 0 } } }, "customShow"],
  ])("opens %s as the choice", (_, action, choice) => {
    expect(actionInitial(action).choice).toBe(choice);
  });

  const values = (v: Partial<ActionValues>): ActionValues => ({ choice: "none", slide: null, show: null, address: "", ...v });
  it.each<[string, ActionValues, Hyperlink | null | undefined]>([
    ["none removes the action", values({ address: "kept.example" }), null],
    ["next", values({ choice: "next" }), { target: { kind: "slide", value: { kind: "next" } } }],
    ["end show", values({ choice: "endShow" }), { target: { kind: "endShow" } }],
    ["a picked slide by id", values({ choice: "slide", slide: 9 }), { target: { kind: "slide", value: { kind: "id", value: 9 } } }],
    ["a picked custom show", values({ choice: "customShow", show: { id: 2, returnAfter: true } }), { target: { kind: "customShow", value: { id: 2, returnAfter: true } } }],
    ["an e-mail address", values({ choice: "url", address: "a@b.co" }), url("mailto:a@b.co")],
    ["a slide without a pick is incomplete", values({ choice: "slide" }), undefined],
    ["a custom show without a pick is incomplete", values({ choice: "customShow" }), undefined],
    ["an address of spaces is incomplete", values({ choice: "url", address: "  " }), undefined],
  ])("%s", (_, v, action) => {
    expect(actionOf(v)).toEqual(action);
  });

  it("drops a screen tip the action had", () => {
    expect(actionOf(actionInitial(url("https://a.example", "Tip")))).toEqual(url("https://a.example"));
  });
});
