// Checked by the page's `tsc --noEmit` (never run): each line marked as an
// expected error below must be refused by the compiler, so a command builder
// or reply type that took a misspelt or wrong member would fail the build.
import { Cmd, type DravoCommand, type Reply } from "./generated";
import type { ReplyOf } from "../store/client";

export const named: DravoCommand = Cmd.setName({ shape: 4, name: "Title" });
export const grouped: DravoCommand = Cmd.compound({ commands: [Cmd.deleteShapes({ ids: [4] }), named] });

// @ts-expect-error: a misspelt field ("nmae")
export const misspelt = Cmd.setName({ shape: 4, nmae: "Title" });
// @ts-expect-error: a field the kind does not have
export const extra = Cmd.deleteSlides({ ids: [1], slide: 2 });
// @ts-expect-error: a required field left out
export const missing = Cmd.moveSlide({ id: 1 });
// @ts-expect-error: a shape id is a number
export const wrongType = Cmd.deleteShapes({ ids: ["4"] });
// @ts-expect-error: no such command kind
export const noKind = Cmd.setNmae({ shape: 4, name: "Title" });

export const state: ReplyOf<"documentState"> = { type: "documentState", dirty: false, revision: 3, name: null };
// @ts-expect-error: a reply's misspelt member ("revison")
export const badState: Reply = { type: "documentState", dirty: false, revison: 3, name: null };
// @ts-expect-error: an envelope's patch is required
export const noPatch: ReplyOf<"patch"> = { type: "patch", envelope: { revision: 1, canUndo: true, canRedo: false, dirty: true } };
