// The page's only unchecked type conversions, each one a reviewed decision
// rather than a shortcut; everywhere else the compiler checks what a value
// is. Why each one is here:
//
// - konvaInternals: Konva's own members that its published typings leave
//   out (the hit and cache canvases, the batch hook, the change-event flag,
//   a text node's line data). The scene and stage reach them by name and
//   test for each one before use, so a Konva that drops a member is met with
//   the plain path, not a crash.
// - registerKonvaNode / konvaNodeType: react-konva makes a node by its class
//   name in Konva's namespace; a node class of our own is put there under
//   its name, and JSX names it by that string.
// - hostFiles: the desktop host's file methods answer what StoreFiles
//   declares, but the host's own type leaves their options and answers
//   looser (the bridge is typed by command name, not by caller).
// - presenterDeck / sentDeck: the deck and slides the presenter window sends
//   its audience window (same page, same build, checked in shape by
//   checkPresenterMessage) travel as plain records over the channel.
// - deckPresentation: the audience builds the record the player draws from
//   the deck's parts; slides it was not sent stand in as empty slides.

import type Konva from "konva";
import type { PresentationData, Slide } from "./generated";

/** Konva's members that its typings leave out, as the caller's interface names them (each may be missing). */
export function konvaInternals<T extends object>(node: object): Partial<T> {
  return node;
}

/** Konva's members that the caller's own subclass relies on, present for its instances. */
export function konvaOwnInternals<T extends object>(node: Konva.Node): T {
  return node as unknown as T;
}

/** Puts a node class of ours into Konva's namespace under `name`, where react-konva looks it up. */
export function registerKonvaNode(konva: typeof Konva, name: string, node: unknown): void {
  const namespace = konva as unknown as Record<string, unknown>;
  namespace[name] ??= node;
}

/** The JSX element type of a node class registered by name (see registerKonvaNode). */
export function konvaNodeType<T>(name: string): T {
  return name as unknown as T;
}

/** The host as the store's file dialogs (see the note at the top). */
export function hostFiles<F>(host: object): F {
  return host as unknown as F;
}

/** A deck or slides as the plain records the presenter sends over the show's channel. */
export function sentDeck<T>(value: T): T extends readonly unknown[] ? Record<string, unknown>[] : Record<string, unknown> {
  return value as unknown as T extends readonly unknown[] ? Record<string, unknown>[] : Record<string, unknown>;
}

/** The deck and slides as the audience received them from its presenter. */
export function presenterDeck<D>(deck: Record<string, unknown>, slides: readonly Record<string, unknown>[]): { deck: D; slides: Slide[] } {
  return { deck: deck as unknown as D, slides: slides as unknown as Slide[] };
}

/** The record the player draws from, built of the deck's parts. */
export function deckPresentation(parts: Record<string, unknown>): PresentationData {
  return parts;
}
