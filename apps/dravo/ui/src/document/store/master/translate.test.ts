// The master-view translation over a small design: what each edit on the
// design slide becomes for the master or a layout, and what is dropped.
import { describe, expect, it } from "vitest";

import type { DravoCommand, PlaceholderDef } from "../../../platform/model/generated";
import type { MasterViewTarget, Presentation } from "../state";
import { DESIGN_SHAPE_BASE, MASTER_TARGET, buildDesignSlide, designSlide, layoutTarget } from "./design_slide";
import { MASTER_PASS_THROUGH, translateForMaster, type MasterContext } from "./translate";

const en: Record<string, string> = {
  "dravo.master.sampleTitle": "Click to edit Master title style",
  "dravo.master.sampleSubtitle": "Click to edit Master subtitle style",
  "dravo.master.sampleLevel1": "Click to edit Master text styles",
  "dravo.master.sampleLevel2": "Second level",
  "dravo.master.sampleLevel3": "Third level",
  "dravo.master.sampleLevel4": "Fourth level",
  "dravo.master.sampleLevel5": "Fifth level",
  "dravo.master.samplePicture": "Picture",
  "dravo.master.sampleFooter": "Footer",
};
const translate = (k: string) => en[k] ?? k;

const frame = (x: number) => ({ x, y: 100, w: 2000, h: 1000 });
const ph = (kind: PlaceholderDef["kind"], idx?: number, extra: Partial<PlaceholderDef> = {}): PlaceholderDef =>
  ({ kind, ...(idx !== undefined ? { idx } : {}), transform: frame(idx ?? 0), ...extra });

const pres = {
  slideSize: { width: 12192000, height: 6858000 },
  slides: [{ id: 1, layout: "titleContent" }],
  master: { placeholders: [ph("title"), ph("body", 1), ph("dateTime", 2), ph("footer", 3), ph("slideNumber", 4)] },
  layouts: [
    { kind: "titleContent", placeholders: [ph("title"), ph("body", 1, { prompt: "Agenda\nPoint" }), ph("slideNumber", 12)] },
    { kind: "pictureWithCaption", placeholders: [ph("title"), ph("picture", 1)] },
  ],
} as unknown as Presentation;

// Design shape ids: the master's title, body, date; the layout's title, body, slide number.
const M_TITLE = DESIGN_SHAPE_BASE;
const M_BODY = DESIGN_SHAPE_BASE + 1;
const M_DATE = DESIGN_SHAPE_BASE + 2;
const L_TITLE = DESIGN_SHAPE_BASE;
const L_BODY = DESIGN_SHAPE_BASE + 1;
const L_NUMBER = DESIGN_SHAPE_BASE + 2;
const LAYOUT = layoutTarget("titleContent");
const LAYOUT_T = { kind: "layout", value: "titleContent" };

const c = (type: string, fields: Record<string, unknown> = {}) => ({ type, ...fields }) as unknown as DravoCommand;
const ctx = (target: MasterViewTarget, level: number | null = null): MasterContext => ({ pres, target, level, translate });
const bold = { bold: true };
const runs = (shape: number, n: number) => c("compound", { commands: Array.from({ length: n }, (_, p) => c("setRunProps", { shape, paragraph: p, from: 0, to: 5, patch: bold })) });
const body = (text: string) => ({ paragraphs: text.split("\n").map((t) => ({ runs: [{ text: t }] })) });

describe("the design slide", () => {
  it("draws each placeholder as a dashed frame with its prompt or sample text", () => {
    const master = buildDesignSlide(pres, MASTER_TARGET, translate);
    expect(master.id).toBe(1999999999);
    expect(master.layout).toBe("titleContent");
    const [title, bodyShape, date] = master.shapes!;
    expect(title).toMatchObject({ id: M_TITLE, placeholder: "title", fill: { kind: "none" }, line: { width: 9525, dash: "dash", fill: { kind: "solid", value: { kind: "rgb", value: "A6A6A6" } } } });
    expect(title.placeholderIdx).toBeUndefined();
    const texts = (s: typeof title) => (s.kind.kind === "auto" ? s.kind.value.text!.paragraphs! : []).map((p) => [p.props?.level ?? 0, p.runs![0].text]);
    expect(texts(bodyShape)).toEqual([[0, "Click to edit Master text styles"], [1, "Second level"], [2, "Third level"], [3, "Fourth level"], [4, "Fifth level"]]);
    expect(bodyShape.placeholderIdx).toBe(1);
    expect(date.kind.kind === "auto" && date.kind.value.text!.paragraphs![0].runs![0]).toEqual({ text: "", field: { kind: "dateTime", value: { format: 1 } } });

    const layout = buildDesignSlide(pres, LAYOUT, translate);
    expect(layout.layout).toBe("titleContent");
    expect(texts(layout.shapes![1])).toEqual([[0, "Agenda"], [1, "Point"]]);
    const number = layout.shapes![2];
    expect(number.kind.kind === "auto" && number.kind.value.text!.paragraphs![0].runs![0]).toEqual({ text: "‹#›", field: { kind: "slideNumber" } });
    const picture = buildDesignSlide(pres, layoutTarget("pictureWithCaption"), translate).shapes![1];
    expect(picture.kind.kind === "auto" && picture.kind.value.text!.paragraphs).toEqual([
      { props: { alignment: "center", bullet: { kind: "none" } }, runs: [{ text: "Picture" }] },
    ]);
  });

  it("is built once per design record and target, and anew when the design changes", () => {
    const a = designSlide(pres, LAYOUT, translate);
    expect(designSlide(pres, LAYOUT, translate)).toBe(a);
    expect(designSlide(pres, MASTER_TARGET, translate)).not.toBe(a);
    const changed = { ...pres, layouts: [...pres.layouts!] } as Presentation;
    expect(designSlide(changed, LAYOUT, translate)).not.toBe(a);
  });
});

describe("the master command translation", () => {
  it("passes every design command through unchanged, alone or in a compound", () => {
    for (const type of MASTER_PASS_THROUGH) {
      const command = c(type, { marker: type });
      expect(translateForMaster(command, ctx(LAYOUT))).toEqual({ commands: [command], dropped: false });
    }
    const both = c("compound", { commands: [c("setBackground", { a: 1 }), c("applyTheme", { b: 2 })] });
    expect(translateForMaster(both, ctx(MASTER_TARGET)).commands).toEqual([c("setBackground", { a: 1 }), c("applyTheme", { b: 2 })]);
  });

  const t = { x: 5, y: 6, w: 7, h: 8 };
  const cases: [string, DravoCommand, MasterViewTarget, number | null, DravoCommand[], boolean][] = [
    ["a moved frame moves its placeholder, rotation 0 when absent", c("setTransform", { shapes: [[L_BODY, t]] }), LAYOUT, null,
      [c("setMasterPlaceholderProps", { target: LAYOUT_T, placeholder: "body", idx: 1, patch: { transform: { ...t, rotationDeg: 0 } } })], false],
    ["a moved shape that is no frame is dropped", c("setTransform", { shapes: [[L_TITLE, { ...t, rotationDeg: 30 }], [7, t]] }), LAYOUT, null,
      [c("setMasterPlaceholderProps", { target: LAYOUT_T, placeholder: "title", patch: { transform: { ...t, rotationDeg: 30 } } })], true],
    ["deleting frames removes their placeholders", c("deleteShapes", { ids: [M_DATE, M_TITLE] }), MASTER_TARGET, null,
      [c("removePlaceholder", { target: { kind: "master" }, placeholder: "dateTime", idx: 2 }), c("removePlaceholder", { target: { kind: "master" }, placeholder: "title" })], false],
    ["with Level 2, Bold on the master body changes body level 2 only", runs(M_BODY, 5), MASTER_TARGET, 1,
      [c("setMasterTextStyle", { which: "body", level: 1, run: bold })], false],
    ["with all levels, Bold on the master body goes to the placeholder run and levels 2 to 5", runs(M_BODY, 5), MASTER_TARGET, null, [
      c("setMasterPlaceholderProps", { target: { kind: "master" }, placeholder: "body", idx: 1, patch: { run: bold } }),
      ...[1, 2, 3, 4].map((level) => c("setMasterTextStyle", { which: "body", level, run: bold })),
    ], false],
    ["a paragraph past level 9 stays at level 9", c("setRunProps", { shape: M_BODY, paragraph: 12, from: 0, to: 1, patch: bold }), MASTER_TARGET, null,
      [c("setMasterTextStyle", { which: "body", level: 8, run: bold })], false],
    ["a layout body's paragraphs map to placeholder levels", runs(L_BODY, 2), LAYOUT, null, [
      c("setMasterPlaceholderProps", { target: LAYOUT_T, placeholder: "body", idx: 1, patch: { run: bold } }),
      c("setMasterPlaceholderProps", { target: LAYOUT_T, placeholder: "body", idx: 1, patch: { run: bold, level: 1 } }),
    ], false],
    ["with a level, a layout body's first paragraph goes to that level", runs(L_BODY, 3), LAYOUT, 3,
      [c("setMasterPlaceholderProps", { target: LAYOUT_T, placeholder: "body", idx: 1, patch: { run: bold, level: 3 } })], false],
    ["a title takes its first paragraph's formatting only", runs(L_TITLE, 2), LAYOUT, 2,
      [c("setMasterPlaceholderProps", { target: LAYOUT_T, placeholder: "title", patch: { run: bold } })], false],
    ["paragraph settings leave their own level out", c("setParagraphProps", { shape: M_BODY, paragraphs: [0, 2], patch: { alignment: "center", level: 4 } }), MASTER_TARGET, null, [
      c("setMasterPlaceholderProps", { target: { kind: "master" }, placeholder: "body", idx: 1, patch: { paragraph: { alignment: "center" } } }),
      c("setMasterTextStyle", { which: "body", level: 2, paragraph: { alignment: "center" } }),
    ], false],
    ["a level change alone is dropped", c("setParagraphProps", { shape: M_BODY, paragraphs: [1], patch: { level: 2 } }), MASTER_TARGET, null, [], true],
    ["typed text becomes the prompt", c("setTextBody", { shape: L_TITLE, body: body("Name\nhere") }), LAYOUT, null,
      [c("setPlaceholderPrompt", { target: LAYOUT_T, placeholder: "title", prompt: "Name\nhere" })], false],
    ["the sample text typed back clears the prompt", c("setTextBody", { shape: L_BODY, body: body("Click to edit Master text styles\nSecond level\nThird level\nFourth level\nFifth level") }), LAYOUT, null,
      [c("setPlaceholderPrompt", { target: LAYOUT_T, placeholder: "body", idx: 1, prompt: null })], false],
    ["blank text clears the prompt", c("setTextBody", { shape: L_BODY, body: body(" \n") }), LAYOUT, null,
      [c("setPlaceholderPrompt", { target: LAYOUT_T, placeholder: "body", idx: 1, prompt: null })], false],
    ["the prompt it already has sends nothing", c("setTextBody", { shape: L_BODY, body: body("Agenda\nPoint") }), LAYOUT, null, [], false],
    ["a slide number takes no prompt", c("setTextBody", { shape: L_NUMBER, body: body("7") }), LAYOUT, null, [], true],
    ["the shrink upkeep of a frame is left to the placeholder", c("compound", { commands: [c("setTransform", { shapes: [[L_TITLE, t]] }), c("setBodyProps", { shapes: [L_TITLE], props: { fontScale: 90000 } })] }), LAYOUT, null,
      [c("setMasterPlaceholderProps", { target: LAYOUT_T, placeholder: "title", patch: { transform: { ...t, rotationDeg: 0 } } })], false],
    ["an unmappable command is dropped and nothing is left", c("insertPicture", { slide: 1999999999, contentType: "image/png", bytesBase64: "AA==", newId: -1 }), MASTER_TARGET, null, [], true],
    ["a compound keeps what maps and drops the rest", c("compound", { commands: [c("duplicateShapes", { ids: [M_TITLE] }), c("deleteShapes", { ids: [M_TITLE] })] }), MASTER_TARGET, null,
      [c("removePlaceholder", { target: { kind: "master" }, placeholder: "title" })], true],
  ];
  it.each(cases)("%s", (_name, command, target, level, commands, dropped) => {
    expect(translateForMaster(command, ctx(target, level))).toEqual({ commands, dropped });
  });
});
