// What the Insert Hyperlink and Action Settings dialogs decide before
// anything is sent: the address typed turned into a target, the slide
// titles of their lists, the values they open with and the link or click
// action their OK hands to the store.

import type { Hyperlink, LinkTarget, Slide, SlideRef } from "../../platform/model/generated";
import { paragraphText } from "../../document/store/edit_text";
import { textBodyOf } from "../../document/store/ops/context";

const SCHEME = /^[a-z][a-z0-9+.-]*:/i;
// A local part, "@" and a domain holding a dot; no white space, second "@" or "/".
const MAIL = /^[^\s@/]+@[^\s@/]*\.[^\s@/]*$/;

/**
 * The target of a typed address: none when it is empty after trimming; as
 * typed when it begins with a scheme; "mailto:" before a plain e-mail
 * address; else "https://" before it.
 */
export function addressTarget(typed: string): LinkTarget | null {
  const text = typed.trim();
  if (text === "") return null;
  if (SCHEME.test(text)) return { kind: "url", value: text };
  if (MAIL.test(text)) return { kind: "url", value: `mailto:${text}` };
  return { kind: "url", value: `https://${text}` };
}

/** A slide's title: its first title placeholder's paragraphs on lines, white space runs made one space, trimmed. */
export function slideTitle(slide: Slide): string {
  const title = (slide.shapes ?? []).find((s) => s.placeholder === "title" || s.placeholder === "centeredTitle");
  const body = textBodyOf(title);
  if (!body) return "";
  return (body.paragraphs ?? []).map(paragraphText).join("\n").replace(/\s+/g, " ").trim();
}

export const RELATIVE_KINDS = ["first", "last", "next", "previous", "lastViewed"] as const;
export type RelativeKind = (typeof RELATIVE_KINDS)[number];

/** An entry of the slide list: a slide by its 1-based position, or a relative target. */
export type SlidePick = { readonly kind: "slide"; readonly id: number } | { readonly kind: RelativeKind };

/** The "data-target" of a pick: "slide-" and the slide's position, or the relative kind. */
export function pickTarget(pick: SlidePick, slides: readonly Slide[]): string {
  if (pick.kind !== "slide") return pick.kind;
  return `slide-${slides.findIndex((s) => s.id === pick.id) + 1}`;
}

export function pickOfRef(ref: SlideRef): SlidePick {
  return ref.kind === "id" ? { kind: "slide", id: ref.value } : { kind: ref.kind };
}

export function refOfPick(pick: SlidePick): SlideRef {
  return pick.kind === "slide" ? { kind: "id", value: pick.id } : { kind: pick.kind };
}

export interface ShowPick {
  readonly id: number;
  readonly returnAfter: boolean;
}

/** Picking a custom show keeps the previous pick's "show and return". */
export const pickShow = (previous: ShowPick | null, id: number): ShowPick => ({ id, returnAfter: previous?.returnAfter ?? false });

export interface LinkValues {
  readonly tab: "web" | "place";
  readonly address: string;
  readonly slide: SlidePick | null;
  readonly show: ShowPick | null;
  readonly tip: string;
}

/** The values the link dialog opens with, from the link found at the caret or on the shape. */
export function linkInitial(link: Hyperlink | null | undefined): LinkValues {
  const target = link?.target;
  const values: LinkValues = { tab: !target || target.kind === "url" ? "web" : "place", address: "", slide: null, show: null, tip: link?.tooltip ?? "" };
  if (!target) return values;
  switch (target.kind) {
    case "url":
      return { ...values, address: target.value };
    case "slide":
      return { ...values, slide: pickOfRef(target.value) };
    case "customShow":
      return { ...values, show: { id: target.value.id, returnAfter: target.value.returnAfter ?? false } };
    default:
      return values;
  }
}

/** The target of the link dialog's values: the address on the web tab; the custom show, else the slide, on the place tab. */
export function linkTarget(v: LinkValues): LinkTarget | null {
  if (v.tab === "web") return addressTarget(v.address);
  if (v.show) return { kind: "customShow", value: { id: v.show.id, returnAfter: v.show.returnAfter } };
  if (v.slide) return { kind: "slide", value: refOfPick(v.slide) };
  return null;
}

/** What OK sets: the target with the trimmed screen tip when there is one; null without a target. */
export function linkOf(v: LinkValues): Hyperlink | null {
  const target = linkTarget(v);
  if (!target) return null;
  const tip = v.tip.trim();
  return tip === "" ? { target } : { target, tooltip: tip };
}

export const ACTION_CHOICES = ["next", "previous", "first", "last", "lastViewed", "endShow", "customShow", "slide", "url"] as const;
export type ActionChoice = "none" | (typeof ACTION_CHOICES)[number];

export interface ActionValues {
  readonly choice: ActionChoice;
  /** The slide picked for "slide", by id. */
  readonly slide: number | null;
  readonly show: ShowPick | null;
  readonly address: string;
}

/** The values Action Settings opens with, from the first selected shape's click action. */
export function actionInitial(action: Hyperlink | null | undefined): ActionValues {
  const none: ActionValues = { choice: "none", slide: null, show: null, address: "" };
  const target = action?.target;
  if (!target) return none;
  switch (target.kind) {
    case "url":
      return { ...none, choice: "url", address: target.value };
    case "endShow":
      return { ...none, choice: "endShow" };
    case "customShow":
      return { ...none, choice: "customShow", show: { id: target.value.id, returnAfter: target.value.returnAfter ?? false } };
    case "slide":
      return target.value.kind === "id" ? { ...none, choice: "slide", slide: target.value.value } : { ...none, choice: target.value.kind };
  }
}

/**
 * The click action OK sends: null for none (the action removed), the
 * target for a complete choice, undefined while the choice is incomplete
 * (OK disabled). A screen tip the action had is not kept.
 */
export function actionOf(v: ActionValues): Hyperlink | null | undefined {
  switch (v.choice) {
    case "none":
      return null;
    case "endShow":
      return { target: { kind: "endShow" } };
    case "slide":
      return v.slide === null ? undefined : { target: { kind: "slide", value: { kind: "id", value: v.slide } } };
    case "customShow":
      return v.show ? { target: { kind: "customShow", value: { id: v.show.id, returnAfter: v.show.returnAfter } } } : undefined;
    case "url": {
      const target = addressTarget(v.address);
      return target ? { target } : undefined;
    }
    default:
      return { target: { kind: "slide", value: { kind: v.choice } } };
  }
}
