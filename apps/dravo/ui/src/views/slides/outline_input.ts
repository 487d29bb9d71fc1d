// What a typed, pasted, dropped or deleted input makes of an outline row's
// text: the text after it and where the caret goes.
import type { TextBody } from "../../platform/model/generated";
import { stepBack, stepForward } from "../../document/store/edit_text";
import { spliceWork } from "./outline_text";

export interface InputEdit {
  readonly next: TextBody;
  readonly caret: number;
}

const edit = (next: TextBody, caret: number): InputEdit => ({ next, caret });

/** The edit of an input event on the selection `s` of the row's `work` (whose text is `text`); null for one that changes nothing. */
export function inputEdit(e: Pick<InputEvent, "inputType" | "data" | "dataTransfer">, work: TextBody, s: { readonly start: number; readonly end: number }, text: string): InputEdit | null {
  const kind = e.inputType;
  const data = (kind === "insertFromPaste" || kind === "insertFromDrop")
    ? (e.dataTransfer?.types.includes("text/plain") ? e.dataTransfer.getData("text/plain") : null)
    : e.data;
  switch (kind) {
    case "insertText":
    case "insertReplacementText":
    case "insertFromPaste":
    case "insertFromDrop":
    case "insertFromYank": {
      const insert = data ?? (kind === "insertReplacementText" ? e.dataTransfer?.getData("text/plain") ?? null : null);
      if (insert === null) return null;
      const norm = insert.replace(/\r\n?/g, "\n");
      return edit(spliceWork(work, s.start, s.end, norm), s.start + norm.length);
    }
    case "insertParagraph":
      return edit(spliceWork(work, s.start, s.end, "\n"), s.start + 1);
    case "insertLineBreak":
      return edit(spliceWork(work, s.start, s.end, "\u000b"), s.start + 1);
    case "historyUndo":
    case "historyRedo":
    // A drag inside the row copies: the text dragged away stays.
    case "deleteByDrag":
      return null;
    default:
      if (kind.startsWith("delete")) {
        let { start, end } = s;
        if (start === end) {
          if (kind.includes("Backward")) start = stepBack(text, start);
          else end = stepForward(text, end);
        }
        if (start === end) return null;
        if (kind === "deleteByCut") return null;
        return edit(spliceWork(work, start, end, ""), start);
      }
      return null;
  }
}
